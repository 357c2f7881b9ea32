/*
 * Takes one spectrum out of 3D data and derives the displayed y from raw, which ReCalc leaves
 * alone so that repeated calls do not smooth twice.
 */
#include "UVSpectrum.h"

#include "SpectrumFilter.h"

#include <algorithm>

namespace {

// The order of the fitted polynomial: a quadratic smooths, higher derivatives need a quartic.
int orderFor(int derivative)
{
    return derivative <= 1 ? 2 : 4;
}

} // namespace

std::unique_ptr<UVSpectrum> UVSpectrum::Extract(const Chrom3D& data, double dataTime, double offset)
{
    auto spectrum = std::make_unique<UVSpectrum>();
    return spectrum->readFrom(data, dataTime, offset) ? std::move(spectrum) : nullptr;
}

void UVSpectrum::ReCalc()
{
    // The axis is taken as evenly spaced; a lone point has no spacing, so 1.0 stands in.
    const double step = x.size() > 1 ? x[1] - x[0] : 1.0;
    if (filterKind == kBoxcar && width > 0) {
        y = spectrumfilter::Boxcar(raw, width);
        // Boxcar only averages, so the derivative needs a second pass.
        if (derivative > 0)
            y = spectrumfilter::SavitzkyGolay(y, std::max(width, kMinWidth), orderFor(derivative), derivative, step);
    } else if (width > 0 || derivative > 0) {
        y = spectrumfilter::SavitzkyGolay(raw, std::max(width, kMinWidth), orderFor(derivative), derivative, step);
    } else {
        y = raw;
    }
    applySwitches();
}
