// Instrument types the editors treat apart.
#pragma once

#include <model/data/InstSetup.h>
#include <model/data/InstSetupEnabled.h>

namespace instrumentkind {

// A method may hold one light-scattering detector only.
inline constexpr int kLightScattering = 36;
// The GPC detectors' setups take part in every run of their method.
inline constexpr int kViscometer = 35;

// Whether the setup always takes part in runs: the GPC detectors cannot be enabled or disabled.
inline bool IsAlwaysEnabled(const InstSetup& setup)
{
    return setup.GetType() == kViscometer || setup.GetType() == kLightScattering;
}

// Whether the setup takes part in runs of its method.
inline bool TakesPart(const InstSetup& setup)
{
    return IsAlwaysEnabled(setup) || IsInstSetupEnabled(setup);
}

} // namespace instrumentkind
