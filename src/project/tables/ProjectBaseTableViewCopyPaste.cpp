#include "ArchiveFileName.h"
#include "ArchivePaste.h"
#include "CopyInProgress.h"
#include "CopySelection.h"
#include "MethodNameChoice.h"
#include "ProjectBaseTableView.h"
#include "ProjectOleDataSource.h"
#include "SelectMethodToBeCopied.h"

#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/Method.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>
#include <resources/import_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kCopyPrivilege = 23;
constexpr int kCopyRefusalSeverity = 3;
constexpr int kPeakViewType = 20;
constexpr int kResultViewType = 5;
constexpr const char* kCopyIdListFormat = "Clipboard ID List";
constexpr const char* kCopyIdListSetFormat = "Clipboard ID List Set";
// The object kinds an id list may name for its archives to be pasted.
constexpr int kPastableIdKinds[] = {3, 4, 17, 18, 19, 20, 21, 28};

CString copyPasteServiceNode()
{
    const SqlConnection* connection = SqlConnection::Current();
    return connection ? CString(connection->GetServiceNode()) : CString();
}

// Enters a project of the window for copying from or into it; refused (said) without the copy right.
bool enterCopyProject(ProjectDoc& document, const CString& project)
{
    document.SwitchToProject(project, 0);
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr && context->UserHasPrivilege(kCopyPrivilege))
        return true;
    document.GoBackToCorlinth(1);
    MsgBoard::General(kCopyRefusalSeverity, IDS_COPY_NO_RIGHT, {project});
    return false;
}

void cacheCopyImage(COleDataSource& source, const char* format, const QByteArray& image)
{
    if (!image.isEmpty())
        source.CacheGlobalData(RegisterClipboardFormat(format),
                               GlobalFromBytes(image.constData(), size_t(image.size())));
}

bool copyIdKindPastable(const COleDataObject& data)
{
    const CLIPFORMAT format = RegisterClipboardFormat(kCopyIdListFormat);
    if (!data.IsDataAvailable(format))
        return true;
    HGLOBAL block = data.GetGlobalData(format);
    ClipBoardIds ids;
    bool read = false;
    if (block != nullptr) {
        const void* bytes = GlobalLock(block);
        read = CopySelection::ReadEntry(
            QByteArray(static_cast<const char*>(bytes), qsizetype(GlobalSize(block))), ids);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return read && std::find(std::begin(kPastableIdKinds), std::end(kPastableIdKinds), ids.kind) !=
                       std::end(kPastableIdKinds);
}

CString archiveMethodText(const ArchiveCollection::methinfo& entry)
{
    return Resources::format(IDS_COPY_METHOD_OF_TYPE, CString(QString::number(entry.type)));
}

bool targetHasMethod(const ArchiveCollection::methinfo& entry)
{
    std::vector<CString> names;
    if (Method::Names(entry.type, names) != 0)
        return false;
    return std::any_of(names.begin(), names.end(), [&](const CString& name) {
        return name.toQString().compare(entry.name.toQString(), Qt::CaseInsensitive) == 0;
    });
}

// The methods of the archive that go into the current target: for a name the target has, the person is
// asked, and the answers for all hold while `choice` stays with this target.
bool chooseArchiveMethods(CWnd* parent, MethodNameChoice& choice, ArchiveCollection& archive)
{
    std::vector<ArchiveCollection::methinfo> methods;
    archive.GetCollectedMethodNames(methods);
    const bool more = methods.size() > 1;
    choice.exists = targetHasMethod;
    choice.ask = [parent, more](const ArchiveCollection::methinfo& entry) {
        CString text = archiveMethodText(entry) + Resources::string(IDS_DELETE_COLUMN_SEPARATOR) + entry.name;
        if (more)
            text += Resources::string(IDS_DELETE_MORE_FOLLOW);
        SelectMethodToBeCopied question(parent, text, 1);
        return int(question.DoModal());
    };
    choice.warn = [](int id, const ArchiveCollection::methinfo* entry) {
        if (entry == nullptr)
            AfxMessageBox(kw::res::StringId(uint32_t(id)), MB_ICONINFORMATION);
        else
            AfxMessageBox(
                Resources::format(kw::res::StringId(uint32_t(id)), entry->name, archiveMethodText(*entry)),
                MB_ICONINFORMATION);
    };
    std::vector<ArchiveCollection::methinfo> allowed;
    if (!choice.Choose(methods, allowed))
        return false;
    archive.SetMethodNamesAllowed(allowed);
    return true;
}

} // namespace

