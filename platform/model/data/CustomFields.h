// A project's custom fields: fields a laboratory adds to an object kind. The project's CUSTOMFIELD table
// describes them; a field's values live in its kind's table, in a column named after the field's id, so
// the same field name may sit in different columns in different projects. Ids come from the family's
// sequence, so no two projects' fields share one; a field's definition carries the negative of its id as
// field id, so that neither the model's own field ids nor the texts named by positive ids are taken for a
// custom field.
#pragma once

#include <QString>
#include <base/data/FieldDefs.h>
#include <set>

class SqlConnection;

namespace CustomFields {

// The kinds, as bits (the archive's custom-field mask uses the same ones).
enum Kind : int
{
    KindVial = 1,
    KindResult = 2,
    KindPeak = 4,
    KindSampleSet = 8,
};

inline constexpr int kKinds[] = {KindSampleSet, KindVial, KindResult, KindPeak};

// The table holding the kind's values; empty for a kind without one.
CString TableOf(int kind);

// Whether a project's field can fill a column: the same type, or text of either text type.
bool Fits(const FieldDef& column, const FieldDef& field);

// Adds a field of `type` (a FieldType) to the kind in the schema, with its value column; `out` describes
// it. SQL_ERR_CONSTRAINT when the kind has a field of that name; FIELD_INVALID for a kind, type or size
// that a field cannot have.
int Add(SqlConnection& connection, const QString& schema, int kind, const CString& name, int type, int width,
        int decimals, FieldDef& out);

// Removes the kind's field named `name` from the schema with its column of values, and writes the audit
// record of the removal (through the current context) in the same transaction. SQL_NO_DATA when there
// is no such field.
int Remove(SqlConnection& connection, const QString& schema, int kind, const CString& name);

// The kind's fields in the schema, in the order they were added.
int List(SqlConnection& connection, const QString& schema, int kind, FieldDefs& out);

// The kind's field named `name` in the schema; SQL_NO_DATA when there is none.
int Existing(SqlConnection& connection, const QString& schema, int kind, const CString& name, FieldDef& out);

// The field whose definition carries `fieldId`, in whichever project of the family holds it; SQL_NO_DATA
// when none does any longer.
int FindInFamily(SqlConnection& connection, int fieldId, FieldDef& out);

// The fields of every kind whose values live in one of `tables`, kind by kind.
int OfTables(SqlConnection& connection, const QString& schema, const std::set<CString>& tables,
             FieldDefs& out);

// Points each of `columns` that is a custom field of the kind at the column that holds the field of the
// same name and type in the schema (text of either text type); a column the schema lacks so gets an
// empty table, so that it reads as null.
int FixSqlColNames(SqlConnection& connection, const QString& schema, int kind, FieldDefs& columns);

// Brings `column` to the sizes that also hold `project`'s values, a field of the same name, type and table
// in another project: widths only grow, and a number keeps both its whole digits and its decimals as far
// as its 15 digits allow.
void Widen(FieldDef& column, const FieldDef& project);

} // namespace CustomFields
