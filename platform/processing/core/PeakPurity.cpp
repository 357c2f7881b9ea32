/*
 * Decides whether the spectra across a peak point the same way as its apex spectrum. compute
 * validates the input, turns the five times into the spectrum indices of a Window and hands over
 * to measure. That takes the noise from the spectra before the cluster, lays the baseline, forms
 * the apex vector and only then compares each spectrum of the peak with it, because the thresholds
 * need both the noise and the apex length. The helpers index the values without bounds checks, so
 * they rely on compute having validated the data and clamped the indices.
 */
#include "PeakPurity.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace kw::proc {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Each end of the baseline is the mean of the bound's spectrum and this many beyond it, so that its noise
// adds less to the spectra's.
constexpr std::size_t kBoundSpectra = 1;

// The indices satisfy clusterFirst <= first <= apex <= last <= clusterLast, because compute rounds
// ordered times and clamps the apex. The unsigned subtractions in measure and PeakBaseline depend
// on this order.
struct Window
{
    std::size_t first = 0; // spectra
    std::size_t last = 0;  // inclusive
    std::size_t apex = 0;
    std::size_t clusterFirst = 0; // the noise spectra end before it; the baseline starts there
    std::size_t clusterLast = 0;
};

std::size_t spectrumAt(const SpectraSpan& data, std::size_t count, double time)
{
    // Picks the nearest spectrum: with startTime 0 and interval 0.5, time 1.3 gives 2.6 and so
    // index 3. Times outside the data land on the first or last spectrum. The clamp must come
    // before the cast, as converting a negative or too large double to size_t is undefined.
    const double index = std::round((time - data.startTime) / data.interval);
    return std::size_t(std::clamp(index, 0.0, double(count - 1)));
}

bool validData(const SpectraSpan& data)
{
    // Testing wavelengths first also keeps the modulo from dividing by zero. At least two are
    // needed because measure divides by m - 1.
    return data.wavelengths >= 2 && !data.values.empty() && data.values.size() % data.wavelengths == 0 &&
           std::isfinite(data.startTime) && std::isfinite(data.interval) && data.interval > 0.0;
}

// σ of the noise spectra [first, first + count), from successive differences.
double noiseOf(const SpectraSpan& data, std::size_t first, std::size_t count)
{
    const std::size_t m = data.wavelengths;
    double squares = 0.0;
    for (std::size_t k = first + 1; k < first + count; ++k) {
        const double* s = data.values.data() + k * m;
        for (std::size_t j = 0; j < m; ++j) {
            // s[j - m] is the same wavelength one spectrum earlier, which is why k starts at first
            // + 1.
            const double d = s[j] - s[j - m];
            squares += d * d;
        }
    }
    // The difference of two independent readings has twice the variance of one, hence the 2. If
    // all readings alternate between 0 and 1, every d² is 1 and σ is √0.5, about 0.71. The count
    // must be at least 2, which measure ensures.
    return std::sqrt(squares / (2.0 * double(count - 1) * double(m)));
}

// The mean of the bound's spectrum and the kBoundSpectra beyond it, away from the peak (before a start,
// after an end), that the data hold: the signal falls that way, so the mean stays below the peak's.
std::vector<double> boundSpectrum(const SpectraSpan& data, std::size_t at, bool isEnd)
{
    const std::size_t m = data.wavelengths;
    const std::size_t count = data.values.size() / m;
    // A start at 10 averages spectra 9 and 10, an end at 20 averages 20 and 21. At the edge of the
    // data only the bound itself is left, and the test on at keeps the unsigned subtraction from
    // wrapping.
    const std::size_t from = isEnd ? at : (at >= kBoundSpectra ? at - kBoundSpectra : 0);
    const std::size_t to = isEnd ? std::min(count - 1, at + kBoundSpectra) : at;
    std::vector<double> mean(m, 0.0);
    for (std::size_t k = from; k <= to; ++k)
        for (std::size_t j = 0; j < m; ++j)
            mean[j] += data.values[k * m + j];
    for (double& v : mean)
        v /= double(to - from + 1);
    return mean;
}

// The peak's baseline: a straight line of spectra from its start to its end, as its area's baseline.
struct PeakBaseline
{
    std::vector<double> start;
    std::vector<double> end;
    std::size_t first = 0;
    std::size_t last = 0;

    void at(std::size_t spectrum, std::vector<double>& out) const
    {
        // For a cluster from 10 to 20, spectrum 15 gives f = 0.5. A cluster of a single spectrum
        // takes the start spectrum instead of dividing by zero.
        const double f = last > first ? double(spectrum - first) / double(last - first) : 0.0;
        out.resize(start.size());
        for (std::size_t j = 0; j < start.size(); ++j)
            out[j] = start[j] + f * (end[j] - start[j]);
    }
};

// x·a and |x|² of x = spectrum − baseline.
void project(const double* spectrum, const std::vector<double>& baseline, const std::vector<double>& apex,
             double& dot, double& norm2)
{
    dot = 0.0;
    norm2 = 0.0;
    for (std::size_t j = 0; j < baseline.size(); ++j) {
        const double x = spectrum[j] - baseline[j];
        dot += x * apex[j];
        norm2 += x * x;
    }
}

