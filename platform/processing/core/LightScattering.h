// Multi-angle light scattering of GPC slices. Each angle's detector signal s_θ becomes an excess
// Rayleigh ratio through the detector constant C and the angle's normalisation n_θ (1 at the reference
// angle), and the Zimm relation gives molar mass and radius of gyration slice by slice:
//
//   R_θ = C·n_θ·s_θ                                        [1/cm]
//   K*  = 4π²·n0²·(dn/dc)² / (λ0⁴·N_A)                     [mol·cm²/g²]
//   K*c/R_θ = 1/(M·P(θ)) + 2·A2·c,   1/P(θ) ≈ 1 + (16π²n0²/(3λ0²))·Rg²·sin²(θ/2)
//
// Zimm fits y = K*c/R_θ − 2·A2·c against sin²(θ/2): M = 1/intercept, Rg² = slope/intercept·3λ0²/(16π²n0²).
// Debye fits y = 1/(K*c/R_θ − 2·A2·c) = M·P(θ): M = intercept, Rg² = −slope/intercept·(same factor).
// One angle gives M with P taken as 1 and no radius. Calibration turns the known molar mass (and
// radius) of a narrow standard into C and the n_θ: Σ R_θ = K*·M·P(θ)·Σ c over the standard's slices.
#pragma once

#include "GpcSlices.h"

#include <span>
#include <vector>

namespace kw::proc {

struct LsOptics
{
    double wavelengthNm = 658.0;
    double solventIndex = 1.33; // n0
    double dndc = 0.0;          // mL/g
    double secondVirial = 0.0;  // A2, mol·mL/g²
};

struct LsChannel
{
    double angleDeg = 90.0;
    std::span<const double> values; // one per slice, aligned in time with the concentration
};

struct LsDetectorCalibration
{
    double constant = 0.0;              // C: Rayleigh ratio per signal unit at the reference angle, 1/cm
    std::vector<double> normalisations; // n_θ per channel, in the channels' order
};

enum class AngularFit : int
{
    Zimm,
    Debye,
};

struct LsSliceResult
{
    std::vector<double> molarMasses; // g/mol, NaN where the slice is too dilute
    std::vector<double> radii;       // Rg in nm, NaN with one angle or a slope of the wrong sign
};

class LightScattering
{
public:
    static constexpr double kDefaultMinimumFraction = 0.02;

    static double opticalConstant(const LsOptics& optics);
    // The channel whose angle is nearest 90°: the reference of the detector constant.
    static std::size_t referenceChannel(const std::vector<LsChannel>& channels);

    // slices must hold concentrations; standardRadiusNm 0 for an isotropic scatterer.
    static Status calibrate(const GpcSlices& slices, const std::vector<LsChannel>& channels,
                            const LsOptics& optics, double molarMass, double standardRadiusNm,
                            LsDetectorCalibration& out);
    static Status sliceMolarMasses(const GpcSlices& slices, const std::vector<LsChannel>& channels,
                                   const LsDetectorCalibration& calibration, const LsOptics& optics,
                                   AngularFit fit, double minimumFraction, LsSliceResult& out);
};

} // namespace kw::proc
