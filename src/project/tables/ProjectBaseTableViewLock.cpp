// Lock and unlock of the selected rows, for the tables whose objects lock: each gives its rule.
#include "ProjectBaseTableView.h"

std::optional<LockRule> ProjectBaseTableView::lockRule(bool) const
{
    return std::nullopt;
}

int ProjectBaseTableView::LockState()
{
    return lockRule(true) ? LockCommandState(commandInputs(), true) : CommandStates::Hidden;
}

int ProjectBaseTableView::UnlockState()
{
    return lockRule(false) ? LockCommandState(commandInputs(), false) : CommandStates::Hidden;
}

void ProjectBaseTableView::OnLock()
{
    if (const std::optional<LockRule> rule = lockRule(true))
        LockSelection(*this, *rule);
}

void ProjectBaseTableView::OnUnlock()
{
    if (const std::optional<LockRule> rule = lockRule(false))
        LockSelection(*this, *rule);
}
