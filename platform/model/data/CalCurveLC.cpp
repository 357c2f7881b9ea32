/*
 * Builds the curve's field table once, on the first call. Stored members are bound directly, while
 * the fit's figures come from `computed`, which kFields both describes and sizes. CalCurveGPC
 * extends this table.
 */
#include <model/data/CalCurveLC.h>

const FieldDefs& CalCurveLC::GetFieldDefs()
{
    using ModelFields::Field;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(31470, &CalCurveLC::name, "CALCURVE", "NAME", "", 30, 0));
        d.Append(Field(31514, &CalCurveLC::id, "CALCURVE", "ID", "", 0, 0));
        d.Append(Field(31471, &CalCurveLC::fitType, "CALCURVE", "FIT_TYPE", "", 0, 0));
        d.Append(Field(31512, &CalCurveLC::retentionTime, "CALCURVE", "RT", "", 0, 3));
        ModelFields::AppendComputed(d, "CALCURVE", &CalCurveLC::computed, kFields);
        return d;
    }();
    return defs;
}
