// The project table of result sets: one row per processing of a sample set (view type 13). Its rows are
// viewed as their results, peaks, sample sets and methods, the channels of their sample sets locked and
// unlocked, and they are deleted.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectResultSetTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectResultSetTableView)
public:
    ProjectResultSetTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int DeleteState() override;
    std::vector<UINT> PopupViewAsCommands() const override;
    int PopupSelectionAction(int action) override;
    // In data-selection mode the client's action; otherwise the row viewed as its results, or with Ctrl
    // (the row selected if it was not) as its sample set.
    void DoubleClick(int row, int fieldId) override;

    void OnViewAsPeaks();
    void OnViewAsSampleSets();
    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsProcessingMethods();
    void OnViewAsSampleSetMethods();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    // The sample sets of the result sets: locking asks in each project, unlocking once.
    std::optional<LockRule> lockRule(bool lock) const override;
};
