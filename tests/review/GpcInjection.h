// A GPC injection as the tests store it: system "GPC1" with channels such as RI, DP, IP, LS1 and LS2,
// acquired with instrument method "GPC inst" whose viscometer measures on DP and IP and whose
// light-scattering detector "MALS" has LS1 at 90.7 degrees and LS2 at no valid angle. The sample is a
// narrow polystyrene standard in THF, seen by the refractive-index detector and, as Rayleigh ratios, by
// LS1. Stores through the thread's current session.
#pragma once

#include <QtGlobal>
#include <initializer_list>
#include <processing/core/PolymerElution.h>

namespace gpcdata {

// A narrow polystyrene standard of 100,000 g/mol, 0.1 mg injected.
inline const kw::proc::PolymerSample kStandard{1.0e5, 0.05};
inline const kw::proc::PolymerElution kElution({9.0, -0.35, 0.0, 0.0}, 1.0);
inline const kw::proc::LsOptics kOptics{658.0, 1.407, 0.0, 0.0};
constexpr double kInjectedG = 1.0e-4;
constexpr double kVolumeUl = 100.0, kConcentrationMgMl = 1.0; // 0.1 mg
constexpr double kLsAngle = 90.7;

// The instrument method; `withLightScattering` false leaves the light-scattering detector out. 0 or the
// database's code; `id` the stored method's.
int StoreInstMeth(bool withLightScattering, quint32& id);
// One injection of the standard (an unknown, 1 mg/mL, 100 µL) in THF on GPC1 in the sample set, its
// channels acquired with the instrument method from `startMin` on for ten minutes; 0 or the database's code.
int StoreInjection(quint32 sampleSetId, quint32 instMethId, std::initializer_list<const char*> channels,
                   double startMin = 10.0);

} // namespace gpcdata
