// The project table of channels: one row per acquired or derived chromatogram (view type 2). Its rows are
// viewed as their sample sets and injections, locked and unlocked.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectChannelTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectChannelTableView)
public:
    ProjectChannelTableView();

    // Commands 22827 and 22845.
    void OnViewAsSampleSets();
    void OnViewAsInjections();
    // Commands 22799 and 22800.
    void OnLock();
    void OnUnlock();

protected:
    void OnUpdateLock(CCmdUI* pCmdUI);
    void OnUpdateUnlock(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void lockSelection(bool lock);
};
