// One cell of a filter grid read as a condition on its field: an optional operator ("=", "<>", "<",
// "<=", ">", ">=", "LIKE", "NOT LIKE") and a value of the field's type; text with "*" or "%" and no
// operator matches as a pattern, "NULL" or "IS NULL" asks for an empty value ("<> NULL", "IS NOT NULL"
// for any value), "IN (a, b, 'c, d')" for one of several values. A value of "?" is asked of the user
// when the filter runs. Every value becomes a bound parameter, never statement text.
#pragma once

#include <base/data/FieldDef.h>
#include <model/data/ViewQuery.h>

namespace ViewCondition {

// 0, or FIELD_INVALID with `message` saying why the text is no condition on the field.
int Parse(const FieldDef& field, const CString& text, ViewPredicate& out, CString& message);

// The cell's value is "?", with or without an operator.
bool AsksForValue(const CString& cell);
// The cell with the user's value in place of its "?", the operator kept.
CString WithValue(const CString& cell, const CString& value);

} // namespace ViewCondition
