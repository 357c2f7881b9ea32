// The layout a channel table starts with when the user has none stored yet.
#pragma once

#include <initializer_list>

class DefTable;
class FieldDefs;
class TableInteractor;

// Gives a layout still waiting for columns the table's fields: `first` in that order at the front, then
// the rest, of which the system's own fields (ids below 100) and the fields above 24575 show and the
// others are hidden, as is `hidden` always. A stored layout keeps its order and visibility. Either way
// the table takes the layout.
void ApplyChannelTableLayout(TableInteractor& table, DefTable* layout, const FieldDefs& fields,
                             std::initializer_list<int> first, int hidden);

// The cells of a row that joins several records (FieldDef::rowMember) read and write the record that holds
// their field; a cell whose record the row lacks has no data (JoinedCellHasData).
void ReadJoinedCells(TableInteractor& table);
bool JoinedCellHasData(const TableInteractor& table, int fieldId, int row);
