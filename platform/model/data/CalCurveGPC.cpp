/*
 * Builds the GPC curve's field table once, starting from the LC curve's definitions, so a field
 * added there shows up here too, followed by the GPC members and the computed coefficient.
 */
#include <model/data/CalCurveGPC.h>

const FieldDefs& CalCurveGPC::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d = CalCurveLC::GetFieldDefs();
        d.Append(Field(31632, &CalCurveGPC::v0, "CALCURVE", "V0", "", 0, 3));
        d.Append(Field(31634, &CalCurveGPC::vt, "CALCURVE", "VT", "", 0, 3));
        d.Append(Field(31638, &CalCurveGPC::k, "CALCURVE", "MH_K", "", 0, 6));
        d.Append(Field(31639, &CalCurveGPC::alpha, "CALCURVE", "MH_ALPHA", "", 0, 4));
        ModelFields::AppendComputed(d, "CALCURVE", &CalCurveGPC::gpc, kFields);
        return d;
    }();
    return defs;
}
