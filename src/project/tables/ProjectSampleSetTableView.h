// The project table of sample sets: one row per run of a sample set method (view type 12). Its rows are
// viewed as their channels and injections, locked, unlocked and deleted.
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
    int DeleteState();

    // Commands 22829 and 22845: the selected sets' channels or injections; process-only sets are left
    // out and said so.
    void OnViewAsChannels();
    void OnViewAsInjections();
    // Commands 22799 and 22800.
    void OnLock();
    void OnUnlock();
    // Command 21576: the person confirms once for the selection, then each row as the base asks.
    void OnDeleteSampleSets();

protected:
    void OnUpdateLock(CCmdUI* pCmdUI);
    void OnUpdateUnlock(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void lockSelection(bool lock);
    ProjectDoc* sampleSetDocument() const;
};
