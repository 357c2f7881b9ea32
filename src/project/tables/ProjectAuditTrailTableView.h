// The project table of audit-trail records (view type 22): read-only, opened by the other tables'
// view-as with record keys. It writes the listed rows to a read-only text file, backs the whole trail up
// and purges the records older than a day after an administrator's confirmation and a backup of exactly
// the records the purge removes.
#pragma once

#include "ProjectBaseTableView.h"

#include <QDate>

class ProjectAuditTrailTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectAuditTrailTableView)
public:
    ProjectAuditTrailTableView();

    void OnInitialUpdate() override;
    int HasRemovePrivilege(const void*) override { return 1; }
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int ReportState() override { return CommandStates::Hidden; }
    int DeleteState() { return CommandStates::Hidden; }

    // Command 23336: the selected rows, or every listed row when none is, into a text file the person
    // names; true when it was written.
    bool ExportAuditTrailText();
    // The trail's records dated before `before` (every record for an invalid date) into a backup file
    // the person names; true when it was written.
    bool BackupAuditTrail(const QDate& before);
    // Command 23335.
    void OnBackupAuditTrail() { BackupAuditTrail(QDate()); }
    void OnExportAuditTrailText() { ExportAuditTrailText(); }
    // Command 23334.
    void OnPurgeAuditTrail();

    // The file name offered: with the project (none in a window of several projects) and the
    // database's time.
    static CString DefaultFileName(const CString& project, const QDateTime& now);
    // The condition on the record date that lists what a purge of the day removes.
    static CString PurgePreviewCondition(const QDate& before);

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnUpdateFileCommand(CCmdUI* pCmdUI);
    void OnUpdatePurge(CCmdUI* pCmdUI);
    void OnUpdateOwnTab(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The save dialog of a text (or backup) file; false when cancelled.
    bool chooseAuditFile(bool text, CString& path);
    bool writeText(const QDate& before);
    // Lists only the records dated before the condition's day, or every record again.
    void limitToPurge(const CString& condition);
    bool noQueryRuns() const;
};
