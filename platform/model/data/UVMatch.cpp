/*
 * Builds the match table's field definitions once, from two text members and the kFields list tied
 * to the computed values.
 */
#include <model/data/UVMatch.h>

const FieldDefs& UVMatch::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31574, &UVMatch::library, "UVMATCH", "LIBRARY", "", 30, 0));
        d.Append(Field(31575, &UVMatch::name, "UVMATCH", "SPECTRUM", "", 30, 0));
        ModelFields::AppendComputed(d, "UVMATCH", &UVMatch::computed, kFields);
        return d;
    }();
    return defs;
}
