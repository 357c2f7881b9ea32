// Where a table's rows come from: a record per row, fetched or made when the table first asks for it.
// The table keeps no copy; it formats the cells it shows through the columns' FieldDefs.
#pragma once

class TableModelSource
{
public:
    virtual ~TableModelSource() = default;
    virtual int RowCount() const = 0;
    // The record of row `index` (0 ≤ index < RowCount()); it stays valid while the source is set.
    virtual void* Row(int index) = 0;
};
