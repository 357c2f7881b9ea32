/*
 * Lists audit records and takes them out of the program: as text, as a backup file, or by a purge
 * that first writes one of the two. Each path asks for a file name, writes the file and records
 * that in the audit trail only once the write succeeded; the text paths ask for a signature before
 * the name. The purge narrows the list by sending a condition through the document to its views,
 * where OnUpdate hands it to limitToPurge; a later hint without a condition lifts it.
 */
#include "ProjectAuditTrailTableView.h"

#include "OwnTabState.h"
#include "TableFetch.h"

#include <QFile>
#include <QMimeData>
#include <algorithm>
#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/OwnerOnlyFile.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <dialogs/AuditPurgeAccountCheck.h>
#include <dialogs/PurgeAuditRecord.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/CWinApp.h>
#include <memory>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/common_ids.h>
#include <resources/viewas_ids.h>
#include <views/TableClipboard.h>

IMPLEMENT_DYNCREATE(ProjectAuditTrailTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectAuditTrailTableView, ProjectBaseTableView)
ON_COMMAND(ID_AUDIT_PURGE, &ProjectAuditTrailTableView::OnPurgeAuditTrail)
ON_COMMAND(ID_AUDIT_BACKUP, &ProjectAuditTrailTableView::OnBackupAuditTrail)
ON_COMMAND(ID_AUDIT_WRITE_TEXT, &ProjectAuditTrailTableView::OnExportAuditTrailText)
ON_UPDATE_COMMAND_UI(ID_AUDIT_PURGE, &ProjectAuditTrailTableView::OnUpdatePurge)
ON_UPDATE_COMMAND_UI(ID_AUDIT_BACKUP, &ProjectAuditTrailTableView::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_AUDIT_WRITE_TEXT, &ProjectAuditTrailTableView::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &ProjectAuditTrailTableView::OnUpdateNever)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectAuditTrailTableView::OnUpdateNever)
ON_UPDATE_COMMAND_UI(ID_VIEW_AUDIT_TRAIL, &ProjectAuditTrailTableView::OnUpdateOwnTab)
END_MESSAGE_MAP()

namespace {

constexpr int kAuditTrailTable = 22;
// The record date's column, on which the purge's preview filters.
constexpr int kAuditDateField = 24920;
// The sign-off asked before the listed records leave the program.
constexpr int kAuditExportObjectType = 9;
constexpr int kAuditExportCategory = 25;
// The right to purge.
constexpr int kAuditPurgeRight = 0;

// The sign-off before records leave the program names the trail's last record: its hash carries the
// chain back over every record before it, so the signature signs the trail as it stood. False when the
// trail cannot be read or the signature was not given.
bool signedForTheTrail()
{
    ProjectContext* context = ProjectContext::Current();
    quint32 last = 0;
    QString hash;
    if (context == nullptr || context->Connection() == nullptr ||
        AuditChain::LastRecord(*context->Connection(), last, hash) != 0)
        return false;
    SysObjSignOff signOff;
    signOff.SetSignedRecord(last, 0);
    return signOff.PromptForSignoffIfNeeded(kAuditExportObjectType, kAuditExportCategory) == 0;
}

// What the save dialog offers for the two kinds of file.
struct AuditFileKind
{
    const char* extension;
    kw::res::StringId filter;
};
const AuditFileKind kAuditTextFile{"txt", IDS_AUDIT_TEXT_FILTER};
const AuditFileKind kAuditBackupFile{"maa", IDS_AUDIT_BACKUP_FILTER};

// A failed query gives an invalid time rather than the workstation's clock, and DefaultFileName
// then writes -1 for each part of the date and time.
QDateTime auditDatabaseTime()
{
    QDateTime now;
    SqlCursor cursor(false);
    if (cursor.SqlDate(now) != 0)
        return QDateTime();
    return now.toLocalTime();
}

} // namespace

ProjectAuditTrailTableView::ProjectAuditTrailTableView() : ProjectBaseTableView(kAuditTrailTable, kNoCopy) {}

void ProjectAuditTrailTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

CString ProjectAuditTrailTableView::DefaultFileName(const CString& project, const QDateTime& now)
{
    // A part that an invalid time cannot give is -1.
    auto part = [&now](int value) { return now.isValid() ? value : -1; };
    const QDate day = now.date();
    const QTime time = now.time();
    // The two resource texts take different arguments: the one with a project expects its name
    // ahead of the six numbers.
    if (project.IsEmpty())
        return Resources::format(IDS_AUDIT_FILE_NAME, part(day.month()), part(day.day()), part(day.year()),
                                 part(time.hour()), part(time.minute()), part(time.second()));
    return Resources::format(IDS_AUDIT_PROJECT_FILE_NAME, project, part(day.month()), part(day.day()),
                             part(day.year()), part(time.hour()), part(time.minute()), part(time.second()));
}

