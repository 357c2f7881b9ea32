/*
 * Edits the column list of a view filter and keeps what refers to it in step. Cells and OR
 * conditions hold column numbers, so they are shifted on both insertion and removal, while sort
 * keys hold a name and need no shift. The functions work on the filter they are given and store
 * nothing.
 */
#include "ViewFilterColumns.h"

#include <algorithm>
#include <model/data/ViewCatalogue.h>

namespace ViewFilterColumns {

namespace {

bool showsViewFilterColumn(const ViewFilter& filter, int fieldId)
{
    return std::find(filter.columns.begin(), filter.columns.end(), fieldId) != filter.columns.end();
}

// Moves every reference to a column at or after `from` by `by` places.
void shiftViewFilterColumns(ViewFilter& filter, int from, int by)
{
    for (ViewFilter::ViewCell& cell : filter.cells)
        if (cell.column >= from)
            cell.column += by;
    for (ViewFilter::OrCondition& condition : filter.orConditions)
        if (condition.column >= from)
            condition.column += by;
}

} // namespace

CString OrderName(const FieldDef& field)
{
    return field.table + "." + field.column;
}

bool IsUserOrder(const ViewFilter::OrderBy& order)
{
    return order.direction == kAscending || order.direction == kDescending;
}

std::vector<int> Addable(const ViewFilter& filter)
{
    std::vector<int> fields;
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    if (entry == nullptr)
        return fields;
    // Fields with id 0 are passed over, and an id the type lists twice is offered once.
    for (const FieldDef& field : entry->fields)
        if (field.id != 0 && !showsViewFilterColumn(filter, field.id) &&
            std::find(fields.begin(), fields.end(), field.id) == fields.end())
            fields.push_back(field.id);
    return fields;
}

int Insert(ViewFilter& filter, int position, const std::vector<int>& fieldIds)
{
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    std::vector<int> inserted;
    for (const int id : fieldIds)
        if (entry != nullptr && entry->Field(id) != nullptr && !showsViewFilterColumn(filter, id) &&
            std::find(inserted.begin(), inserted.end(), id) == inserted.end())
            inserted.push_back(id);
    // A position of -1, as CurrentColumn gives when the cursor is on no column, means after the
    // last one.
    if (position < 0 || position > int(filter.columns.size()))
        position = int(filter.columns.size());
    // With one column inserted at 1, a condition on column 1 moves to 2 and one on column 0 stays.
    shiftViewFilterColumns(filter, position, int(inserted.size()));
    filter.columns.insert(filter.columns.begin() + position, inserted.begin(), inserted.end());
    return int(inserted.size());
}

bool Remove(ViewFilter& filter, int column)
{
    if (column < 0 || column >= int(filter.columns.size()))
        return false;
    // The sort key is found through the field id, so it must go while the column is still in the
    // list.
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    if (const FieldDef* field =
            entry != nullptr ? entry->Field(filter.columns[std::size_t(column)]) : nullptr)
        std::erase_if(filter.orders, [&](const ViewFilter::OrderBy& order) {
            return IsUserOrder(order) && order.name == OrderName(*field);
        });
    // Conditions on the column go before the shift; afterwards those of the next column would bear
    // its number and be erased in their place.
    std::erase_if(filter.cells, [&](const ViewFilter::ViewCell& cell) { return cell.column == column; });
    std::erase_if(filter.orConditions,
                  [&](const ViewFilter::OrCondition& condition) { return condition.column == column; });
    filter.columns.erase(filter.columns.begin() + column);
    // After column 1 is removed, a condition on column 2 refers to column 1.
    shiftViewFilterColumns(filter, column + 1, -1);
    return true;
}

} // namespace ViewFilterColumns
