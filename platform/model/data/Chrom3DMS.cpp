/*
 * Takes 2D traces out of mass scans and finds scans and masses in them. Extract does the work for
 * each kind of trace, steered by the definition's value and width; TotalIonDefinition and
 * BasePeakDefinition prepare definitions to be passed to it. ScanAt turns a time into a scan
 * index, the form in which BasePeakMass takes its range.
 */
#include <algorithm>
#include <cmath>
#include <model/data/Chrom3DMS.h>
#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(Chrom3DMS, Chrom3D)

int Chrom3DMS::Extract(const Chan2DDerived& definition, std::vector<double>& out) const
{
    out.clear();
    const std::size_t width = std::size_t(std::max(wavelengthCount, 0));
    const std::size_t scans = SpectrumCount();
    if (width == 0 || wavelengthStep <= 0.0)
        return MODEL_NOT_FOUND;
    if (definition.value == 0.0) {
        out.resize(scans);
        for (std::size_t s = 0; s < scans; ++s) {
            const double* spectrum = Spectrum(s);
            out[s] = *std::max_element(spectrum, spectrum + width);
        }
        return 0;
    }
    // The masses whose nominal value lies in the range; a single mass is the one nearest to it.
    const double half = std::max(definition.width, 0.0) / 2.0;
    // Each mass stands for half a step on either side. On an axis from 100 by 1, value 150 with
    // width 4 sums 148 to 152, and width 0 takes 150 alone. The small tolerance sends a tie such
    // as 150.5 to the lower mass.
    const double from = std::ceil((definition.value - half - wavelengthStart) / wavelengthStep - 0.5 - 1e-9);
    const double to = std::floor((definition.value + half - wavelengthStart) / wavelengthStep + 0.5 - 1e-9);
    // Checked while still floating point, because a negative index would not survive the
    // conversion to an unsigned one.
    if (from < 0.0 || to > double(width - 1) || from > to)
        return MODEL_NOT_FOUND;
    out.resize(scans);
    for (std::size_t s = 0; s < scans; ++s) {
        const double* spectrum = Spectrum(s);
        double sum = 0.0;
        for (auto m = std::size_t(from); m <= std::size_t(to); ++m)
            sum += spectrum[m];
        out[s] = sum;
    }
    return 0;
}

Chan2DDerived Chrom3DMS::TotalIonDefinition(const CString& name) const
{
    Chan2DDerived definition;
    definition.name = name;
    definition.firstChannel = channel;
    const double span = wavelengthStep * double(std::max(wavelengthCount - 1, 0));
    // Centre and full width: an axis from 100 to 500 gives value 300 and width 400.
    definition.value = wavelengthStart + span / 2.0;
    definition.width = span;
    return definition;
}

Chan2DDerived Chrom3DMS::BasePeakDefinition(const CString& name) const
{
    // Sets no mass: it relies on the default value being 0, which Extract reads as the base peak.
    Chan2DDerived definition;
    definition.name = name;
    definition.firstChannel = channel;
    return definition;
}

std::size_t Chrom3DMS::ScanAt(double minutes) const
{
    const std::size_t scans = SpectrumCount();
    if (scans == 0 || sampleInterval <= 0.0)
        return 0;
    // The offset is taken off first, so `minutes` is a time on the shifted axis.
    const double at = std::round((minutes - startTime - timeOffset) / sampleInterval);
    return std::size_t(std::clamp(at, 0.0, double(scans - 1)));
}

double Chrom3DMS::BasePeakMass(std::size_t first, std::size_t last) const
{
    const std::size_t width = std::size_t(std::max(wavelengthCount, 0));
    const std::size_t scans = SpectrumCount();
    if (width == 0 || scans == 0)
        return 0.0;
    last = std::min(last, scans - 1);
    // Limited to the clamped last scan, so at least one scan is always summed.
    first = std::min(first, last);
    std::vector<double> summed(width, 0.0);
    for (std::size_t s = first; s <= last; ++s) {
        const double* spectrum = Spectrum(s);
        for (std::size_t m = 0; m < width; ++m)
            summed[m] += spectrum[m];
    }
    // Among equal sums the lowest mass wins.
    const auto top = std::size_t(std::max_element(summed.begin(), summed.end()) - summed.begin());
    return wavelengthStart + wavelengthStep * double(top);
}
