// The project tables' import and export commands and the export-method sheet they open.
#include "ExportSelection.h"
#include "ProjectBaseTableView.h"

#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <dialogs/ExpMethSheet.h>
#include <dialogs/ExportData.h>
#include <dialogs/MFileDialog.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <interchange/ExportJCampFile.h>
#include <interchange/Exporter.h>
#include <interchange/InterchangeStatus.h>
#include <model/data/ExportMeth.h>
#include <project/ImportData.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/import_ids.h>
#include <resources/procserver_ids.h>

namespace {
constexpr int kExportPrivilege = 28;
constexpr int kProjectOptionLegacyFiles = 11;
constexpr int kExportRefusalSeverity = MsgBoard::Error;
constexpr int kResultsView = 5;
constexpr int kSampleSetsView = 12;
constexpr int kResultSetsView = 13;
// A save dialog that may name a new file; an existing one is replaced only after the person agrees.
constexpr DWORD kJCampDialogFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The import dialog's filter, with the legacy files offered where the project takes them.
CString ImportFilterFor(const ProjectContext& context)
{
    // The options are those of the project just switched to, so the same table can offer a
    // different filter from one import to the next.
    CString filter = Resources::string(IDS_IMPORT_FILTER);
    if (!context.HasOption(kProjectOptionLegacyFiles))
        return filter;
    // Trailing blanks would hide the closing bars from the test that follows.
    filter.TrimRight(' ');
    // A filter list ends in two bars. One of them is cut, so "A|*.a||" becomes "A|*.a|" and the
    // legacy entry carries on the list. Text without that ending is returned unchanged, without
    // the legacy entry.
    if (filter.Right(2) == "||")
        filter = filter.Left(filter.GetLength() - 1) + Resources::string(IDS_IMPORT_FILTER_LEGACY);
    return filter;
}

// Sample sets still being acquired, and the results and result sets of such sets, are not exported: the
// table's check names them and the whole command ends. True when the entry (of the document's selection)
// is refused.
bool ExportEntryRefused(ProjectBaseTableView& view, int entry)
{
    // Other view types have no such check, so their entries all go on to the export.
    switch (view.GetViewType()) {
    case kSampleSetsView:
        return view.CheckSampleSetEntry(entry, IDS_PR_SAMPLE_SET_UNPROCESSED);
    case kResultsView:
        return view.CheckResultEntry(entry, IDS_EXPORT_SAMPLE_SETS_UNPROCESSED, true);
    case kResultSetsView:
        return view.CheckResultSetEntry(entry, IDS_EXPORT_SAMPLE_SETS_UNPROCESSED, true);
    default:
        return false;
    }
}

// The export failed: the person hears that it did, the message centre says where and why.
void SayExportFailed(const ErrRet& answer)
{
    // The text's arguments are, in order, the file, the wording of the status and its number.
    MsgBoard::General(
        kExportRefusalSeverity, IDS_EXPORT_FAILED_FILE,
        {answer.file, CString(InterchangeStatusText(answer.code)), CString(QString::number(answer.code))});
    AfxMessageBox(IDS_EXPORT_FAILED, MB_OK);
}
} // namespace

void ProjectBaseTableView::ShowExportMethodSheet(const CString& project, const CString& method, CWnd* owner)
{
    ProjectDoc* document = projectDocument();
    // A non-null m_exportSheet means a sheet is already open. A second request is dropped instead
    // of opening another over it.
    if (document == nullptr || m_exportSheet != nullptr)
        return;
    document->SwitchToProject(project, 1);
    ExpMethSheet sheet(method, owner != nullptr ? owner : this);
    // The pointer is to a local, so it must be cleared again before this method returns.
    m_exportSheet = &sheet;
    if (sheet.DoModal() == IDOK) {
        SetFocus();
        document->UpdateAllViews(nullptr, 0);
    }
    m_exportSheet = nullptr;
    // This leaves the project on OK and on Cancel alike, so a caller that still needs the project
    // has to switch to it again.
    document->GoBackToCorlinth(1);
}

// Handed to the import dialog as its callback. The table is listed anew first, then the imported
// objects are opened in the sample table.
void ProjectBaseTableView::OpenImported(const Ids& ids, int mode, int kind)
{
    LoadViewFilter();
    OpenInSampleTable(ids, CString(), mode, kind);
}

void ProjectBaseTableView::OnImportData()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return;
    std::vector<CString> chosen;
    document->ChooseProjects(this, chosen, nullptr, 0);
    if (chosen.empty()) {
        // An empty choice means either that the person cancelled or that there was no project to
        // offer. Only the second gets a message.
        if (document->IsMultiProject() && document->GetMultiProjectContext().candidates.empty())
            AfxMessageBox(IDS_IMPORT_NO_PROJECT, MB_OK);
        return;
    }
    // Only the first project chosen takes the files: one import goes into one project.
    document->SwitchToProject(chosen.front(), 1);
    // The context is read again here because the switch above may have changed it.
    if (const ProjectContext* context = ProjectContext::Current()) {
        const CString filter = ImportFilterFor(*context);
        ImportData dialog(
            IDS_IMPORT_TITLE, filter.GetString(),
            [this](const Ids& ids, int mode, int kind) { OpenImported(ids, mode, kind); }, this);
        if (dialog.DoModal() == IDOK) {
            std::vector<CString> paths;
            CString extension;
            dialog.GetSelectedFiles(paths, extension);
            dialog.ImportFiles(paths, extension);
        }
    }
    // Reached after OK, after Cancel and when no context was found, so the switch is undone in
    // each case.
    document->GoBackToCorlinth(1);
}

