// The project table of light-scattering calibrations (view type 33), one of the curves form's tables.
// Calibrations are deleted without a question of the table's own; without the light-scattering option
// the table has no key, so its rows hand nothing on.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectLSCalibrationTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectLSCalibrationTableView)
public:
    ProjectLSCalibrationTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int DeleteState() override;
    std::vector<UINT> PopupViewAsCommands() const override;
    int PopupSelectionAction(int action) override;
    // Ctrl+double-click views the calibrations as results; otherwise the report or the client's action.
    void DoubleClick(int row, int fieldId) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Command 21576: the selected calibrations, each confirmed as the base confirms rows.
    void OnDeleteCalibrations();
    // Show-window messages reach the table once the curves form showed it.
    void SetInitialised() { m_initialised = true; }

    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsAuditTrail();

protected:
    // The curves tab waits while a query runs.
    void OnUpdateCurvesTab(CCmdUI* pCmdUI);
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_initialised = false;
};
