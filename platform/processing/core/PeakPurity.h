// Spectral purity of a peak in PDA data: how far each spectrum across the peak points away from the
// apex spectrum, against how far noise alone would turn it.
//
// The spectra just before the peak (as many as the peak spans, at least kMinNoiseSpectra) give the
// noise σ per wavelength, from successive differences so that a drifting baseline does not count as
// noise. For a peak of a cluster (peaks parted by drop lines) they end where the cluster starts, so
// that no neighbour's spectra count as noise:
//
//   σ² = Σ_k Σ_j (s_k+1,j − s_k,j)² / (2·(K − 1)·m)          (K noise spectra, m wavelengths)
//
// The baseline b_i runs straight from the spectrum at the start of the peak's cluster to the one at its
// end (each the mean of the bound's spectrum and the next one outward), as the baseline of the peak's area
// does, so that a drifting baseline does not turn the spectra. With x = s_i − b_i and a = s_apex − b_apex the
// contrast angle is
//
//   θ_i = acos(x·a / (|x|·|a|))                               (degrees)
//
// Noise of σ per wavelength turns a vector of length L by about atan(σ·√m / L), so two noisy spectra
// differ by the noise threshold
//
//   ν_i = √(atan(σ√m / |x|)² + atan(σ√m / |a|)²)
//
// whose spread over m wavelengths is about ν_i / √(2(m − 1)); the purity threshold lies three such
// spreads above it, τ_i = ν_i·(1 + 3 / √(2(m − 1))), and never below kMinThresholdDegrees, as data
// without noise would otherwise call the rounding of the arithmetic impure. The peak's angle and
// threshold are the means of θ_i and τ_i weighted by |x|², so the spectra that carry the peak count and
// its noisy edges hardly do; the peak is pure when its angle is below its threshold.
#pragma once

#include "Status.h"

#include <cstddef>
#include <span>
#include <vector>

namespace kw::proc {

// PDA data, spectrum-major: spectrum s, wavelength w at values[s · wavelengths + w].
struct SpectraSpan
{
    std::span<const double> values;
    std::size_t wavelengths = 0;
    double startTime = 0.0; // minutes, of spectrum 0
    double interval = 0.0;  // minutes between spectra
};

// A peak's bounds and apex (minutes) and those of its cluster, the peaks that touch it, parted by drop
// lines: the cluster's baseline is the peak's, and the noise is measured before the cluster. A lone peak
// is its own cluster.
struct PurityPeak
{
    double start = 0.0;
    double apex = 0.0;
    double end = 0.0;
    double clusterStart = 0.0;
    double clusterEnd = 0.0;
};

struct PuritySpectrum
{
    std::size_t index = 0; // in the data
    double time = 0.0;
    double angle = 0.0; // degrees; NaN for a spectrum without signal above the baseline
    double threshold = 0.0;
    double noiseThreshold = 0.0;
};

struct PeakPurityResult
{
    double angle = 0.0;
    double threshold = 0.0;
    double noise = 0.0;                  // σ per wavelength
    std::vector<PuritySpectrum> spectra; // one per spectrum from the peak's start to its end
    bool pure() const { return angle < threshold; }
};

class PeakPurity
{
public:
    static constexpr std::size_t kMinNoiseSpectra = 5;
    // Angles this small tell the same spectrum apart only by rounding.
    static constexpr double kMinThresholdDegrees = 1e-3;

    // Refuses data that are not whole spectra of at least two wavelengths, a non-positive interval or
    // times that are not finite or out of order (InvalidArgument), fewer than kMinNoiseSpectra spectra
    // before the peak's cluster (TooFewPoints) and an apex without signal above the baseline (NoSignal).
    static Status compute(const SpectraSpan& data, const PurityPeak& peak, PeakPurityResult& out);
};

} // namespace kw::proc
