/*
 * Describes a hit's columns for the match table: the two text fields first, then the computed ones
 * in the order of kFields.
 */
#include <model/data/MSMatch.h>

const FieldDefs& MSMatch::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31584, &MSMatch::library, "MSMATCH", "LIBRARY", "", 30, 0));
        d.Append(Field(31585, &MSMatch::compound, "MSMATCH", "COMPOUND", "", 30, 0));
        ModelFields::AppendComputed(d, "MSMATCH", &MSMatch::computed, kFields);
        return d;
    }();
    return defs;
}
