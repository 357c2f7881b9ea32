/*
 * Builds the history entries and id sets of one view-as step. Collect records the table being left
 * in the current entry, pushes an entry for the target, and lets the mapper fill one set per
 * project. Afterwards the two entries share out the result: the target's keeps the found ids, the
 * left one's the source rows they came from.
 */
#include "ViewAsStep.h"

#include <algorithm>
#include <project/ViewAsActionInfos.h>

namespace viewas {

// The entry owns clones, so the table may change its own pages afterwards; the pages kept earlier
// are deleted first.
void KeepPages(MTypedPtrArray<PageInfo*>& into, const std::vector<PageInfo>& pages)
{
    into.DeleteAll();
    for (const PageInfo& page : pages)
        into.Add(page.Clone());
}

std::vector<PageInfo> PagesOf(const MTypedPtrArray<PageInfo*>& kept)
{
    std::vector<PageInfo> pages;
    for (int i = 0; i < kept.GetSize(); ++i)
        if (kept[i] != nullptr)
            pages.push_back(*kept[i]);
    return pages;
}

namespace {

void keepLeftTable(ViewAsActionInfo& entry, const LeftTable& left)
{
    entry.filter = left.filter;
    entry.rowsPerPage = left.rowsPerPage;
    KeepPages(entry.pages, left.pages);
}

// Finds the project's set or appends a new one, which `sets` then owns. The linear search keeps
// the order of first meeting.
ViewAsSet& setOfProject(ViewAsSets& sets, const CString& project)
{
    for (int i = 0; i < sets.GetSize(); ++i)
        if (sets[i]->project == project)
            return *sets[i];
    auto* made = new ViewAsSet;
    made->project = project;
    sets.Add(made);
    return *made;
}

} // namespace

bool Collect(ViewAsActionInfos& history, ViewAsSets& sets, const LeftTable& left, int sourceType,
             const std::vector<SourceRow>& rows, const std::function<void(const SourceRow&, Answer&)>& map)
{
    sets.DeleteAll();
    // A step that finds nothing leaves the history as it found it: its forward entries, index and flags.
    const ViewAsActionInfos before = history;
    // An empty history has no entry for the table being left, so one is made first. Otherwise the
    // current entry is that table, and the entries ahead of it are dropped.
    if (history.GetSize() == 0) {
        history.Push(new ViewAsActionInfo);
        keepLeftTable(*history.GetCurrent(), left);
    } else {
        history.TruncateForward();
        keepLeftTable(*history.GetCurrent(), left);
    }
    history.Push(new ViewAsActionInfo);
    ViewAsActionInfo& made = *history.GetCurrent();

    for (const SourceRow& row : rows) {
        made.originType = sourceType;
        Answer answer;
        map(row, answer);
        // A row without an answer leaves no trace: if rows 5 and 6 of one project are asked and
        // only 5 finds something, sourceIds holds just 5.
        if (answer.ids.empty() && answer.texts.empty())
            continue;
        ViewAsSet& set = setOfProject(sets, row.project);
        set.ids.insert(set.ids.end(), answer.ids.begin(), answer.ids.end());
        set.texts.insert(set.texts.end(), answer.texts.begin(), answer.texts.end());
        set.sourceIds.push_back(IDENT(row.id));
    }

    if (sets.GetSize() == 0) {
        history = before;
        return false;
    }

    made.idSets = sets;
    ViewAsActionInfo& leftEntry = *history.GetPrevious();
    // A left table without sets of its own gets the projects and source rows but no target ids.
    // One that was itself reached by a step keeps its ids, and only the source rows of matching
    // projects are renewed.
    if (leftEntry.idSets.GetSize() == 0) {
        leftEntry.idSets = sets;
        for (int i = 0; i < leftEntry.idSets.GetSize(); ++i)
            leftEntry.idSets[i]->ids.clear();
    } else {
        for (int i = 0; i < leftEntry.idSets.GetSize(); ++i)
            for (int j = 0; j < sets.GetSize(); ++j)
                if (leftEntry.idSets[i]->project == sets[j]->project)
                    leftEntry.idSets[i]->sourceIds = sets[j]->sourceIds;
    }
    for (int i = 0; i < made.idSets.GetSize(); ++i)
        made.idSets[i]->sourceIds.clear();
    history.navigating = true;
    return true;
}

} // namespace viewas
