/*
 * Extracts mass spectra and derives their shown intensities from the raw ones.
 */
#include "MSSpectrum.h"

#include <algorithm>

std::unique_ptr<MSSpectrum> MSSpectrum::Extract(const Chrom3D& data, double dataTime, double offset)
{
    auto spectrum = std::make_unique<MSSpectrum>();
    return spectrum->readFrom(data, dataTime, offset) ? std::move(spectrum) : nullptr;
}

void MSSpectrum::ReCalc()
{
    y = raw;
    if (threshold != kNoTime && threshold > 0.0 && !y.empty()) {
        // With a base peak of 2000 and a threshold of 5, counts below 100 become 0; 100 itself
        // stays.
        const double base = *std::max_element(y.begin(), y.end());
        for (double& v : y)
            if (v < base * threshold / 100.0)
                v = 0.0;
    }
    applySwitches();
}
