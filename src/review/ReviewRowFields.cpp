/*
 * Copies field definitions from one row list into another, skipping excluded ids and ids already
 * held.
 */
#include "ReviewRowFields.h"

namespace reviewrows {

void AppendRowFields(FieldDefs& out, const FieldDefs& fields, std::initializer_list<int> without)
{
    for (const FieldDef& field : fields)
        if (std::find(without.begin(), without.end(), field.id) == without.end() && out.Find(field.id) < 0)
            out.Append(field);
}

} // namespace reviewrows
