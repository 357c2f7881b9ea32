// The molar-mass distribution of a polymer from its GPC slices: each slice's weight (its concentration
// height) paired with the molar mass eluting at that slice. With w_i the weight fraction of slice i:
//
//   Mn = 1 / Σ(w_i / M_i)      Mw = Σ w_i·M_i      Mz = Σ w_i·M_i² / Σ w_i·M_i
//   Mz+1 = Σ w_i·M_i³ / Σ w_i·M_i²      polydispersity = Mw / Mn
//   Mp = the molar mass of the highest slice
//
// The differential distribution is dW/dlog10M: a slice's weight fraction over the width in log10 M it
// covers (half the span to its two neighbours), so that it integrates to one over log10 M whatever the
// calibration's slope. The cumulative distribution is the weight fraction at or below each molar mass.
// Slices with no positive weight or no finite molar mass take no part.
#pragma once

#include "Status.h"

#include <span>
#include <vector>

namespace kw::proc {

struct MolarMassAverages
{
    double mn = 0.0, mw = 0.0, mz = 0.0, mz1 = 0.0, mp = 0.0;
    double polydispersity = 0.0;
};

struct DistributionPoint
{
    double log10M = 0.0;
    double differential = 0.0; // dW/dlog10M
    double cumulative = 0.0;   // weight fraction at or below this molar mass
};

struct MolarMassDistribution
{
    MolarMassAverages averages;
    std::vector<DistributionPoint> points; // ascending molar mass

    // weights and molarMasses are slice by slice, in elution order.
    static Status compute(std::span<const double> weights, std::span<const double> molarMasses,
                          MolarMassDistribution& out);
};

} // namespace kw::proc
