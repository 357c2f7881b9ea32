/*
 * Builds the GPC point's field table once, showing the molar mass from `amount` and the retention
 * time from `response`. It starts empty instead of from the LC point's table, because those two
 * members need other field numbers here. kFields is this struct's own and hides the LC one, so the
 * LC deviation and weight do not appear.
 */
#include <model/data/CalPointGPC.h>

const FieldDefs& CalPointGPC::GetFieldDefs()
{
    using ModelFields::Field;
    using P = CalPointGPC;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(kMolarMassField, &P::amount, "CALPOINT", "AMOUNT", "", 0, 0));
        d.Append(Field(kLogMField, &P::logM, "CALPOINT", "LOG_M", "", 0, 4));
        d.Append(Field(kRetentionTimeField, &P::response, "CALPOINT", "RESPONSE", "", 0, 3));
        d.Append(Field(kRetentionVolumeField, &P::retentionVolume, "CALPOINT", "RV", "", 0, 3));
        d.Append(Field(kViscosityField, &P::viscosity, "CALPOINT", "IV", "", 0, 4));
        d.Append(Field(kKField, &P::k, "CALPOINT", "MH_K", "", 0, 6));
        d.Append(Field(kAlphaField, &P::alpha, "CALPOINT", "MH_ALPHA", "", 0, 4));
        d.Append(Field(kHvField, &P::hv, "CALPOINT", "HV", "", 0, 0));
        d.Append(Field(kLogHvField, &P::logHv, "CALPOINT", "LOG_HV", "", 0, 4));
        d.Append(Field(31535, &P::resultId, "CALPOINT", "RESULT_ID", "", 0, 0));
        d.Append(ModelFields::Flag(kIncludedField, &P::included, "CALPOINT", "INCLUDED", "Included"));
        // Kept apart from the included flag, so a point can be in one fit and out of the other.
        d.Append(ModelFields::Flag(kViscosityIncludedField, &P::viscosityIncluded, "CALPOINT",
                                   "VISC_INCLUDED", "Viscosity Law Included"));
        d.Append(ModelFields::Flag(kManualField, &P::manual, "CALPOINT", "MANUAL", "Manual"));
        ModelFields::AppendComputed(d, "CALPOINT", &P::gpc, kFields);
        return d;
    }();
    return defs;
}
