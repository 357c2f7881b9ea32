// Adding and removing the columns of a view filter. Condition cells and OR conditions name their column by
// its place among the columns, so they move with their column when others come or go; a removed column
// takes its conditions and the sort key it was given with it.
#pragma once

#include <model/data/ViewFilter.h>
#include <vector>

class FieldDef;

namespace ViewFilterColumns {

// The directions of the sort keys a person gives.
inline constexpr int kAscending = 0;
inline constexpr int kDescending = 1;

// How a sort key names the column of `field` ("table.column").
CString OrderName(const FieldDef& field);
// A sort key the person gave (ascending or descending), not one the tables add for their own columns.
bool IsUserOrder(const ViewFilter::OrderBy& order);
// The fields of the filter's view type that it does not show, in the order its type lists them.
std::vector<int> Addable(const ViewFilter& filter);
// Inserts `fieldIds` in their order before the column at `position`, or after the last column when
// `position` is outside them. Fields already shown, or that the type cannot read, are left out;
// answers how many columns came.
int Insert(ViewFilter& filter, int position, const std::vector<int>& fieldIds);
// Removes the column at `column`; false when there is none.
bool Remove(ViewFilter& filter, int column);

} // namespace ViewFilterColumns
