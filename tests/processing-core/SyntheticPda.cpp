/*
 * Fills a spectrum-major matrix with noise and then adds each compound as the product of its
 * elution in time and its band over the wavelengths. The grid and the compounds must be set before
 * generate(), which starts values anew on each call.
 */
#include "SyntheticPda.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace kwtest {

namespace {
constexpr double kReachSigmas = 8.0; // beyond this a peak adds less than 1e-13 of its height
} // namespace

void SyntheticPda::generate()
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    values.assign(spectra * wavelengths, 0.0);
    if (noise > 0.0)
        for (double& v : values)
            v = noise * gauss(random);
    // The band keeps its shape along the peak, so it is computed once per compound and merely
    // scaled at each spectrum.
    std::vector<double> band(wavelengths);
    for (const PdaCompound& c : compounds) {
        for (std::size_t w = 0; w < wavelengths; ++w)
            band[w] = c.height *
                      std::exp(-0.5 * std::pow((firstNm + double(w) * stepNm - c.bandNm) / c.bandSigmaNm, 2));
        const double from =
            std::max(0.0, std::floor((c.apexMin - kReachSigmas * c.sigmaMin - startTime) / interval));
        const double to = std::min(double(spectra),
                                   std::ceil((c.apexMin + kReachSigmas * c.sigmaMin - startTime) / interval));
        // Does not run for a compound whose reach lies outside the run: `to` is then negative or
        // no greater than `from`.
        for (std::size_t s = std::size_t(from); double(s) < to; ++s) {
            const double t = startTime + double(s) * interval;
            const double elution = std::exp(-0.5 * std::pow((t - c.apexMin) / c.sigmaMin, 2));
            for (std::size_t w = 0; w < wavelengths; ++w)
                values[s * wavelengths + w] += elution * band[w];
        }
    }
}

} // namespace kwtest
