// The project table of sign-offs (view type 34): the signatures given to results and to validation
// results, the results' first, on one paged list. Sign-offs are never removed, copied or processed from
// here; their stored reports open in the report viewer, and they are viewed as the objects they sign.
// The tab stays hidden in this edition: the table is reached by view-as.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectSignOffTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectSignOffTableView)
public:
    ProjectSignOffTableView();

    int HasRemovePrivilege(const void*) override { return 2; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int ReportState() override { return CommandStates::Hidden; }
    int CompareCommandState() override { return CommandStates::Hidden; }
    int DeleteState() { return CommandStates::Hidden; }
    // Greyed in data-selection mode and while a hand-off runs; enabled with rows selected.
    int ViewReportsState() override;
    // Ctrl+double-click views the row as its results; otherwise the stored reports, or the client's
    // action in data-selection mode.
    void DoubleClick(int row, int fieldId) override;

    // The stored reports of each project's selected sign-offs in the report viewer (with none selected,
    // after asking, for the projects chosen); false when the last one could not be reached.
    bool ViewReportsOfSelection();
    void OnViewReports() { ViewReportsOfSelection(); }
    // Data-selection mode keeps the item of copying, reporting, comparing and processing and reporting.
    int PopupSelectionAction(int action) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // The view-as commands.
    void OnViewAsResults();
    void OnViewAsAuditTrail();
    void OnViewAsReportMethods();
    void OnViewAsProtocols();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();

protected:
    void OnUpdateViewReports(CCmdUI* pCmdUI);
    void OnUpdateOwnTab(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
