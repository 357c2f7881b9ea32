// Channels a GPC method set derives from acquired ones, on the first source's time grid. Every source
// is first moved onto the concentration detector's time axis: the detectors sit in series, so a source
// that sees the polymer `offset` minutes after the concentration detector is read at t + offset.
//
//   none (light scattering; viscometer with one source used as is):  d(t) = s1(t + offset1)
//   kind 2, one viscometer source scaled to specific viscosity:      d(t) = f2 · s1(t + offset1)
//   kind 5, four-capillary bridge, s1 the differential pressure DP
//           and s2 the inlet pressure IP:                             d(t) = 4·f1·DP / (f2·IP − 2·f1·DP)
//
// Kind 5 is the bridge's exact relation between the pressures and the specific viscosity; a point whose
// denominator is not positive (a bridge out of range) gives NaN.
#pragma once

#include "Status.h"
#include "Trace.h"

#include <vector>

namespace kw::proc {

enum class CombinationKind : int
{
    None = 0,
    Scaled = 2,
    Bridge = 5,
};

struct DerivedChannelParams
{
    CombinationKind kind = CombinationKind::None;
    double firstFactor = 1.0;
    double secondFactor = 1.0;
    double firstOffset = 0.0;  // minutes
    double secondOffset = 0.0; // minutes
};

// second is needed for kind 5 only.
Status deriveChannel(const Trace& first, const Trace* second, const DerivedChannelParams& params,
                     std::vector<double>& out);

} // namespace kw::proc