// The comparison is strict and starts at the beginning of the day, so records made on the chosen
// day itself are not listed.
CString ProjectAuditTrailTableView::PurgePreviewCondition(const QDate& before)
{
    // The year first: the condition reads the same day in every user's date form.
    return CString("<" + AuditorBase::StartOfDay(before).toString(Qt::ISODate));
}

bool ProjectAuditTrailTableView::chooseAuditFile(bool text, CString& path)
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    // A window of several projects has no single name to offer, so the project stays empty and the
    // shorter file name is used.
    const ProjectContext* context = ProjectContext::Current();
    const CString project =
        document && !document->IsMultiProject() && context ? context->ProjectName() : CString();
    const AuditFileKind& kind = text ? kAuditTextFile : kAuditBackupFile;
    const CString proposed = DefaultFileName(project, auditDatabaseTime());
    const CString filter = Resources::string(kind.filter);
    // Owned by the main window: a file dialog owned by a child window would not be a window of its own.
    CFileDialog dialog(FALSE, kind.extension, proposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.GetString(), AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = Resources::string(IDS_AUDIT_SAVE_TITLE);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

bool ProjectAuditTrailTableView::ExportAuditTrailText()
{
    // An empty list ends the export before the person is asked to sign for it or to name a file.
    if (Table().NumRows() == 0) {
        AfxMessageBox(IDS_AUDIT_TABLE_EMPTY, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!signedForTheTrail())
        return false;
    CString path;
    if (!chooseAuditFile(true, path))
        return false;
    // The selection stays as the person left it: with none, every listed row is written.
    std::vector<int> rows = Table().GetSelectedRows();
    if (rows.empty())
        for (int row = 0; row < Table().NumRows(); ++row)
            rows.push_back(row);
    const std::unique_ptr<QMimeData> copy(TableClipboard::MakeRows(Table(), rows));
    const QByteArray bytes = copy->text().toUtf8();
    // The callback writes to the file name it is handed, not to `path` directly. A short write or
    // a failed flush counts as a failure just as a failed open does, so a truncated file is never
    // reported as written.
    const int rc = OwnerOnlyFile::Write(path.toQString(), true, [&bytes](const QString& file) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush()
                   ? 0
                   : OwnerOnlyFile::kFileFailed;
    });
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_AUDIT_FILE_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    AuditorBase::Create(AuditorBase::FileWritten, CString(), path);
    return true;
}

bool ProjectAuditTrailTableView::BackupAuditTrail(const QDate& before)
{
    ProjectContext* context = ProjectContext::Current();
    CString path;
    // The connection is tested before the dialog opens, so nobody is asked for a file name when no
    // backup could be made.
    if (context == nullptr || context->Connection() == nullptr || !chooseAuditFile(false, path))
        return false;
    CWaitCursor wait;
    // The date goes through unchanged: the backup command passes an invalid one for the whole
    // trail, the purge passes its own day, so that the file holds what the purge will remove.
    if (AuditorBase::Backup(*context->Connection(), path.toQString(), before) != 0) {
        AfxMessageBox(Resources::format(IDS_AUDIT_FILE_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    AuditorBase::Create(AuditorBase::FileWritten, CString(), path);
    return true;
}

bool ProjectAuditTrailTableView::writeText(const QDate& before)
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Connection() == nullptr)
        return false;
    if (!signedForTheTrail())
        return false;
    CString path;
    if (!chooseAuditFile(true, path))
        return false;
    // Every record the purge removes, read by the purge's own condition: not only the page listed.
    CWaitCursor wait;
    if (AuditorBase::BackupText(*context->Connection(), path.toQString(), before) != 0) {
        AfxMessageBox(Resources::format(IDS_AUDIT_FILE_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    AuditorBase::Create(AuditorBase::FileWritten, CString(), path);
    return true;
}

void ProjectAuditTrailTableView::OnPurgeAuditTrail()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    ProjectContext* context = ProjectContext::Current();
    // The connection and the shared context are dereferenced further down without another test, so
    // both must exist here. The query test repeats the one that enables the command.
    if (document == nullptr || context == nullptr || context->Connection() == nullptr ||
        context->Shared() == nullptr || !noQueryRuns())
        return;
    const CString caption = Resources::string(IDS_AUDIT_PURGE_CAPTION);
    // The account dialog comes first and stays alive to the end of the method, because the purge
    // reads the user name and password from it again.
    AuditPurgeAccountCheck account(*context->Shared(), this);
    if (account.DoModal() != IDOK)
        return;
    PurgeAuditRecord choice(this, 0);
    // An invalid date must not pass: for the backup it would mean every record instead of those
    // before a day.
    if (choice.DoModal() != IDOK || !choice.GetPurgeDate().isValid())
        return;
    const QDate before = choice.GetPurgeDate();
    CHintPayload<CString> preview(PurgePreviewCondition(before));
    // The null sender makes the document notify this view too, so the list shows the records about
    // to go before the backup is asked for.
    document->UpdateAllViews(nullptr, projecthint::kCustomFields, preview);
    const bool text = choice.GetBackupKind() == PurgeAuditRecord::TextBackup;
    // A cancelled dialog, a refused signature or a failed write ends the command here, so the
    // purge is reached only after its file was written.
    if (!(text ? writeText(before) : BackupAuditTrail(before)))
        return;
    int rc = 0;
    {
        // The inner block ends the wait cursor before a message box opens.
        CWaitCursor wait;
        rc = AuditorBase::Purge(*context->Connection(), *context->Shared(), before, account.GetUserName(),
                                account.GetPassword());
    }
    if (rc != 0)
        MessageBox(Resources::format(IDS_AUDIT_PURGE_FAILED, CString(SqlErrorText(rc))), caption,
                   MB_OK | MB_ICONEXCLAMATION);
    else
        MessageBox(Resources::format(
                       IDS_AUDIT_PURGED,
                       Resources::string(text ? IDS_AUDIT_BACKUP_TEXT : IDS_AUDIT_BACKUP_BINARY), caption),
                   caption, MB_OK | MB_ICONEXCLAMATION);
    // Sent after success and failure alike: without a payload the hint carries no condition, so
    // the views drop the preview and list the remaining records.
    document->UpdateAllViews(nullptr, projecthint::kCustomFields.code);
}

void ProjectAuditTrailTableView::limitToPurge(const CString& condition)
{
    ViewFilter& filter = GetViewFilter();
    // All earlier cell conditions go, the person's own as well, so a second preview replaces the
    // first instead of adding to it.
    filter.cells.clear();
    if (!condition.IsEmpty()) {
        // A cell condition names its column by position, so the date must be among the filter's
        // columns. With three other columns it is appended and the condition gets position 3;
        // insert returns the new element's iterator, which stays usable even if the vector moved.
        auto at = std::find(filter.columns.begin(), filter.columns.end(), kAuditDateField);
        if (at == filter.columns.end())
            at = filter.columns.insert(filter.columns.end(), kAuditDateField);
        filter.cells.push_back({0, int(at - filter.columns.begin()), condition});
    }
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    // Only the table now shown loads at once; a hidden one is left to query when it is next shown.
    if (document && document->currentViewType == GetViewType())
        LoadViewFilter();
    else
        RequeryWhenShown();
}

void ProjectAuditTrailTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // This hint is handled here alone and not passed to the base class. A hint without a readable
    // payload becomes an empty condition, which lists every record again.
    if (lHint == projecthint::kCustomFields.code) {
        const auto* condition = projecthint::kCustomFields.Read(lHint, pHint);
        limitToPurge(condition ? condition->value : CString());
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

// Two sources are checked, the fetch running now and the document's own query count; without a
// project document only the first decides.
bool ProjectAuditTrailTableView::noQueryRuns() const
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    return !TableFetch::IsRunning() && (document == nullptr || document->queryRunning == 0);
}

void ProjectAuditTrailTableView::OnUpdateFileCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(noQueryRuns() && ProjectContext::Current() != nullptr);
}

void ProjectAuditTrailTableView::OnUpdatePurge(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    // Beyond an idle table, the purge needs a project whose audit trail is on and a user holding
    // the purge right; the file commands ask for neither.
    pCmdUI->Enable(noQueryRuns() && context != nullptr && context->AuditTrail() &&
                   context->UserHasPrivilege(kAuditPurgeRight));
}

void ProjectAuditTrailTableView::OnUpdateOwnTab(CCmdUI* pCmdUI)
{
    // Passing false keeps this tab's command unchecked, even while it is enabled.
    UpdateOwnTab(*pCmdUI, GetDocument(), false);
}
