// The project table of sample sets: one row per run of a sample set method (view type 12). Its rows are
// viewed as their channels, injections, fractions, results, result sets, validation objects and audit
// records, locked, unlocked and deleted.
#pragma once

#include "ProjectBaseTableView.h"

#include <resources/ResourceIds.h>

class ProjectSampleSetTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectSampleSetTableView)
public:
    ProjectSampleSetTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    int DeleteState() override;
    int LockState() override;
    int UnlockState() override;
    // Exactly one set opens in the sample table.
    int OpenInSampleTableState() override;
    int OpenInSampleTableCommandState() override { return OpenInSampleTableState(); }
    int AdhocSampleSetCommandState() override { return AdhocSampleSetState(); }
    int PopupSelectionAction(int action) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // Outside data-selection mode the set's injections; in it the client's action; Ctrl does nothing.
    void DoubleClick(int row, int fieldId) override;

    // Commands 22829, 22845 and 23228: the selected sets' channels, injections or fractions;
    // process-only sets are left out and said so.
    void OnViewAsChannels();
    void OnViewAsInjections();
    void OnViewAsFractions();
    void OnViewAsResults();
    void OnViewAsResultSets();
    void OnViewAsValidationResults();
    void OnViewAsValidationStudies();
    void OnViewAsValidationMethods();
    void OnViewAsAuditTrail();
    // Commands 22911 and 22990, reached from the right-click menu only.
    void OnViewAsInstrumentMethods();
    void OnViewAsSampleSetMethods();
    // Commands 22799 and 22800.
    void OnLock();
    void OnUnlock();
    // Command 21576: the person confirms once for the selection, then each row as the base asks.
    void OnDeleteSampleSets();

protected:
    // Sample sets handed in from outside list alone; when sample sets changed elsewhere the filter list
    // and the rows are read anew.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    void lockSelection(bool lock);
    // The archive question over the sets' vials, then the warning; false for No to either.
    bool confirmDelete();
    ProjectDoc* sampleSetDocument() const;
};
