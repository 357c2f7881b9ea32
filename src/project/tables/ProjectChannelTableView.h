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
    int LockState() override;
    int UnlockState() override;
    std::vector<UINT> PopupViewAsCommands() const override;

    void OnViewAsSampleSets();
    void OnViewAsInjections();
    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();
    // Commands 22799 and 22800.
    void OnLock();
    void OnUnlock();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void lockSelection(bool lock);
};
