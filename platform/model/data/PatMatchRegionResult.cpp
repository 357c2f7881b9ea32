/*
 * Builds the field list of a pattern-match result on the first call and hands out that same list
 * afterwards.
 */
#include <model/data/PatMatchRegionResult.h>

const FieldDefs& PatMatchRegionResult::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31593, &PatMatchRegionResult::name, "PATMATCH", "REGION", "", 30, 0));
        d.Append(Field(31594, &PatMatchRegionResult::time, "PATMATCH", "START_TIME", "", 0, 3));
        d.Append(Field(31595, &PatMatchRegionResult::second, "PATMATCH", "END_TIME", "", 0, 3));
        // The value array is sized from kFields, so a new entry there needs no change here.
        ModelFields::AppendComputed(d, "PATMATCH", &PatMatchRegionResult::computed, kFields);
        return d;
    }();
    return defs;
}
