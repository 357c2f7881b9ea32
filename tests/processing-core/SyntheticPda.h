// PDA runs made from analytic peaks: each compound elutes as a Gaussian in time and absorbs with a
// Gaussian band over the wavelengths, on a flat baseline with seeded Gaussian noise per value.
#pragma once

#include <cstdint>
#include <processing/core/PeakPurity.h>
#include <vector>

namespace kwtest {

struct PdaCompound
{
    double height = 1.0;    // absorbance at the apex and the band's centre
    double apexMin = 1.0;   // retention time
    double sigmaMin = 0.05; // peak width (σ) in time
    double bandNm = 254.0;  // centre of the absorption band
    double bandSigmaNm = 30.0;
};

struct SyntheticPda
{
    double startTime = 0.0;
    double interval = 1.0 / 120.0; // 2 Hz in minutes
    std::size_t spectra = 0;
    double firstNm = 200.0;
    double stepNm = 2.0;
    std::size_t wavelengths = 100;
    double noise = 0.0; // standard deviation per value
    std::uint64_t seed = 1;
    std::vector<PdaCompound> compounds;

    std::vector<double> values; // spectrum-major

    void generate();
    kw::proc::SpectraSpan span() const { return {values, wavelengths, startTime, interval}; }
};

} // namespace kwtest
