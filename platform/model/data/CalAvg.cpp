/*
 * Builds the field table once, on the first call, entirely from computed columns.
 */
#include <model/data/CalAvg.h>

const FieldDefs& CalAvg::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        ModelFields::AppendComputed(d, "CALAVG", &CalAvg::computed, kFields);
        return d;
    }();
    return defs;
}
