// The project table of custom fields (view type 21): the fields a laboratory added to its object kinds.
// A holder of privilege 65 deletes them (not the system's own, ids 77-99), after which every table
// builds its columns anew; a field is edited in the configuration manager and viewed as its audit
// records.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectCustomFieldTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectCustomFieldTableView)
public:
    ProjectCustomFieldTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int ReportState() override { return CommandStates::Hidden; }
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    void DoubleClick(int row, int fieldId) override;
    int DeleteState();
    // Enabled for exactly one selected field, with privilege 2 (or at the schema level) outside
    // data-selection mode; hidden otherwise.
    int EditCustomFieldState();
    // The selected field in the configuration manager.
    void OpenSelectedObject();
    // The delete command: each selected field confirmed and removed, then the table listed again and
    // the person told once that fields went.
    void DeleteSelectedFields();
    // The popup: only copying for a client; the edit item follows EditCustomFieldState; viewed only as
    // the audit trail.
    int PopupSelectionAction(int action) override;
    int PopupItemState(UINT command, int state) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // The fields' audit trail is offered as their copy is: with privilege 23 and a selection to copy.
    bool PopupViewAsGreyed() override;
    // Command 22912: the audit records of the selected fields.
    void OnViewAsAuditTrail();

    // The system's own fields, which no one deletes.
    static bool IsProtectedField(int id) { return id >= 77 && id <= 99; }

protected:
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateEdit(CCmdUI* pCmdUI);
    void OnEditCommand();
    void OnUpdateOwnTab(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool mayRemoveFields() const;
    void tellFieldsDeleted();
};
