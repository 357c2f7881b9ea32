// The project table of molecular-weight-distribution curves (view type 9), one of the curves form's
// tables. Its rows are never deleted; without the GPC options the table has no key, so its rows hand
// nothing on.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectMWDCurveTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectMWDCurveTableView)
public:
    ProjectMWDCurveTableView();

    void OnInitialUpdate() override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int CompareCommandState() override { return CompareState(); }
    int PopupSelectionAction(int action) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // Ctrl+double-click views the curves as results; otherwise the report or the client's action.
    void DoubleClick(int row, int fieldId) override;
    // Show-window messages reach the table once the curves form showed it.
    void SetInitialised() { m_initialised = true; }

    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsProcessingMethods();

protected:
    // The curves tab waits while a query runs.
    void OnUpdateCurvesTab(CCmdUI* pCmdUI);
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool m_initialised = false;
};
