#include "PatternSweep.h"

#include <algorithm>
#include <cmath>

namespace kw::proc {

namespace {

// A trace thinned to a coarser interval by averaging, which keeps the area and damps the noise.
struct Thinned
{
    double startTime = 0.0, interval = 0.0;
    std::vector<double> values;

    Thinned(const Trace& trace, double targetInterval)
    {
        const auto factor = std::max<std::size_t>(1, std::size_t(targetInterval / trace.interval));
        interval = trace.interval * double(factor);
        startTime = trace.startTime + 0.5 * double(factor - 1) * trace.interval;
        values.reserve(trace.size() / factor);
        for (std::size_t i = 0; i + factor <= trace.size(); i += factor) {
            double sum = 0.0;
            for (std::size_t k = 0; k < factor; ++k)
                sum += trace.values[i + k];
            values.push_back(sum / double(factor));
        }
    }
    Trace trace() const { return Trace{startTime, interval, values}; }
};

// The correlation coefficient of the chromatogram with the reference laid over it; NaN when they
// overlap over less than minPoints of the chromatogram's samples or either part is flat.
double correlation(const Trace& reference, const Trace& chrom, double shift, double scale, std::size_t minPoints)
{
    const double refStart = reference.startTime, refEnd = reference.endTime();
    const double tFirst = std::max(chrom.startTime, scale * refStart + shift);
    const double tLast = std::min(chrom.endTime(), scale * refEnd + shift);
    if (!(tLast > tFirst))
        return NAN;
    const auto first = std::size_t(std::ceil((tFirst - chrom.startTime) / chrom.interval));
    const auto last = std::min(chrom.size() - 1, std::size_t(std::floor((tLast - chrom.startTime) / chrom.interval)));
    if (last < first || last - first + 1 < minPoints)
        return NAN;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    const double step = chrom.interval / (scale * reference.interval);
    double pos = ((chrom.timeAt(double(first)) - shift) / scale - refStart) / reference.interval;
    const std::size_t refLast = reference.size() - 1;
    for (std::size_t i = first; i <= last; ++i, pos += step) {
        const double clamped = std::clamp(pos, 0.0, double(refLast));
        const auto k = std::min(std::size_t(clamped), refLast > 0 ? refLast - 1 : 0);
        const double f = clamped - double(k);
        const double x = refLast > 0 ? reference.values[k] + f * (reference.values[k + 1] - reference.values[k])
                                     : reference.values[0];
        const double y = chrom.values[i];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    const double n = double(last - first + 1);
    const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
    if (vx <= 0.0 || vy <= 0.0)
        return NAN;
    return (sxy - sx * sy / n) / std::sqrt(vx * vy);
}

// How many of the grid's best points are refined.
constexpr std::size_t kRefined = 6;

struct Candidate
{
    double shift = 0.0, scale = 1.0, r = -2.0;
};

// Pattern search from a start point, halving the steps until they fall below the tolerances.
Candidate refine(const Trace& reference, const Trace& chrom, Candidate best, double shiftStep, double scaleStep,
                 const SweepLimits& limits, std::size_t minPoints)
{
    while (shiftStep > 1e-4 || scaleStep > 1e-5) {
        bool moved = false;
        for (const auto& [ds, dk] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const double shift = best.shift + ds * shiftStep, scale = best.scale + dk * scaleStep;
            if (std::abs(shift) > limits.maxShift || std::abs(scale - 1.0) > limits.maxStretch)
                continue;
            const double r = correlation(reference, chrom, shift, scale, minPoints);
            if (r > best.r) {
                best = {shift, scale, r};
                moved = true;
            }
        }
        if (!moved) {
            shiftStep *= 0.5;
            scaleStep *= 0.5;
        }
    }
    return best;
}

} // namespace

Status calcSweep(const Trace& reference, const Trace& chrom, std::span<const double> markedTimes,
                 const SweepLimits& limits, SweepFit& out)
{
    if (reference.size() < 3 || chrom.size() < 3 || !(reference.interval > 0.0) || !(chrom.interval > 0.0) ||
        !(limits.maxShift >= 0.0) || !(limits.maxStretch >= 0.0) || limits.maxStretch >= 0.5 ||
        !(limits.minOverlap > 0.0 && limits.minOverlap <= 1.0))
        return Status::InvalidArgument;

    // The grid only has to land within reach of the best fit: a tenth of a minute in time (where thinned
    // peaks still overlap their neighbours' grid point), and stretch steps that move the run's far end by
    // no more than that. The refinement then works on a copy ten times finer.
    const double span = reference.endTime() - reference.startTime;
    const double coarseInterval = std::max(0.1, std::max(reference.interval, chrom.interval));
    const Thinned coarseRef(reference, coarseInterval), coarseChrom(chrom, coarseInterval);
    const Trace cRef = coarseRef.trace(), cChrom = coarseChrom.trace();
    const auto minPoints = [&](const Trace& c) {
        return std::max<std::size_t>(3, std::size_t(limits.minOverlap * span / c.interval));
    };

    const double shiftStep = cChrom.interval;
    const double scaleStep = std::max(1e-4, cChrom.interval / std::max(span, cChrom.interval));
    const int shifts = int(limits.maxShift / shiftStep), scales = int(limits.maxStretch / scaleStep);
    // The grid's best points, each refined: the best on the grid is not always the best after refinement
    // when the thinned runs blur neighbouring peaks together.
    std::vector<Candidate> grid;
    for (int k = -scales; k <= scales; ++k)
        for (int s = -shifts; s <= shifts; ++s) {
            const double scale = 1.0 + k * scaleStep, shift = s * shiftStep;
            const double r = correlation(cRef, cChrom, shift, scale, minPoints(cChrom));
            if (r >= -1.0)
                grid.push_back({shift, scale, r});
        }
    if (grid.empty())
        return Status::NoSignal;
    const auto kept = std::min<std::size_t>(grid.size(), kRefined);
    std::partial_sort(grid.begin(), grid.begin() + std::ptrdiff_t(kept), grid.end(),
                      [](const Candidate& a, const Candidate& b) { return a.r > b.r; });

    const Thinned fineRef(reference, coarseInterval / 10), fineChrom(chrom, coarseInterval / 10);
    Candidate best;
    for (std::size_t c = 0; c < kept; ++c) {
        const Candidate refined =
            refine(fineRef.trace(), fineChrom.trace(), grid[c], shiftStep, scaleStep, limits, minPoints(fineChrom.trace()));
        if (refined.r > best.r)
            best = refined;
    }

    out.shift = best.shift;
    out.scale = best.scale;
    out.correlation = best.r;
    out.times.clear();
    for (const double u : markedTimes)
        out.times.push_back(out.toChrom(u));
    return Status::Ok;
}

} // namespace kw::proc
