/*
 * Prepares a channel table's columns and lets its cells reach the records joined in a row. Both
 * the cell reader and the data check go through the field's RecordOf, so they agree on which
 * record a cell belongs to.
 */
#include "ChannelTableLayout.h"

#include <algorithm>
#include <views/TableInteractor.h>
#include <views/TableModel.h>

void ApplyChannelTableLayout(TableInteractor& table, DefTable* layout, const FieldDefs& fields,
                             std::initializer_list<int> first, int hidden)
{
    if (layout == nullptr)
        return;
    if (layout->WaitingForColumns()) {
        layout->SetColumns(fields);
        table.SetDefTable(*layout);
        int place = 0;
        // The place moves on only for a field that exists, so a missing one leaves no gap.
        for (int fieldId : first)
            if (fields.Find(fieldId) >= 0)
                table.MoveCol(fieldId, place++);
        for (const FieldDef& field : fields)
            if (std::find(first.begin(), first.end(), field.id) == first.end())
                table.ShowCol(field.id, (field.id > 24575 || field.id < 100) && field.id != hidden);
        *layout = table.GetDefTable();
    }
    table.SetDefTable(*layout);
}

void ReadJoinedCells(TableInteractor& table)
{
    // Holds the table by reference, so the table must outlive this reader.
    table.Model()->cellField = [&table](int row, int fieldId) -> TableModel::CellField {
        const FieldDef* field = table.GetFields().GetDef(fieldId);
        if (field == nullptr)
            return {};
        return {field, const_cast<void*>(field->RecordOf(table.GetRow(row)))};
    };
}

bool JoinedCellHasData(const TableInteractor& table, int fieldId, int row)
{
    const FieldDef* field = table.GetFields().GetDef(fieldId);
    return field != nullptr && field->RecordOf(table.GetRow(row)) != nullptr;
}
