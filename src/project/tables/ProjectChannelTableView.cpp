#include "ProjectChannelTableView.h"

#include "LockSelection.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ChromDB.h>
#include <model/data/SampleSetDB.h>
#include <resources/objtables_ids.h>

IMPLEMENT_DYNCREATE(ProjectChannelTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectChannelTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectChannelTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectChannelTableView::OnViewAsInjections)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectChannelTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectChannelTableView::OnUnlock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_LOCK, &ProjectChannelTableView::OnUpdateLock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_UNLOCK, &ProjectChannelTableView::OnUpdateUnlock)
END_MESSAGE_MAP()

namespace {

constexpr int kChannelTableType = 2;
constexpr int kChannelCopyKind = 1;

} // namespace

ProjectChannelTableView::ProjectChannelTableView() : ProjectBaseTableView(kChannelTableType, kChannelCopyKind)
{
}

void ProjectChannelTableView::OnViewAsSampleSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(ChromDB::GetSampleSetId(id), out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectChannelTableView::OnViewAsInjections()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(ChromDB::GetInjId(id), out); });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectChannelTableView::OnUpdateLock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LockCommandState(commandInputs(), true) == CommandStates::Enabled);
}

void ProjectChannelTableView::OnUpdateUnlock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LockCommandState(commandInputs(), false) == CommandStates::Enabled);
}

void ProjectChannelTableView::OnLock()
{
    lockSelection(true);
}

void ProjectChannelTableView::OnUnlock()
{
    lockSelection(false);
}

void ProjectChannelTableView::lockSelection(bool lock)
{
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_CHANNELS_QUESTION : IDS_UNLOCK_CHANNELS_QUESTION;
    rule.processOnly = [](IDENT id) { return SampleSetDB::IsProcessOnlySampleSet(ChromDB::GetInjId(id)); };
    rule.isLocked = [](IDENT id) { return ChromDB::IsLocked(id) == 1; };
    rule.change = [lock](IDENT id) { return ChromDB::Lock(id, lock); };
    LockSelection(*this, rule);
}
