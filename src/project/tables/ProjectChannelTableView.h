// The project table of channels: one row per acquired or derived chromatogram (view type 2). Its rows are
// viewed as their injections, sample sets, results, instrument methods, validation objects and audit
// records, locked and unlocked.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectChannelTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectChannelTableView)
public:
    ProjectChannelTableView();

    int CompareCommandState() override { return CompareState(); }
    int OpenInSampleTableCommandState() override { return OpenInSampleTableState(); }
    int AdhocSampleSetCommandState() override { return AdhocSampleSetState(); }
    void OnInitialUpdate() override;
    int DeleteState() override;
    int HasRemovePrivilege(const void* row) override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // Outside data-selection mode Ctrl views the row as its injection; otherwise the client's action, or
    // the selection reviewed when the client set none.
    void DoubleClick(int row, int fieldId) override;

    void OnViewAsSampleSets();
    void OnViewAsInjections();
    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();
    // Command 21576: the person is warned once for the selection, then each row as the base asks.
    void OnDeleteChannels();

protected:
    // Chromatograms handed in from outside list alone; deleted injections and sample sets take their
    // channels with them.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    // The channels, which this table shows anew itself.
    std::optional<LockRule> lockRule(bool lock) const override;
    // The archive question, then the warning; false for No to either.
    bool confirmDelete();
};
