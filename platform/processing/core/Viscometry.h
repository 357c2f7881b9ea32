// Viscometry of GPC slices: the viscometer gives the specific viscosity eta_sp of the eluent at each
// slice, the concentration detector the concentration c. At GPC concentrations (1e-4 g/mL and below)
// the dilute limit holds, so each slice's intrinsic viscosity is
//
//   [η]_i = eta_sp_i / c_i                       [mL/g]
//   [η]_w = Σ eta_sp_i / Σ c_i                   (the sample's weight-average intrinsic viscosity)
//
// and the Mark-Houwink constants come from the weighted straight line log10 [η] = log10 k + alpha·log10 M
// over the slices, each weighted by its concentration. Slices whose concentration is below a fraction
// of the highest carry mostly noise and get no intrinsic viscosity (NaN).
#pragma once

#include "GpcCalibration.h"
#include "GpcSlices.h"

#include <span>
#include <vector>

namespace kw::proc {

class Viscometry
{
public:
    static constexpr double kDefaultMinimumFraction = 0.02;

    // slices must hold concentrations; specificViscosities one per slice.
    static Status intrinsicViscosities(const GpcSlices& slices, std::span<const double> specificViscosities,
                                       double minimumFraction, std::vector<double>& out);
    static Status sampleIntrinsicViscosity(const GpcSlices& slices,
                                           std::span<const double> specificViscosities, double& out);
    // Needs two slices with finite, positive [η] and molar mass at distinct masses.
    static Status fitMarkHouwink(std::span<const double> concentrations,
                                 std::span<const double> intrinsicViscosities,
                                 std::span<const double> molarMasses, MarkHouwink& out);
    // Universal calibration: M_i = (M·[η])(t_i) / [η]_i; NaN where [η]_i is.
    static Status universalMolarMasses(const GpcCalibration& calibration, std::span<const double> times,
                                       std::span<const double> intrinsicViscosities,
                                       std::vector<double>& out);
};

} // namespace kw::proc
