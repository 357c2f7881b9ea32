// One view-as step: the related objects of the selected rows of a table, collected per project into the
// document's id sets, with the table being left recorded in the view-as history so that Back returns to
// it. The table reads its rows and asks its mapper; this holds the bookkeeping, apart from any window.
#pragma once

#include "PageInfo.h"

#include <base/data/Ids.h>
#include <functional>
#include <model/data/ViewAsSet.h>
#include <model/data/ViewFilter.h>
#include <vector>

class ViewAsActionInfos;

namespace viewas {

// A selected row as the mappers see it.
struct SourceRow
{
    int id = -1;
    CString project;
    CString name;
    int integer = 0;
};

// What a mapper found for one row: target ids, or target keys as texts.
struct Answer
{
    Ids ids;
    std::vector<CString> texts;
};

// The table being left.
struct LeftTable
{
    const ViewFilter& filter;
    int rowsPerPage;
    const std::vector<PageInfo>& pages;
};

// Asks `map` for each row in order and gathers the answers into `sets`, one set per project in the order
// the projects were met. True when a set was made; otherwise the history is as it was before.
bool Collect(ViewAsActionInfos& history, ViewAsSets& sets, const LeftTable& left, int sourceType,
             const std::vector<SourceRow>& rows, const std::function<void(const SourceRow&, Answer&)>& map);

// Copies the pages a history entry kept back into a table's page list.
std::vector<PageInfo> PagesOf(const MTypedPtrArray<PageInfo*>& kept);
// Records a table's pages into a history entry.
void KeepPages(MTypedPtrArray<PageInfo*>& into, const std::vector<PageInfo>& pages);

} // namespace viewas
