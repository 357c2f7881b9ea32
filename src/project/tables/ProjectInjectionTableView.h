// The project table of injections: one row per injection of a vial (view type 11). Its rows are viewed as
// their channels, results, sample sets, fractions, instrument methods, validation objects and audit records,
// locked and unlocked with their channels, and deleted.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectInjectionTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectInjectionTableView)
public:
    ProjectInjectionTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    int DeleteState() override;
    int OpenInSampleTableCommandState() override { return OpenInSampleTableState(); }
    int AdhocSampleSetCommandState() override { return AdhocSampleSetState(); }
    std::vector<UINT> PopupViewAsCommands() const override;
    // In data-selection mode the client's action; otherwise the row viewed as its channels, or with Ctrl
    // (the row selected if it was not) as its sample sets.
    void DoubleClick(int row, int fieldId) override;

    void OnViewAsChannels();
    void OnViewAsResults();
    void OnViewAsSampleSets();
    void OnViewAsFractions();
    void OnViewAsInstrumentMethods();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();
    // Command 21576: the person confirms once for the selection, then each row as the base asks.
    void OnDeleteInjections();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    // The injections lock and unlock with their channels.
    std::optional<LockRule> lockRule(bool lock) const override;
    // The archive question, then the warning; false for No to either.
    bool confirmDelete();
};
