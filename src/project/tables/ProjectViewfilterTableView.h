// The project table of stored view filters (view type 19): every table's saved definitions, with their
// table's name in the type column. A filter is deleted by its owner or a holder of privilege 0, and the
// other tables drop or reload it; a filter is opened in the view-filter editor.
#pragma once

#include "NamedValueColumn.h"
#include "ProjectBaseTableView.h"

class ProjectViewfilterTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectViewfilterTableView)
public:
    ProjectViewfilterTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void*) override { return 1; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int ReportState() override { return CommandStates::Hidden; }
    // Enabled while a selected filter is the user's own, or for a holder of privilege 0; hidden in
    // data-selection mode.
    int DeleteState();
    // A double-click opens the selected filter in the editor.
    void DoubleClick(int row, int fieldId) override;
    // The first selected filter in the view-filter editor, with its owner and project (command 22848).
    void OpenSelectedObject(int, int, int) override;
    // The popup: only copying for a client, open enabled for one filter, no view-as.
    int PopupSelectionAction(int action) override;
    int PopupItemState(UINT command, int state) override;

    // The filter this table removed last: its table type and name.
    void GetLastFilter(int& type, CString& name) const;

protected:
    // The delete command: each selected filter removed, and the person told when some stayed.
    void OnDeleteFilters();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateOwnTab(CCmdUI* pCmdUI);
    // Open waits for a selected filter while the project window is the active one.
    void OnUpdateOpen(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool mayDeleteFilterOf(const CString& owner) const;
    int m_lastFilterType = 0;
    CString m_lastFilterName;
    // The type column: the table's name in place of its number.
    NamedValueColumn m_typeNames;
};
