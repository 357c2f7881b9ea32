// What the flow bar lists for the pumps of a status: their flows in one panel, their pressures in the
// other, converted from psi to the pressure unit of the run preferences.
#pragma once

#include <model/data/acquisition/Flow.h>
#include <resources/ResourceIds.h>

namespace FlowRows {

struct Lists
{
    NamedValues flows;
    NamedValues pressures;
};

// The factor from psi to the unit (0 psi, 1 bar, 2 kPa; other values count as psi).
double PressureFactor(int unit);
// The pressure panel's caption in the unit.
kw::res::StringId PressureCaptionId(int unit);

// Per pump in order: its set fixed flows, then its further flows; its further pressures, then its
// fixed and second pressures when set.
Lists Build(const Flow& flow, int pressureUnit);

} // namespace FlowRows
