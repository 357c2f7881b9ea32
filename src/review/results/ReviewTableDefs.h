// The review's table layouts by the names it keeps them under, bound to their fields for a table.
#pragma once

class DefTable;
class FieldDefs;
class ReviewDoc;
class TableInteractor;

namespace reviewtables {

// The layout kept under `name`, given its fields when it had none yet; null when the review keeps no
// such layout. `fields` receives the fields the layout is bound to (null when the review does not know
// them).
DefTable* Find(ReviewDoc& doc, const char* name, const FieldDefs** fields = nullptr);
// The table shows the layout kept under `name` with its fields; false when there is no such layout. Rows
// that join several records (FieldDef::rowMember) are read from the record that holds each field.
bool Bind(TableInteractor& table, ReviewDoc& doc, const char* name);
// Whether the row holds the record of the field: the owner's answer for a table of joined rows.
bool JoinedCellHasData(TableInteractor& table, int fieldId, int row);

} // namespace reviewtables
