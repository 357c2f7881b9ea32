// The review's side of the navigator: sets and injections loaded for review are listed in the navigator,
// which loads one injection's channels (a result set's: its results) at a time; the injection commands move
// it on. Filling the navigator opens its first injection, so that the review shows data on arrival. What a
// person processed or changed in an injection is kept aside when the navigator leaves it and comes back
// with it.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <review/TreeNotify.h>
#include <review/views/TreeDBar.h>

namespace {

// The ids no entry shows yet: what came back from the kept entries is not read again.
Ids unshown(const Ids& ids, const std::function<bool(quint32)>& shown)
{
    Ids rest;
    for (quint32 id : ids)
        if (!shown(id))
            rest.Add(id);
    return rest;
}

} // namespace

void ReviewDoc::ShowNavigator(bool show)
{
    TreeDBar* navigator = GetNavigatorBar();
    if (navigator == nullptr)
        return;
    if (CFrameWnd* frame = navigator->GetDockingFrame())
        frame->ShowControlBar(navigator, show ? TRUE : FALSE, FALSE);
}

void ReviewDoc::ShowSampleSetInNavigator(Ids& ids)
{
    ShowNavigator(true);
    TreeDBar* navigator = GetNavigatorBar();
    if (navigator != nullptr)
        navigator->FillSampleSet(ids);
    m_nNavigatorCount = CountLoadedInjections();
    if (navigator != nullptr && !ids.empty())
        navigator->SelectFirstInjectionOfSampleSet(ids.front());
}

void ReviewDoc::ShowInjectionsInNavigator(Ids& ids)
{
    ShowNavigator(true);
    TreeDBar* navigator = GetNavigatorBar();
    if (navigator == nullptr)
        return;
    navigator->FillInjection(ids);
    if (!ids.empty())
        navigator->SelectInjection(ids.front());
}

void ReviewDoc::ShowResultSetInNavigator(Ids& ids)
{
    ShowNavigator(true);
    TreeDBar* navigator = GetNavigatorBar();
    if (navigator != nullptr)
        navigator->FillResultSet(ids);
    if (!ids.empty()) {
        m_resultSetIds.clear();
        Result::GetResultSetOfResults(ids.front(), m_resultSetIds);
        m_loadedResultIds = m_resultSetIds;
    }
    m_nNavigatorCount = CountLoadedInjections();
    if (navigator != nullptr && !ids.empty())
        navigator->SelectFirstInjectionOfResultSet(ids.front());
}

int ReviewDoc::CountLoadedInjections() const
{
    if (m_eLoadedClass != kLoadedSampleSets && m_eLoadedClass != kLoadedResultSets)
        return 0;
    int count = 0;
    for (quint32 setId : m_loadedIds) {
        Ids injections;
        const int rc = m_eLoadedClass == kLoadedSampleSets
                           ? SampleSetDB::GetInjIds(setId, injections)
                           : ResultSet::GetResultSetOfInjections(setId, injections);
        if (rc == 0)
            count += int(injections.size());
    }
    return count;
}

void ReviewDoc::LoadNavigatorInjection(const TreeNotify& notify, quint32 injectionId)
{
    TreeDBar* navigator = GetNavigatorBar();
    const bool loaded =
        navigator != nullptr && navigator->GetLoadedInjection() == injectionId && m_entries.GetSize() > 0;
    if (!loaded) {
        parkShownEntries();
        takeBackParkedEntries(injectionId);
        if (notify.kind == TreeNotify::kResults) {
            Ids toLoad =
                unshown(notify.objectIds, [this](quint32 id) { return m_entries.FindByResultId(id); });
            LoadResults(toLoad, false);
        } else {
            Ids toLoad =
                unshown(notify.objectIds, [this](quint32 id) { return m_entries.FindByChromDBId(id); });
            LoadChromatograms(toLoad, false);
        }
    }
    UpdateAllViews(nullptr, reviewhint::kNavigatorReload, &notify);
}

void ReviewDoc::refreshNavigator()
{
    TreeDBar* navigator = GetNavigatorBar();
    if (navigator == nullptr)
        return;
    if (m_eLoadedClass == kLoadedSampleSets)
        navigator->RefreshSampleSet(m_loadedIds);
    else if (m_eLoadedClass == kLoadedResultSets)
        navigator->RefreshResultSet(m_loadedIds);
    else
        return;
    m_nNavigatorCount = CountLoadedInjections();
}

void ReviewDoc::stepInjection(bool forwards)
{
    // Injections acquired since the navigator was filled come first.
    if (forwards && (m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedResultSets) &&
        CountLoadedInjections() != m_nNavigatorCount)
        refreshNavigator();
    CWaitCursor wait;
    m_bBusy = 1;
    TreeDBar* navigator = GetNavigatorBar();
    if (navigationAgreed() && navigator != nullptr &&
        !(forwards ? navigator->IsAtLastInjection() : navigator->IsAtFirstInjection())) {
        EmptyUndoRedo();
        if (forwards)
            navigator->SelectNextInjection();
        else
            navigator->SelectPreviousInjection();
    }
    m_bBusy = 0;
}

void ReviewDoc::OnNextInjection()
{
    stepInjection(true);
}

void ReviewDoc::OnPreviousInjection()
{
    stepInjection(false);
}

void ReviewDoc::OnUpdateNextInjection(CCmdUI* pCmdUI)
{
    const TreeDBar* navigator = GetNavigatorBar();
    if (navigator == nullptr || navigator->GetNodeCount() == 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // At the last injection a running set may have acquired more.
    pCmdUI->Enable(!navigator->IsAtLastInjection() ||
                   ((m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedResultSets) &&
                    CountLoadedInjections() != m_nNavigatorCount));
}

void ReviewDoc::OnUpdatePreviousInjection(CCmdUI* pCmdUI)
{
    const TreeDBar* navigator = GetNavigatorBar();
    pCmdUI->Enable(navigator != nullptr && navigator->GetNodeCount() > 0 && !navigator->IsAtFirstInjection());
}