bool ProjectBaseTableView::EnterExportProject(const ClipBoardIds& entry)
{
    // False makes exportEachEntry pass over this project and go on with the next one.
    return enterProjectWithRight(entry.project, kExportPrivilege, kExportRefusalSeverity,
                                 IDS_EXPORT_NO_PRIVILEGE);
}

// Shared start of both export commands: it gathers the selected rows per project and passes the
// set by value, so the dialogs that follow work on a copy and not on the document's list.
void ProjectBaseTableView::exportSelection(void (ProjectBaseTableView::*exportEntries)(ClipBoardIdsSet))
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return;
    const CWaitCursor wait;
    CollectSelectedIds(false);
    (this->*exportEntries)(document->selectedIds);
}

// Runs exportEntry once for each project of the selection. The callback returns true to go on with
// the next project and false to end the whole command.
void ProjectBaseTableView::exportEachEntry(const ClipBoardIdsSet& entries,
                                           const std::function<bool(const ClipBoardIds&)>& exportEntry)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ClipBoardIds& entry = entries[index];
        // An entry without ids, or one whose project may not be entered, is skipped and the others
        // still run.
        if (entry.ids.empty() || !EnterExportProject(entry))
            continue;
        // The index must mean the same entry here as in the document's selection, since the check
        // looks it up there. A refused entry ends the loop before its callback is called.
        if (ExportEntryRefused(*this, int(index)) || !exportEntry(entry))
            break;
    }
    // Done once after the loop, also when it was broken off. With no entries no project was
    // entered, so there is nothing to leave.
    if (!entries.empty())
        document->GoBackToCorlinth(1);
}

void ProjectBaseTableView::OnExportData()
{
    exportSelection(&ProjectBaseTableView::ExportEntries);
}

void ProjectBaseTableView::ExportEntries(ClipBoardIdsSet entries)
{
    ProjectDoc* document = projectDocument();
    // The document may be null at this point, but exportEachEntry then returns before it calls the
    // lambda, which can therefore use the pointer unchecked.
    exportEachEntry(entries, [this, document](const ClipBoardIds& entry) {
        // The dialog starts from the answers last confirmed, which the document keeps. With
        // several projects, the second dialog shows what was entered in the first.
        ExportData destination(this, entry.project, document->lastExport, document->lastExportTexts[0],
                               document->lastExportTexts[1], document->lastExportTexts[2]);
        // The editor refers to the dialog by reference, which holds because it is called while the
        // dialog exists. The sheet opens with the dialog as its owner.
        destination.SetMethodEditor([this, &destination, project = entry.project](const CString& method) {
            ShowExportMethodSheet(project, method, &destination);
        });
        // Cancel passes over this project only, unlike in the JCAMP export.
        if (destination.DoModal() != IDOK)
            return true;
        // Editing a method from the dialog leaves its project on return: the export runs in the entry's.
        document->SwitchToProject(entry.project, 1);
        document->lastExport = destination.m_toFile;
        document->lastExportTexts[0] = destination.m_method;
        document->lastExportTexts[1] = destination.m_fileName;
        document->lastExportTexts[2] = destination.m_folder;
        // The answers are already stored, so they are offered again even though nothing is
        // exported without a method.
        if (destination.m_method.IsEmpty())
            return true;
        const int objectKind = ProjectDoc::ViewFilterTypeToDbClass(m_viewType);
        Ids ids;
        // The call fills ids and returns the kind that goes with them. Both are passed on together
        // below.
        const int kind = ExportIdsOfSelection(objectKind, entry.ids, ids);
        if (ids.empty())
            return true;
        const std::unique_ptr<Method> opened =
            MethodDlg(IDS_EXPORT_METHOD_DIALOG, this).Open(ExportMeth::kKind, destination.m_method);
        // Null when nothing was opened or when the method is of another type. The opened pointer
        // keeps ownership, so it has to outlive the export.
        auto* method = dynamic_cast<ExportMeth*>(opened.get());
        if (method == nullptr)
            return true;
        // Without the file choice, the method keeps the destination it was opened with.
        if (destination.m_toFile)
            method->SetDestination(destination.m_folder, destination.m_fileName);
        const ErrRet answer =
            ExportSelectedObjects(objectKind, entry.ids, ids, kind, *method, &Exporter::ExportIds);
        if (answer.IsOk())
            AfxMessageBox(IDS_EXPORT_DONE, MB_OK);
        else
            SayExportFailed(answer);
        // A failed export has been reported by now and does not hold back the remaining projects.
        return true;
    });
}

void ProjectBaseTableView::OnExportJCamp()
{
    exportSelection(&ProjectBaseTableView::ExportJCampEntries);
}

void ProjectBaseTableView::ExportJCampEntries(ClipBoardIdsSet entries)
{
    exportEachEntry(entries, [this](const ClipBoardIds& entry) {
        // The dialog comes up once per project, so each project's curves get a file name of their
        // own.
        MFileDialog dialog(IDS_EXPORT_JCAMP_TITLE, FALSE, nullptr, nullptr, kJCampDialogFlags,
                           Resources::string(IDS_EXPORT_JCAMP_FILTER).GetString());
        // Cancel ends the command for the projects still to come.
        if (dialog.DoModal() != IDOK)
            return false;
        Ids chroms;
        JCampChromsOfSelection(ProjectDoc::ViewFilterTypeToDbClass(m_viewType), entry.ids, chroms);
        if (chroms.empty())
            return true;
        // Zero is success and passes without a message. Any other status is joined with the path
        // so that the failure text can name the file.
        const int status = ExportJCampFile(dialog.GetPathName()).ExportChroms(chroms);
        if (status != 0)
            SayExportFailed(ErrRet::Failed(status, dialog.GetPathName()));
        return true;
    });
}
