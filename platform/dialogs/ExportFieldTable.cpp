/*
 * Shows a caller's vector of export fields as table rows and edits that vector in place. The rows
 * are pointers to its elements, so whatever adds, removes or moves elements must be followed by
 * Reload, which listChanged does before it tells the owner. Drops come in through DropTarget, are
 * turned into export fields by DropFields and end in InsertFields. Changing a cell leaves the
 * elements where they are and only reports the change.
 */
#include "ExportFieldTable.h"

#include "ExportFieldRules.h"

#include <QHeaderView>
#include <QTableView>
#include <base/data/FieldSum.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/ModelFields.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>
#include <views/RptFieldTree.h>

IMPLEMENT_DYNAMIC(ExportFieldTable, TableControl)

static_assert(ExportFieldTable::kNameColumn == IDS_EXPORT_FIELD_COLUMN);
// The header spells the column ids as plain numbers; these checks stop the build when they and the
// resource ids drift apart.
static_assert(ExportFieldTable::kFunctionColumn == IDS_EXPORT_FUNCTION_COLUMN);

namespace {

FieldDefs fieldListColumns()
{
    using ModelFields::Field;
    FieldDef name = Field(ExportFieldTable::kNameColumn, &ExportField::name, "", "", "Field", 12);
    name.readOnly = true;
    FieldDef function = Field(ExportFieldTable::kFunctionColumn, &ExportField::function, "", "", "Function");
    function.type = FieldTypeEnum;
    static const kw::res::StringId kNames[] = {
        IDS_EXPORT_FUNCTION_NONE,    IDS_EXPORT_FUNCTION_SUM,     IDS_EXPORT_FUNCTION_AVERAGE,
        IDS_EXPORT_FUNCTION_MINIMUM, IDS_EXPORT_FUNCTION_MAXIMUM, IDS_EXPORT_FUNCTION_COUNT,
        IDS_EXPORT_FUNCTION_SD,      IDS_EXPORT_FUNCTION_RSD,
    };
    // The value is also the index into kNames, so the texts must stay in the order of the FieldSum
    // values.
    for (int value = FieldSum::ValueItself; value <= FieldSum::RelativeStandardDeviation; ++value)
        function.enumDefs.emplace_back(value, Resources::string(kNames[value]));
    FieldDefs columns;
    columns.Append(name);
    columns.Append(function);
    return columns;
}

} // namespace

