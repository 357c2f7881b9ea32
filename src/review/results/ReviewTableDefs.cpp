/*
 * Connects a table to one of the document's layouts. Find picks the layout by name from the
 * preference records, Bind hands it and its fields to the table, and both the model callback and
 * JoinedCellHasData resolve a cell to the record behind its field.
 */
#include "ReviewTableDefs.h"

#include <cstring>
#include <review/ReviewDoc.h>
#include <review/ReviewPrefRecords.h>
#include <views/DefTable.h>
#include <views/TableInteractor.h>
#include <views/TableModel.h>

namespace reviewtables {

DefTable* Find(ReviewDoc& doc, const char* name, const FieldDefs** fields)
{
    for (const reviewprefs::TableRecord& record : reviewprefs::TableRecords()) {
        if (std::strcmp(record.name, name) != 0 || record.member == nullptr)
            continue;
        DefTable* def = (doc.*(record.member)).get();
        const FieldDefs* bound = record.rows != nullptr ? record.rows(doc) : nullptr;
        // Only a layout still waiting gets columns, so one that already has them is not
        // overwritten.
        if (def != nullptr && bound != nullptr && def->WaitingForColumns())
            def->SetColumns(*bound);
        // Written only when a record matches, so the caller must initialise its pointer, as Bind
        // does.
        if (fields != nullptr)
            *fields = bound;
        return def;
    }
    return nullptr;
}

bool Bind(TableInteractor& table, ReviewDoc& doc, const char* name)
{
    const FieldDefs* fields = nullptr;
    DefTable* def = Find(doc, name, &fields);
    if (def == nullptr)
        return false;
    if (fields != nullptr)
        table.SetCols(*fields);
    table.SetDefTable(*def);
    table.OnChangeTblProps(0, 0);
    // The callback holds the table by reference and must not be called after the table is gone. It
    // looks the field up anew for each cell; an unknown field id yields a null field and a null
    // record.
    if (TableModel* model = table.Model())
        model->cellField = [&table](int row, int fieldId) -> TableModel::CellField {
            const FieldDef* field = table.GetFields().GetDef(fieldId);
            return {field,
                    field != nullptr ? const_cast<void*>(field->RecordOf(table.GetRow(row))) : nullptr};
        };
    return true;
}

bool JoinedCellHasData(TableInteractor& table, int fieldId, int row)
{
    const FieldDef* field = table.GetFields().GetDef(fieldId);
    return field != nullptr && field->RecordOf(table.GetRow(row)) != nullptr;
}

} // namespace reviewtables
