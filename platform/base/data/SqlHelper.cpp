/*
 * Scans field definitions for one stored in the given table, stopping at the first match; an empty
 * list gives false.
 */
#include <algorithm>
#include <base/data/SqlHelper.h>

namespace SqlHelper {

bool HasSpecificFields(const FieldDefs& fields, const CString& table)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&table](const FieldDef& field) { return field.table.CompareNoCase(table) == 0; });
}

} // namespace SqlHelper