void ProjectBaseTableView::CopySelectionToClipboard()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || CopyState() != 1)
        return;
    const CString node = copyPasteServiceNode();
    CopySelection selection;
    for (int index : Table().GetSelectedRows()) {
        const void* row = Table().GetRow(index);
        CString project;
        if (row == nullptr || !GetRowProjectName(row, project) || project.IsEmpty())
            continue;
        CopyItemInfo item;
        item.objectKind = GetViewType() == kPeakViewType ? kResultViewType : GetViewType();
        item.copyKind = GetCopyKind();
        item.project = project;
        GetRowName(row, item.name);
        GetRowInteger(row, item.subType);
        const int id = GetRowObjectId(row);
        if (id < 0) {
            selection.AddWithoutId(item);
            continue;
        }
        item.id = IDENT(id);
        selection.Add(project, ViewFilterTypeToDbClass(GetViewType()), node, item);
    }
    if (selection.Items().empty())
        return;
    auto* source = new ProjectOleDataSource;
    source->items = selection.Items();
    source->document = document;
    source->copyKind = GetCopyKind();
    source->render.serviceNode = node;
    source->render.enterProject = [document](const CString& project) {
        return enterCopyProject(*document, project);
    };
    source->render.leaveProject = [document] { document->GoBackToCorlinth(1); };
    // The clipboard may render after this table has gone: then no progress shows.
    source->render.progress = [view = Guard(this)](const CString& path) {
        if (auto* table = static_cast<ProjectBaseTableView*>(view.get()); table != nullptr)
            table->ShowCopyProgress(path);
    };
    source->render.warn = [](int id, const CString& path) {
        AfxMessageBox(Resources::format(kw::res::StringId(uint32_t(id)), path), MB_ICONWARNING);
    };
    source->OfferArchives();
    cacheCopyImage(*source, kCopyIdListFormat, selection.FirstEntryImage());
    cacheCopyImage(*source, kCopyIdListSetFormat, selection.SetImage());
    document->renderArchives = 1;
    source->PutOnClipboard();
}

void ProjectBaseTableView::ShowCopyProgress(const CString& path)
{
    if (path.IsEmpty()) {
        if (m_copyProgress != nullptr && m_copyProgress->m_hWnd != nullptr)
            m_copyProgress->ShowWindow(SW_HIDE);
        return;
    }
    if (m_copyProgress == nullptr)
        m_copyProgress = std::make_unique<CopyInProgress>(this);
    if (m_copyProgress->CreateHidden())
        m_copyProgress->ShowFile(path);
}

void ProjectBaseTableView::OnCopyProgressCancel()
{
    if (auto* document = dynamic_cast<ProjectDoc*>(GetDocument()); document != nullptr)
        document->transferCancelled = 1;
}

void ProjectBaseTableView::OnEditPaste()
{
    COleDataObject data;
    if (data.AttachClipboard())
        PasteFromDataObject(&data, 1);
}

int ProjectBaseTableView::PasteFromDataObject(COleDataObject* data, int mode)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || data == nullptr || context == nullptr || document->transferBusy != 0)
        return 0;
    if (!copyIdKindPastable(*data)) {
        AfxMessageBox(IDS_COPY_NOT_PASTABLE, MB_OK);
        return 0;
    }
    const bool copyToProject = data->IsDataAvailable(ProjectOleDataSource::CopyToProjectFormat());
    const CLIPFORMAT format = copyToProject ? ProjectOleDataSource::CopyToProjectFormat() : CF_HDROP;
    if (!data->IsDataAvailable(format))
        return 1;
    HGLOBAL block = data->GetGlobalData(format);
    if (block == nullptr || GlobalSize(block) < sizeof(DROPFILES)) {
        GlobalFree(block);
        AfxMessageBox(IDS_COPY_NOT_PASTABLE, MB_OK);
        return 0;
    }
    const std::vector<CString> paths = ReadDropFiles(block);
    GlobalFree(block);
    std::vector<ArchivePaste::File> files;
    for (const CString& path : paths) {
        if (ArchiveFileName::IsPastable(path)) {
            files.push_back({path, ArchiveFileName::Origin(path, copyToProject)});
            continue;
        }
        if (AfxMessageBox(Resources::format(IDS_COPY_NOT_AN_ARCHIVE, path), MB_ICONWARNING | MB_OKCANCEL) !=
            IDOK)
            break;
    }
    if (files.empty())
        return 1;
    const CString target = context->ProjectName();
    if (target.IsEmpty()) {
        AfxMessageBox(IDS_IMPORT_NO_PROJECT, MB_OK);
        return 1;
    }
    ArchivePaste paste;
    paste.serviceNode = copyPasteServiceNode();
    paste.mode = mode;
    paste.enterTarget = [document](const CString& project) { return enterCopyProject(*document, project); };
    paste.leaveTarget = [document] { document->GoBackToCorlinth(1); };
    MethodNameChoice methodChoice;
    paste.startTarget = [&methodChoice] { methodChoice.StartTarget(); };
    paste.chooseNames = [this, &methodChoice](ArchiveCollection& archive) {
        return chooseArchiveMethods(this, methodChoice, archive);
    };
    paste.checkCustomFields = [](ArchiveCollection&) { return true; };
    paste.warn = [](int id, const CString& path, bool okCancel) {
        return AfxMessageBox(Resources::format(kw::res::StringId(uint32_t(id)), path),
                             MB_ICONWARNING | (okCancel ? MB_OKCANCEL : MB_OK)) == IDOK;
    };
    paste.cancelled = [document] { return document->transferCancelled != 0; };
    document->transferBusy = 1;
    const bool sampleSets = paste.Run(files, {target});
    document->transferBusy = 0;
    if (sampleSets)
        AfxMessageBox(IDS_COPY_SAMPLE_SETS_STORED, MB_OK);
    RunOrStop();
    return 1;
}
