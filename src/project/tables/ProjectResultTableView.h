// The project table of results: one row per processed chromatogram (view type 5). Its rows are viewed as
// the objects they were made from and with, their chromatograms locked and unlocked, and they are deleted.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectResultTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectResultTableView)
public:
    ProjectResultTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int CompareCommandState() override { return CompareState(); }
    int DeleteState() override;
    std::vector<UINT> PopupViewAsCommands() const override;
    int PopupSelectionAction(int action) override;
    // Ctrl+double-click: the row (selected if it was not) viewed as its result set; otherwise the
    // client's action, or the review outside data-selection mode.
    void DoubleClick(int row, int fieldId) override;

    // The view-as commands.
    void OnViewAsPeaks();
    void OnViewAsMwdCurves();
    void OnViewAsSampleSets();
    // Results of process-only (type 2) sample sets are left out and said so.
    void OnViewAsChannels();
    void OnViewAsInjections();
    void OnViewAsResultSets();
    void OnViewAsCalibrationCurves();
    void OnViewAsInstrumentMethods();
    void OnViewAsProcessingMethods();
    void OnViewAsSignOffs();
    void OnViewAsLsCalibrations();
    void OnViewAsMethodSets();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnUpdateMwdCurves(CCmdUI* pCmdUI);
    void OnUpdateLsCalibrations(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The selected results' chromatograms.
    std::optional<LockRule> lockRule(bool lock) const override;
};
