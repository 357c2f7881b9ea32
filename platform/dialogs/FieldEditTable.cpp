/*
 * Turns one record on its side: each visible field definition becomes a row instead of a column.
 * Init copies the definitions and names, makes the two columns and hooks valueCell into the model.
 * From then on the model asks valueCell which definition and record stand behind a cell, so values
 * come from the record and are not copied here.
 */
#include "FieldEditTable.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/msbar_ids.h>

static_assert(FieldEditTable::kNameFieldId == IDS_FIELD_TABLE_NAME);
static_assert(FieldEditTable::kValueFieldId == IDS_FIELD_TABLE_VALUE);

IMPLEMENT_DYNAMIC(FieldEditTable, TableControl)

BOOL FieldEditTable::ReclassTable(CWnd& parent, int id)
{
    return kw::ui::SubclassDlgItem(*this, UINT(id), parent) ? TRUE : FALSE;
}

void FieldEditTable::Init(void* record, const FieldDefs& fields)
{
    m_record = record;
    m_recordFields.clear();
    m_names.clear();
    int nameWidth = 0;
    int valueWidth = 0;
    // Hidden fields are left out of both lists, so a row number indexes m_recordFields and
    // m_names, not `fields`: with the second of three fields hidden, row 1 is the third.
    for (const FieldDef& field : fields) {
        if (field.hidden)
            continue;
        m_recordFields.Append(field);
        m_names.push_back(field.GetName());
        nameWidth = std::max(nameWidth, int(m_names.back().GetLength()));
        valueWidth = std::max(valueWidth, field.width);
    }
    // The value column's own field only sizes the column: every cell of it is its row's field.
    FieldCString name(kNameFieldId, nameWidth);
    name.readOnly = true;
    FieldCString value(kValueFieldId, valueWidth);
    FieldDefs cols;
    cols.Append(name);
    cols.Append(value);
    Table().SetCols(cols);
    if (TableModel* model = Table().Model())
        model->cellField = [this](int row, int fieldId) { return valueCell(row, fieldId); };
    std::vector<void*> rows;
    // The rows point into m_names, so this must wait until the names are complete: a later
    // push_back could move them.
    for (CString& rowName : m_names)
        rows.push_back(&rowName);
    SetRows(std::move(rows));
    // Names are known now and never change: their column fits the widest whole.
    if (QTableView* grid = Table().Grid())
        grid->resizeColumnToContents(Table().Model()->ColumnOf(kNameFieldId));
}

TableModel::CellField FieldEditTable::valueCell(int row, int fieldId) const
{
    // An empty answer leaves the cell to its column's own field, which for the name column reads
    // the row's CString.
    if (fieldId != kValueFieldId || row < 0 || row >= int(m_recordFields.size()) || m_record == nullptr)
        return {};
    return {&m_recordFields[size_t(row)], m_record};
}

void FieldEditTable::InvalidateValues()
{
    if (TableModel* model = Table().Model())
        model->InvalidateColumn(model->ColumnOf(kValueFieldId));
}

CSize FieldEditTable::CalcTblSize()
{
    const QTableView* grid = Table().Grid();
    if (grid == nullptr)
        return CSize(0, 0);
    const int frame = 2 * grid->frameWidth();
    const QHeaderView* cols = grid->horizontalHeader();
    const QHeaderView* rows = grid->verticalHeader();
    // A header's length is the sum of its sections, including those scrolled out of view. The
    // other header adds its thickness only when shown, and the frame counts on both sides.
    const int width = cols->length() + (rows->isVisible() ? rows->width() : 0) + frame;
    const int height = rows->length() + (cols->isVisible() ? cols->height() : 0) + frame;
    return CSize(width, height);
}

void FieldEditTable::UseFaceColour()
{
    QTableView* grid = Table().Grid();
    if (grid == nullptr)
        return;
    QPalette palette = grid->palette();
    // Base is the colour behind the cells. The palette is a copy, so it has to be set again to
    // take effect.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    grid->setPalette(palette);
}
