// One cell of a filter grid read as a condition on its field: an optional operator ("=", "<>", "<",
// "<=", ">", ">=", "LIKE", "NOT LIKE") and a value of the field's type; text with "*" or "%" and no
// operator matches as a pattern, "NULL" asks for an empty value. The value becomes a bound parameter,
// never statement text.
#pragma once

#include <base/data/FieldDef.h>
#include <model/data/ViewQuery.h>

namespace ViewCondition {

// 0, or FIELD_INVALID with `message` saying why the text is no condition on the field.
int Parse(const FieldDef& field, const CString& text, ViewPredicate& out, CString& message);

} // namespace ViewCondition
