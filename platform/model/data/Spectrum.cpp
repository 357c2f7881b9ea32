/*
 * Does arithmetic on a spectrum's raw points, takes spectra out of 3D data and applies the display
 * switches. The raw points are the source: whatever changes them ends with ReCalc, through which
 * the derived class renews the shown points. The loops index x by the positions of raw, so both
 * must keep the same length.
 */
#include "Spectrum.h"

#include "Chrom3D.h"

#include <algorithm>
#include <cmath>

// The display record is left out on purpose, as it belongs to the screen listing the original. A
// new data member must be added here by hand, or copies lose it.
Spectrum::Spectrum(const Spectrum& other)
    : retentionTime(other.retentionTime), timeOffset(other.timeOffset), sourceId(other.sourceId),
      description(other.description), name(other.name), libraryId(other.libraryId),
      libraryEntryId(other.libraryEntryId), x(other.x), raw(other.raw), y(other.y), switchA(other.switchA),
      switchB(other.switchB)
{
}

double Spectrum::RawAt(double at) const
{
    if (x.empty() || at < x.front() || at > x.back())
        return 0.0;
    const auto upper = std::lower_bound(x.begin(), x.end(), at);
    const std::size_t i = std::size_t(upper - x.begin());
    if (*upper == at || i == 0)
        return raw[i];
    // Between 200 and 210, position 204 gives f = 0.4, so four tenths of the step in raw is added
    // to the left point.
    const double f = (at - x[i - 1]) / (x[i] - x[i - 1]);
    return raw[i - 1] + f * (raw[i] - raw[i - 1]);
}

void Spectrum::Product(const Spectrum* reference, double factor)
{
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] *= factor * (reference != nullptr ? reference->RawAt(x[i]) : 1.0);
    ReCalc();
}

void Spectrum::Merge(const Spectrum* reference, double factor, double value)
{
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = raw[i] * factor + (reference != nullptr ? reference->RawAt(x[i]) * value : 0.0);
    ReCalc();
}

void Spectrum::Quotient(const Spectrum* reference, double factor)
{
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double divisor = reference != nullptr ? reference->RawAt(x[i]) : 1.0;
        raw[i] = divisor != 0.0 ? raw[i] * factor / divisor : 0.0;
    }
    ReCalc();
}

// The baseline comes off before the scaling: 2, 4, 6 become 0, 2, 4 and then 0, 0.5, 1. The other
// way round the maximum would end below 1. Points that are all 0 are not divided.
void Spectrum::applySwitches()
{
    if (y.empty())
        return;
    if (switchB != 0) {
        const double low = *std::min_element(y.begin(), y.end());
        for (double& v : y)
            v -= low;
    }
    if (switchA != 0) {
        double top = 0.0;
        for (double v : y)
            top = std::max(top, std::abs(v));
        if (top > 0.0)
            for (double& v : y)
                v /= top;
    }
}

bool Spectrum::readFrom(const Chrom3D& data, double dataTime, double offset)
{
    const std::size_t count = data.SpectrumCount();
    if (count == 0 || data.sampleInterval <= 0.0 || dataTime < data.startTime - data.sampleInterval / 2 ||
        dataTime > data.TimeLast() + data.sampleInterval / 2)
        return false;
    // With a start of 0 and an interval of 0.5, time 1.3 gives 2.6 and so spectrum 3. The half
    // interval allowed at either end could round to one past the last, hence the min below.
    const auto nearest = std::size_t(std::lround(std::max(0.0, (dataTime - data.startTime) / data.sampleInterval)));
    const std::size_t at = std::min(nearest, count - 1);
    const double* values = data.Spectrum(at);
    x.clear();
    raw.assign(values, values + data.wavelengthCount);
    for (int i = 0; i < data.wavelengthCount; ++i)
        x.push_back(data.wavelengthStart + data.wavelengthStep * i);
    // The time of the spectrum found, not the one asked for: 1.5 in that example, plus the offset.
    retentionTime = data.startTime + data.sampleInterval * double(at) + offset;
    timeOffset = offset;
    sourceId = data.id;
    description = data.channel;
    ReCalc();
    return true;
}
