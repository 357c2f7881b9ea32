/*
 * Keeps the dependent values of a GPC calibration point in step with the field just typed.
 * DeriveFromEdit switches on the field id, and the volume helper overwrites the point in place. A
 * missing input shows as the unset sentinel, so the sentinel is tested before a value enters a
 * formula.
 */
#include "CalibGpcPoint.h"

#include <base/data/FieldDef.h>
#include <model/data/CalPointGPC.h>

#include <cmath>

namespace {

bool gpcValueSet(double value)
{
    return value != FieldDef::kUnsetDouble;
}

// M·[η] from the viscosity or from K·M^alpha, whichever the point holds; the log only of a volume above 0.
void deriveHydrodynamicVolume(CalPoint& point, bool fromViscosity, bool fromMarkHouwink)
{
    const double m = point.amount;
    // Negated so that a NaN mass is refused along with zero and negative ones.
    if (!(m > 0.0))
        return;
    // [η] = K·M^alpha, so M·[η] = K·M^(alpha+1): K 0.01, alpha 0.7 and M 100000 give 10^6.5, and a
    // log of 6.5.
    if (fromMarkHouwink)
        point.hv = point.k * std::pow(m, point.alpha + 1.0);
    else if (fromViscosity)
        point.hv = point.viscosity * m;
    else
        return;
    if (point.hv > 0.0)
        point.logHv = std::log10(point.hv);
}

} // namespace

namespace calibgpc {

void DeriveFromEdit(CalPoint& point, int fieldId, double flowRate)
{
    const bool markHouwink = gpcValueSet(point.k) && gpcValueSet(point.alpha);
    switch (fieldId) {
    case CalPointGPC::kMolarMassField:
        if (!(point.amount > 0.0))
            return;
        point.logM = std::log10(point.amount);
        // Each source counts only while the other is unset, so the two flags are never both true.
        deriveHydrodynamicVolume(
            point, !gpcValueSet(point.k) && !gpcValueSet(point.alpha) && gpcValueSet(point.viscosity),
            markHouwink && !gpcValueSet(point.viscosity));
        return;
    case CalPointGPC::kRetentionVolumeField:
        // 10 mL at 0.5 mL/min gives 20 minutes; the flow test also keeps a zero out of the
        // division.
        if (gpcValueSet(point.retentionVolume) && flowRate > 0.0)
            point.response = point.retentionVolume / flowRate;
        return;
    case CalPointGPC::kViscosityField:
        point.k = FieldDef::kUnsetDouble;
        point.alpha = FieldDef::kUnsetDouble;
        deriveHydrodynamicVolume(point, gpcValueSet(point.viscosity), false);
        return;
    case CalPointGPC::kKField:
    case CalPointGPC::kAlphaField:
        point.viscosity = FieldDef::kUnsetDouble;
        // Needs both constants: with only K typed so far, the volume waits for alpha.
        deriveHydrodynamicVolume(point, false, markHouwink);
        return;
    default:
        return;
    }
}

bool EditMakesManual(int fieldId)
{
    return fieldId != CalPointLC::kIncludedField && fieldId != CalPointGPC::kViscosityIncludedField;
}

// A volume of 5000000 over M 100000 gives 50 mL/g.
double IntrinsicViscosity(const CalPoint& point)
{
    if (gpcValueSet(point.viscosity) && point.viscosity > 0.0)
        return point.viscosity;
    if (gpcValueSet(point.hv) && point.hv > 0.0 && point.amount > 0.0)
        return point.hv / point.amount;
    return 0.0;
}

} // namespace calibgpc
