/*
 * Maps the grid's rows and columns to records and fields for Qt's views. A display row passes
 * through m_order to an index into m_rows or the source, so inserting, removing and sorting must
 * keep m_order holding each given index exactly once. Painting enters through data, which finds a
 * cell's field and record with FieldAt and formats the text on the spot. SetRows and SetSource
 * rebuild the order through resetOrder, which applies a remembered sort to the new rows. The hooks
 * are optional and tested before they are called.
 */
#include "TableModel.h"

#include <QBrush>
#include <algorithm>
#include <framework/core/Exceptions.h>
#include <numeric>
#include <views/ColDefs.h>
#include <views/TableModelSource.h>

namespace {

constexpr std::uint32_t kGridColour = 0xFF000000;
// Marked cells: a grey that black text stays readable on and that no pair colour resembles.
const QColor kHighlightColour(0xD0, 0xD0, 0xD0);

} // namespace

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

TableModel::~TableModel() = default;

void TableModel::SetColumns(const FieldDefs& fields, const ColDefs& layout)
{
    beginResetModel();
    m_allFields = fields;
    m_fields.clear();
    m_headings.clear();
    for (const ColDef& col : layout) {
        const FieldDef* def = fields.GetDef(col.fieldId);
        if (!col.visible || def == nullptr)
            continue;
        // A copy, so the layout's decimals affect only what is shown; sorting compares by the
        // untouched field in m_allFields.
        FieldDef shown = *def;
        if (col.HasOwnDecimals())
            shown.decimals = col.decimals;
        // Field and heading are pushed together because one column number indexes both vectors.
        m_fields.push_back(std::move(shown));
        m_headings.push_back(col.Heading(*def));
    }
    endResetModel();
}

void TableModel::SetRows(std::vector<void*> rows)
{
    beginResetModel();
    m_source = nullptr;
    m_rows = std::move(rows);
    resetOrder();
    endResetModel();
}

// The source's row count is read once here, to size m_order, and RowCount() answers from that. A
// source that gains or loses rows has to be set again. Null leaves the table empty, as m_rows is
// cleared too.
void TableModel::SetSource(TableModelSource* source)
{
    beginResetModel();
    m_rows.clear();
    m_source = source;
    resetOrder();
    endResetModel();
}

void TableModel::resetOrder()
{
    m_order.resize(size_t(sourceCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortField != 0)
        Sort(m_sortField, m_sortAscending);
}

int TableModel::sourceCount() const
{
    return m_source != nullptr ? m_source->RowCount() : int(m_rows.size());
}

// Takes an index already mapped through m_order and does not check it; Row checks display rows
// before coming here.
void* TableModel::sourceRow(int index) const
{
    return m_source != nullptr ? m_source->Row(index) : m_rows[size_t(index)];
}

// Removes display rows, whose records may lie scattered in m_rows, then renumbers what is left.
// With m_order {2, 0, 1}, removing display row 1 drops record 0; newIndex becomes {-1, 0, 1}, and
// the remaining {2, 1} turns into {1, 0}. Rows of a source cannot be removed here, and a range
// reaching past the end is ignored as a whole.
void TableModel::RemoveRows(int first, int count)
{
    if (m_source != nullptr || first < 0 || count <= 0 || first + count > RowCount())
        return;
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    std::vector<char> gone(m_rows.size(), 0);
    for (int r = first; r < first + count; ++r)
        gone[size_t(m_order[size_t(r)])] = 1;
    std::vector<void*> kept;
    std::vector<int> newIndex(m_rows.size(), -1);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!gone[i]) {
            newIndex[i] = int(kept.size());
            kept.push_back(m_rows[i]);
        }
    }
    m_order.erase(m_order.begin() + first, m_order.begin() + first + count);
    for (int& index : m_order)
        index = newIndex[size_t(index)];
    m_rows = std::move(kept);
    endRemoveRows();
}

void TableModel::InsertRow(int at, void* record)
{
    if (m_source != nullptr)
        return;
    at = std::clamp(at, 0, RowCount());
    beginInsertRows(QModelIndex(), at, at);
    // The record goes to the end of m_rows so that the indexes already in m_order stay valid; only
    // m_order places it at `at`. The next Sort may move it, and sorting by field 0 puts it last.
    m_rows.push_back(record);
    m_order.insert(m_order.begin() + at, int(m_rows.size()) - 1);
    endInsertRows();
}

