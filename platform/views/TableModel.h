// The rows and visible columns of a table as Qt's item views see them. Nothing is copied or formatted
// ahead: a cell's text is made from its record when the view paints it, so a table of a hundred thousand
// rows opens as fast as one of ten. Sorting reorders an index, never the caller's rows.
#pragma once

#include <QAbstractTableModel>
#include <base/data/FieldDefs.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ColDefs;
class TableModelSource;

class TableModel : public QAbstractTableModel
{
public:
    explicit TableModel(QObject* parent = nullptr);
    ~TableModel() override;

    // The visible columns of `layout`, each described by its field in `fields` (copied, with the layout's
    // decimals applied).
    void SetColumns(const FieldDefs& fields, const ColDefs& layout);
    // Rows from a pointer array the caller keeps, or from a source; both replace the current rows.
    void SetRows(std::vector<void*> rows);
    void SetSource(TableModelSource* source);
    void RemoveRows(int first, int count);
    void InsertRow(int at, void* record);

    // Sorts by the field `fieldId` (0 restores the given order); stable, unset values first.
    void Sort(int fieldId, bool ascending);
    int SortField() const { return m_sortField; }
    bool SortAscending() const { return m_sortAscending; }

    int RowCount() const { return int(m_order.size()); }
    int ColCount() const { return int(m_fields.size()); }
    void* Row(int row) const;
    const FieldDef& Field(int col) const { return m_fields[size_t(col)]; }
    int FieldId(int col) const { return m_fields[size_t(col)].id; }
    int ColumnOf(int fieldId) const;
    CString CellText(int row, int col) const;
    void InvalidateRow(int row);
    // Repaints one column of every row (after a value shown in each row changed).
    void InvalidateColumn(int col);

    // A cell whose row keeps its value in a field of its own, as when one record's fields are listed a
    // row each: the field that formats, parses and edits the cell, and the record that holds its value.
    struct CellField
    {
        const FieldDef* field = nullptr;
        void* record = nullptr;
    };
    // Asked for each cell; an answer without a field leaves the column's field on the row's record.
    std::function<CellField(int row, int fieldId)> cellField;
    // The field and record behind a cell: the hook's answer, else the column's field and the row's
    // record (no record for a row or column out of range).
    CellField FieldAt(int row, int col) const;

    // Asked while painting: a cell whose value is at fault shows in red.
    std::function<bool(int row, int fieldId)> isFaulted;
    // Asked while painting: a highlighted cell and a row's own background (0x00BBGGRR, or 0xFF000000 for
    // the grid's).
    std::function<bool(int row, int fieldId)> isHighlighted;
    std::function<std::uint32_t(int row)> rowColour;
    // Asked for each cell's text: a cell without data shows empty (and opens an empty editor).
    std::function<bool(int row, int fieldId)> hasData;
    // Asked for a row's heading: the number it shows (row + 1 without this).
    std::function<int(int row)> rowNumber;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant background(int row, int fieldId) const;
    void* sourceRow(int index) const;
    int sourceCount() const;
    void resetOrder();

    FieldDefs m_allFields; // sorting may go by a hidden column
    FieldDefs m_fields;    // the visible columns in order
    std::vector<CString> m_headings;
    std::vector<void*> m_rows;
    TableModelSource* m_source = nullptr;
    std::vector<int> m_order; // display row -> index of the given rows
    int m_sortField = 0;
    bool m_sortAscending = true;
};
