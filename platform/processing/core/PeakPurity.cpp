#include "PeakPurity.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace kw::proc {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

struct Window
{
    std::size_t first = 0; // spectra
    std::size_t last = 0;  // inclusive
    std::size_t apex = 0;
};

std::size_t spectrumAt(const SpectraSpan& data, std::size_t count, double time)
{
    const double index = std::round((time - data.startTime) / data.interval);
    return std::size_t(std::clamp(index, 0.0, double(count - 1)));
}

bool validData(const SpectraSpan& data)
{
    return data.wavelengths >= 2 && !data.values.empty() && data.values.size() % data.wavelengths == 0 &&
           std::isfinite(data.startTime) && std::isfinite(data.interval) && data.interval > 0.0;
}

// The baseline spectrum (mean) and σ of the noise spectra [first, first + count).
double baselineAndNoise(const SpectraSpan& data, std::size_t first, std::size_t count,
                        std::vector<double>& baseline)
{
    const std::size_t m = data.wavelengths;
    baseline.assign(m, 0.0);
    double squares = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        const double* s = data.values.data() + (first + k) * m;
        for (std::size_t j = 0; j < m; ++j) {
            baseline[j] += s[j];
            if (k > 0) {
                const double d = s[j] - s[j - m];
                squares += d * d;
            }
        }
    }
    for (double& b : baseline)
        b /= double(count);
    return std::sqrt(squares / (2.0 * double(count - 1) * double(m)));
}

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
    const std::size_t noiseCount =
        std::min(w.first, std::max(PeakPurity::kMinNoiseSpectra, w.last - w.first + 1));
    if (noiseCount < PeakPurity::kMinNoiseSpectra)
        return Status::TooFewPoints;
    std::vector<double> baseline;
    out.noise = baselineAndNoise(data, w.first - noiseCount, noiseCount, baseline);
    std::vector<double> apex(m);
    const double* apexSpectrum = data.values.data() + w.apex * m;
    for (std::size_t j = 0; j < m; ++j)
        apex[j] = apexSpectrum[j] - baseline[j];
    double apexDot = 0.0;
    double apexNorm2 = 0.0;
    project(apexSpectrum, baseline, apex, apexDot, apexNorm2);
    if (!(apexNorm2 > 0.0) || !std::isfinite(apexNorm2))
        return Status::NoSignal;

    const double noiseLength = out.noise * std::sqrt(double(m));
    const double apexNoiseAngle = std::atan(noiseLength / std::sqrt(apexNorm2));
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
        project(data.values.data() + i * m, baseline, apex, dot, norm2);
        if (norm2 > 0.0) {
            const double cosine = std::clamp(dot / std::sqrt(norm2 * apexNorm2), -1.0, 1.0);
            const double noiseAngle = std::atan(noiseLength / std::sqrt(norm2));
            p.angle = std::acos(cosine) * kDegreesPerRadian;
            p.noiseThreshold = std::hypot(noiseAngle, apexNoiseAngle) * kDegreesPerRadian;
            p.threshold = p.noiseThreshold * spread;
            weights += norm2;
            angles += norm2 * p.angle;
            thresholds += norm2 * p.threshold;
        } else {
            p.angle = p.threshold = p.noiseThreshold = std::nan("");
        }
        out.spectra.push_back(p);
    }
    out.angle = angles / weights;
    out.threshold = thresholds / weights;
    return Status::Ok;
}

} // namespace

Status PeakPurity::compute(const SpectraSpan& data, double startTime, double apexTime, double endTime,
                           PeakPurityResult& out)
{
    out = PeakPurityResult();
    if (!validData(data) || !std::isfinite(startTime) || !std::isfinite(apexTime) ||
        !std::isfinite(endTime) || endTime < startTime)
        return Status::InvalidArgument;
    const std::size_t count = data.values.size() / data.wavelengths;
    Window w;
    w.first = spectrumAt(data, count, startTime);
    w.last = spectrumAt(data, count, endTime);
    w.apex = std::clamp(spectrumAt(data, count, apexTime), w.first, w.last);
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