Status measure(const SpectraSpan& data, const Window& w, PeakPurityResult& out)
{
    const std::size_t m = data.wavelengths;
    // Takes as many spectra as the peak spans, at least the minimum, but no more than exist before
    // the cluster. A peak of 30 spectra whose cluster starts at 12 uses 12; a cluster starting at
    // 4 is refused.
    const std::size_t noiseCount =
        std::min(w.clusterFirst, std::max(PeakPurity::kMinNoiseSpectra, w.last - w.first + 1));
    if (noiseCount < PeakPurity::kMinNoiseSpectra)
        return Status::TooFewPoints;
    out.noise = noiseOf(data, w.clusterFirst - noiseCount, noiseCount);
    const PeakBaseline baseline{boundSpectrum(data, w.clusterFirst, false),
                                boundSpectrum(data, w.clusterLast, true), w.clusterFirst, w.clusterLast};
    std::vector<double> base;
    baseline.at(w.apex, base);
    std::vector<double> apex(m);
    const double* apexSpectrum = data.values.data() + w.apex * m;
    for (std::size_t j = 0; j < m; ++j)
        apex[j] = apexSpectrum[j] - base[j];
    double apexDot = 0.0;
    double apexNorm2 = 0.0;
    // Projecting the apex on itself goes through the same arithmetic as the other spectra; only
    // its squared length is used afterwards.
    project(apexSpectrum, base, apex, apexDot, apexNorm2);
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(apexNorm2 > 0.0) || !std::isfinite(apexNorm2))
        return Status::NoSignal;

    const double noiseLength = out.noise * std::sqrt(double(m));
    const double apexNoiseAngle = std::atan(noiseLength / std::sqrt(apexNorm2));
    // With 19 wavelengths the root is 6, so the threshold lies at 1.5 times the noise threshold;
    // fewer wavelengths widen the margin.
    const double spread = 1.0 + 3.0 / std::sqrt(2.0 * double(m - 1));
    double weights = 0.0;
    double angles = 0.0;
    double thresholds = 0.0;
    out.spectra.clear();
    out.spectra.reserve(w.last - w.first + 1);
    for (std::size_t i = w.first; i <= w.last; ++i) {
        PuritySpectrum p;
        p.index = i;
        p.time = data.startTime + double(i) * data.interval;
        double dot = 0.0;
        double norm2 = 0.0;
        baseline.at(i, base);
        project(data.values.data() + i * m, base, apex, dot, norm2);
        if (norm2 > 0.0) {
            // Rounding can push the cosine of nearly parallel vectors just past 1, where acos
            // would return NaN.
            const double cosine = std::clamp(dot / std::sqrt(norm2 * apexNorm2), -1.0, 1.0);
            const double noiseAngle = std::atan(noiseLength / std::sqrt(norm2));
            p.angle = std::acos(cosine) * kDegreesPerRadian;
            p.noiseThreshold = std::hypot(noiseAngle, apexNoiseAngle) * kDegreesPerRadian;
            p.threshold = std::max(p.noiseThreshold * spread, PeakPurity::kMinThresholdDegrees);
            weights += norm2;
            angles += norm2 * p.angle;
            thresholds += norm2 * p.threshold;
        } else {
            // The spectrum keeps its entry, so that out.spectra stays one per index, but adds
            // nothing to the weighted sums, which a NaN would spoil.
            p.angle = p.threshold = p.noiseThreshold = std::nan("");
        }
        out.spectra.push_back(p);
    }
    // weights is above zero here, because the apex lies within first to last and its norm2 has
    // passed the test above. As an example of the weighting, 1° at norm2 100 and 30° at norm2 1
    // give 130 / 101, about 1.3°.
    out.angle = angles / weights;
    out.threshold = thresholds / weights;
    return Status::Ok;
}

} // namespace

Status PeakPurity::compute(const SpectraSpan& data, const PurityPeak& peak, PeakPurityResult& out)
{
    // Resetting first means that a refusal leaves no results of an earlier call; the default
    // result is not pure, as 0 < 0 is false.
    out = PeakPurityResult();
    const double times[] = {peak.clusterStart, peak.start, peak.apex, peak.end, peak.clusterEnd};
    if (!validData(data) ||
        !std::all_of(std::begin(times), std::end(times), [](double t) { return std::isfinite(t); }) ||
        !(peak.clusterStart <= peak.start && peak.start <= peak.end && peak.end <= peak.clusterEnd))
        return Status::InvalidArgument;
    const std::size_t count = data.values.size() / data.wavelengths;
    Window w;
    w.first = spectrumAt(data, count, peak.start);
    w.last = spectrumAt(data, count, peak.end);
    // The apex is not part of the order test above, so one outside the peak is moved to the nearer
    // bound.
    w.apex = std::clamp(spectrumAt(data, count, peak.apex), w.first, w.last);
    w.clusterFirst = spectrumAt(data, count, peak.clusterStart);
    w.clusterLast = spectrumAt(data, count, peak.clusterEnd);
    try {
        const Status s = measure(data, w, out);
        if (s != Status::Ok)
            out = PeakPurityResult();
        return s;
    } catch (const std::bad_alloc&) {
        out = PeakPurityResult();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
