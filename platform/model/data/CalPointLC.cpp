/*
 * Builds the LC point's field table once, from stored members and flags followed by the figures
 * held in `computed`. CalPointGPC builds its own table, so a field added here does not reach the
 * GPC points.
 */
#include <model/data/CalPointLC.h>

const FieldDefs& CalPointLC::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31533, &CalPointLC::amount, "CALPOINT", "AMOUNT", "", 0, 4));
        d.Append(Field(31534, &CalPointLC::response, "CALPOINT", "RESPONSE", "", 0, 4));
        d.Append(Field(31535, &CalPointLC::resultId, "CALPOINT", "RESULT_ID", "", 0, 0));
        d.Append(ModelFields::Flag(kIncludedField, &CalPointLC::included, "CALPOINT", "INCLUDED", "Included"));
        d.Append(ModelFields::Flag(kManualField, &CalPointLC::manual, "CALPOINT", "MANUAL", "Manual"));
        ModelFields::AppendComputed(d, "CALPOINT", &CalPointLC::computed, kFields);
        return d;
    }();
    return defs;
}