// Drags reach the table through this target: fields from a field tree are taken, anything else refused.
class ExportFieldTable::DropTarget : public COleDropTarget
{
public:
    explicit DropTarget(ExportFieldTable& table) : m_table(table) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override { return accepts(data); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override { return accepts(data); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override
    {
        // DropFields checks the list and the data again itself, so the drop does not lean on an
        // earlier accepts.
        return data != nullptr && m_table.DropFields(*data, point);
    }

private:
    DROPEFFECT accepts(COleDataObject* data) const
    {
        // Until SetFieldList has given a list there is nowhere to put a field, so even the right
        // format is refused.
        return m_table.m_fields != nullptr && data != nullptr &&
                       data->IsDataAvailable(RegisterClipboardFormat(RptFieldTree::kDragFormat))
                   ? DROPEFFECT_COPY
                   : DROPEFFECT_NONE;
    }

    ExportFieldTable& m_table;
};

ExportFieldTable::ExportFieldTable() = default;

// Defined here because the unique_ptr can only delete DropTarget where that class is complete.
ExportFieldTable::~ExportFieldTable() = default;

BOOL ExportFieldTable::ReclassTable(CWnd& parent, int id)
{
    return kw::ui::SubclassDlgItem(*this, UINT(id), parent) ? TRUE : FALSE;
}

int ExportFieldTable::OnCreate(LPCREATESTRUCT lpcs)
{
    if (TableControl::OnCreate(lpcs) == -1)
        return -1;
    Table().SetCols(fieldListColumns());
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_EDIT | TableInteractor::TBS_DELETE |
                      TableInteractor::TBS_MOVEROWS | TableInteractor::TBS_MULTISELECT);
    // The target is registered on the window, so this has to wait until the base has created it.
    m_dropTarget = std::make_unique<DropTarget>(*this);
    m_dropTarget->Register(this);
    return 0;
}

void ExportFieldTable::SetFieldList(std::vector<ExportField>* fields, std::function<void()> changed,
                                    std::function<void()> selection)
{
    m_fields = fields;
    m_changed = std::move(changed);
    m_selection = std::move(selection);
    // Runs the selection callback at once, but not `changed`: showing a list is no edit.
    Reload();
}

// Also needed after the vector has grown, since its elements may then lie elsewhere and the old
// row pointers dangle. Without a list the table is empty.
void ExportFieldTable::Reload()
{
    std::vector<void*> rows;
    if (m_fields != nullptr)
        for (ExportField& field : *m_fields)
            rows.push_back(&field);
    SetRows(std::move(rows));
    if (m_selection)
        m_selection();
}

void ExportFieldTable::listChanged()
{
    Reload();
    if (m_changed)
        m_changed();
}

void ExportFieldTable::InsertFields(int row, const std::vector<ExportField>& dropped)
{
    if (m_fields == nullptr || dropped.empty())
        return;
    // Worked out here as well as in InsertExportFields because the selection below needs the real
    // index: with five fields and row -1, two dropped fields become rows 5 and 6, and these are
    // selected.
    const int at = row < 0 || row > int(m_fields->size()) ? int(m_fields->size()) : row;
    InsertExportFields(*m_fields, at, dropped);
    listChanged();
    Table().ClearSelected(false);
    for (int i = 0; i < int(dropped.size()); ++i)
        Table().SelectRow(nullptr, at + i);
    Table().MakeRowVisible(at);
}

int ExportFieldTable::RemoveSelectedFields()
{
    return Table().DeleteSelRows();
}

// Does the removal itself rather than only permitting it. It does not rebuild the rows; that is
// left to listChanged, which OnModified calls.
bool ExportFieldTable::OkToDeleteRow(int row)
{
    // The rows go from the bottom up, so the fields of the rows still to go keep their places.
    if (m_fields == nullptr || row < 0 || row >= int(m_fields->size()))
        return false;
    m_fields->erase(m_fields->begin() + row);
    return true;
}

void ExportFieldTable::OnModified()
{
    listChanged();
}

// `to` is the index the field has afterwards: in A, B, C, D, moving row 0 to 2 first leaves B, C,
// D and then gives B, C, A, D. The last valid `to` is therefore the size less one, which after the
// erase means appending.
bool ExportFieldTable::RowDragged(int row, int to)
{
    if (m_fields == nullptr || row < 0 || row >= int(m_fields->size()) || to < 0 ||
        to >= int(m_fields->size()) || row == to)
        return false;
    // A copy, since the erase destroys the element.
    const ExportField moved = (*m_fields)[size_t(row)];
    m_fields->erase(m_fields->begin() + row);
    m_fields->insert(m_fields->begin() + to, moved);
    listChanged();
    Table().SelectRow(nullptr, to);
    return true;
}

void ExportFieldTable::CellChangedUpdate(int, int)
{
    // No Reload here: the number and order of the fields are unchanged, so the row pointers still
    // hold.
    if (m_changed)
        m_changed();
}

void ExportFieldTable::RowSelected(int)
{
    if (m_selection)
        m_selection();
}

void ExportFieldTable::RowDeselected(int)
{
    if (m_selection)
        m_selection();
}

int ExportFieldTable::RowAtPoint(CPoint point)
{
    QTableView* grid = Table().Grid();
    if (grid == nullptr || GetWidget() == nullptr)
        return -1;
    // rowAt counts from the top of the viewport, which leaves out the column headings, so the
    // control's point is converted first. Only the height matters: a point beside the cells still
    // finds its row.
    const QPoint inGrid = grid->viewport()->mapFrom(GetWidget(), QPoint(point.x, point.y));
    return grid->rowAt(inGrid.y());
}

bool ExportFieldTable::DropFields(const COleDataObject& data, CPoint point)
{
    std::vector<FieldSum> fields;
    if (m_fields == nullptr || !RptFieldTree::ReadDraggedFields(data, fields))
        return false;
    std::vector<ExportField> dropped;
    for (const FieldSum& field : fields)
        dropped.push_back({field.GetName(), field.type, field.function});
    // Below the last row RowAtPoint gives -1, which InsertFields takes as the end.
    InsertFields(RowAtPoint(point), dropped);
    return true;
}
