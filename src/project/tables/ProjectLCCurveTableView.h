// The project table of calibration curves (view type 7): the curves tab itself, or one of the curves
// form's tables. A curve is deleted with its whole calibration, so deleting one takes the calibration's
// other curves out of the table as well.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectLCCurveTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectLCCurveTableView)
public:
    ProjectLCCurveTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int CompareCommandState() override { return CompareState(); }
    int DeleteState() override;
    std::vector<UINT> PopupViewAsCommands() const override;
    int PopupSelectionAction(int action) override;
    // Ctrl+double-click views the curves as results; otherwise the report or the client's action.
    void DoubleClick(int row, int fieldId) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    // The question before any curve is deleted; No stops the deletion.
    bool ConfirmCurveDeletion();
    // Command 21576: the calibrations of the selected curves, after the question.
    void OnDeleteCurves();
    // Show-window messages reach the table once it was set up or the curves form showed it.
    void SetInitialised() { m_initialised = true; }

    // The view-as commands.
    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsProcessingMethods();
    void OnViewAsAuditTrail();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();

protected:
    // The curves tab waits while a query runs.
    void OnUpdateCurvesTab(CCmdUI* pCmdUI);
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    // Takes the deleted calibration's other curves out of the table and the selection; with no
    // selected row left the deletion asks no further.
    void dropRelatedRows(const Ids& related);
    bool m_initialised = false;
};