void TableModel::Sort(int fieldId, bool ascending)
{
    const FieldDef* def = m_allFields.GetDef(fieldId);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortField = fieldId;
    m_sortAscending = ascending;
    if (fieldId == 0 || def == nullptr) {
        std::iota(m_order.begin(), m_order.end(), 0);
        // An unknown field falls back to the given order and is forgotten, so resetOrder does not
        // try it again.
        m_sortField = def == nullptr ? 0 : fieldId;
    } else {
        // Records are compared once per pair; fetching them first keeps a source's lookups out of
        // the n·log n comparisons.
        std::vector<void*> records(m_order.size());
        // Fetched by given index, not by display row, because the comparison below looks records
        // up with the values held in m_order.
        for (size_t i = 0; i < records.size(); ++i)
            records[i] = sourceRow(int(i));
        // Starting from the given order makes equal records follow it, whatever sort was in force
        // before.
        std::iota(m_order.begin(), m_order.end(), 0);
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            // Both directions use a strict test, as stable_sort requires, so equal records keep
            // the given order when descending too.
            const int c = def->Compare(records[size_t(a)], records[size_t(b)]);
            return ascending ? c < 0 : c > 0;
        });
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void* TableModel::Row(int row) const
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    return sourceRow(m_order[size_t(row)]);
}

int TableModel::ColumnOf(int fieldId) const
{
    int index = -1;
    return m_fields.Find(fieldId, &index) >= 0 ? index : -1;
}

// Field and record come back either both set or both null, so a caller needs to test only one of
// them.
TableModel::CellField TableModel::FieldAt(int row, int col) const
{
    void* record = Row(row);
    if (record == nullptr || col < 0 || col >= ColCount())
        return {};
    if (cellField) {
        const CellField own = cellField(row, FieldId(col));
        if (own.field != nullptr && own.record != nullptr)
            return own;
    }
    return {&m_fields[size_t(col)], record};
}

CString TableModel::CellText(int row, int col) const
{
    const CellField cell = FieldAt(row, col);
    CString text;
    if (cell.record != nullptr && (!hasData || hasData(row, FieldId(col))))
        cell.field->Get(cell.record, text);
    return text;
}

void TableModel::InvalidateRow(int row)
{
    // Without columns there is no last cell to name, so nothing is emitted.
    if (row >= 0 && row < RowCount() && ColCount() > 0)
        emit dataChanged(index(row, 0), index(row, ColCount() - 1));
}

void TableModel::InvalidateColumn(int col)
{
    if (col >= 0 && col < ColCount() && RowCount() > 0)
        emit dataChanged(index(0, col), index(RowCount() - 1, col));
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : RowCount();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount();
}

static bool isNumeric(int type)
{
    return type == FieldTypeInt || type == FieldTypeShort || type == FieldTypeId || type == FieldTypeDouble;
}

QVariant TableModel::background(int row, int fieldId) const
{
    // The highlight wins over the row's own colour.
    if (isHighlighted && isHighlighted(row, fieldId))
        return QBrush(kHighlightColour);
    const std::uint32_t colour = rowColour ? rowColour(row) : kGridColour;
    // The top byte is set, so this value cannot be mistaken for a 0x00BBGGRR colour. The empty
    // answer lets the view paint its usual background.
    if (colour == kGridColour)
        return {};
    // Red is the lowest byte: 0x00C0E0FF gives red 0xFF, green 0xE0 and blue 0xC0.
    return QBrush(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index.row(), index.column()).toQString();
    case Qt::TextAlignmentRole: {
        const CellField cell = FieldAt(index.row(), index.column());
        // A row without a record has no cell field, so the column's own field decides the
        // alignment.
        const int type = cell.field != nullptr ? cell.field->type : Field(index.column()).type;
        return isNumeric(type) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole:
        if (isFaulted && isFaulted(index.row(), FieldId(index.column())))
            return QBrush(Qt::red);
        return {};
    case Qt::BackgroundRole:
        return background(index.row(), FieldId(index.column()));
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return rowNumber ? rowNumber(section) : section + 1;
    if (section < 0 || section >= ColCount())
        return {};
    return m_headings[size_t(section)].toQString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    // Cells are not flagged editable, so Qt's view opens no editor of its own; TableInteractor
    // runs the editing.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
