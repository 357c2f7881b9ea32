/*
 * Shows an integer column through names by replacing two callbacks of the table's model: one
 * supplies the cell's field and record, the other says whether there is anything to show. The
 * callbacks hold this object and the view by address, so both must outlive their use by the model.
 */
#include "NamedValueColumn.h"

#include "ProjectBaseTableView.h"

#include <resources/Resources.h>

NamedValueColumn::NamedValueColumn(int fieldId, std::vector<Name> names)
    : m_fieldId(fieldId), m_names(std::move(names))
{
}

void NamedValueColumn::Install(ProjectBaseTableView& view)
{
    TableModel* model = view.Table().Model();
    model->cellField = [this, &view](int row, int fieldId) { return cell(view, row, fieldId); };
    model->hasData = [this, &view](int row, int fieldId) { return hasName(view, row, fieldId); };
}

CString NamedValueColumn::NameOf(int value) const
{
    for (const Name& name : m_names)
        if (name.value == value)
            return Resources::string(name.text);
    return CString();
}

TableModel::CellField NamedValueColumn::cell(ProjectBaseTableView& view, int row, int fieldId)
{
    const TableModel* model = view.Table().Model();
    const int col = fieldId == m_fieldId ? model->ColumnOf(fieldId) : -1;
    if (col < 0 || row < 0 || row >= view.Table().NumRows())
        return {};
    const FieldDef* stored = &model->Field(col);
    // The same number in the record, shown through the names.
    if (m_named.offset != stored->offset || m_named.enumDefs.empty()) {
        // The returned cell points at this member, so the definition is kept between calls and
        // rebuilt only when the column's offset differs or no names are in it yet.
        m_named = *stored;
        m_named.type = FieldTypeEnum;
        m_named.readOnly = true;
        m_named.enumDefs.clear();
        for (const Name& name : m_names)
            m_named.enumDefs.emplace_back(name.value, Resources::string(name.text));
    }
    return {&m_named, view.Table().GetRow(row)};
}

bool NamedValueColumn::hasName(ProjectBaseTableView& view, int row, int fieldId) const
{
    // Other columns always count as having data; only this one depends on its value having a name.
    if (fieldId != m_fieldId)
        return true;
    int value = 0;
    const void* record = view.Table().GetRow(row);
    return record != nullptr && view.GetRowInteger(record, value) && !NameOf(value).IsEmpty();
}
