/*
 * Finds the small extra shift and the height scaling that best lay a swept reference over a
 * chromatogram, and builds the curves and figures that show the match. Init checks the region,
 * stores both runs and the region's sample range, and has fit use the whole region as inner
 * window; CalcInner calls fit again for a narrower window on the same stored state, so it depends
 * on an Init before it. The sample range bounds the curves, while the inner window decides the
 * shift, the scaling and the residual. fit writes its results only once nothing can make it return
 * 1 any more.
 */
#include "AlignmentTool.h"

#include "GpcSlices.h"

#include <algorithm>
#include <cmath>

namespace kw::proc {

namespace {

constexpr std::size_t kMinSamples = 5;

// Returns 0 when either series is flat, which avoids a division by zero and lets a sloped match
// win. For x = 1, 2, 3 and y = 2, 4, 6 the centred sums are 2, 8 and 4, giving 4 / sqrt(16) = 1. y
// must hold at least as many values as x.
double pearson(std::span<const double> x, std::span<const double> y)
{
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
        sxy += x[i] * y[i];
    }
    const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
    return vx > 0.0 && vy > 0.0 ? (sxy - sx * sy / n) / std::sqrt(vx * vy) : 0.0;
}

} // namespace

int AlignmentTool::Init(const Trace& reference, const Trace& chrom, double regionStart, double regionEnd,
                        const SweepFit& sweep)
{
    // Cleared ahead of the checks, so each early return leaves HasAlignment() false.
    m_values[0] = kNone;
    m_innerStart = m_innerEnd = kNone;
    if (reference.size() < 2 || chrom.size() < kMinSamples || !(regionEnd > regionStart) || !(sweep.scale > 0.0))
        return 1;
    // Rounded inward so that only samples inside the region count: with a start of 0, an interval
    // of 0.5 and a region from 1.2 to 4.0, the range is samples 3 to 8.
    const double first = std::ceil((std::max(regionStart, chrom.startTime) - chrom.startTime) / chrom.interval);
    const double last = std::floor((std::min(regionEnd, chrom.endTime()) - chrom.startTime) / chrom.interval);
    // Tested as doubles before the conversion to an unsigned index, because last is negative when
    // the region ends before the run starts.
    if (!(last >= first + double(kMinSamples - 1)))
        return 1;
    // The region must lie on the reference once swept, or the curves would be made up of held ends.
    if (sweep.toReference(chrom.timeAt(first)) > reference.endTime() ||
        sweep.toReference(chrom.timeAt(last)) < reference.startTime)
        return 1;
    m_reference = reference;
    m_chrom = chrom;
    m_first = std::size_t(first);
    m_last = std::size_t(last);
    if (fit(chrom.timeAt(first), chrom.timeAt(last), sweep) != 0)
        return 1;
    return 0;
}

int AlignmentTool::CalcInner(double innerStart, double innerEnd, const SweepFit& sweep)
{
    // The 1e-9 lets a window that starts or ends exactly on a region sample pass despite rounding.
    if (m_chrom.size() == 0 || !(innerEnd > innerStart) || innerStart < m_chrom.timeAt(double(m_first)) - 1e-9 ||
        innerEnd > m_chrom.timeAt(double(m_last)) + 1e-9)
        return 1;
    return fit(innerStart, innerEnd, sweep);
}

int AlignmentTool::fit(double innerStart, double innerEnd, const SweepFit& sweep)
{
    // A positive extra moves the reference to later times: what the sweep puts at t appears at t +
    // extra.
    const auto swept = [&](double t, double extra) { return interpolate(m_reference, sweep.toReference(t - extra)); };

    std::vector<double> chromInner, refInner;
    for (std::size_t i = m_first; i <= m_last; ++i) {
        const double t = m_chrom.timeAt(double(i));
        if (t >= innerStart - 1e-9 && t <= innerEnd + 1e-9)
            chromInner.push_back(m_chrom.values[i]);
    }
    if (chromInner.size() < kMinSamples)
        return 1;
    // Index of the first sample collected above, with the same tolerance, so that refInner[k] and
    // chromInner[k] belong to the same time.
    const auto innerFirst = std::size_t(std::ceil((innerStart - 1e-9 - m_chrom.startTime) / m_chrom.interval));
    // Each call overwrites refInner, which afterwards holds the reference at the shift scored
    // last.
    const auto score = [&](double extra) {
        refInner.resize(chromInner.size());
        for (std::size_t k = 0; k < chromInner.size(); ++k)
            refInner[k] = swept(m_chrom.timeAt(double(innerFirst + k)), extra);
        return pearson(refInner, chromInner);
    };

    // The further shift: a coarse scan over a quarter of the window either way, then the samples around
    // the best step, then the vertex of the parabola through the best sample and its neighbours.
    const double dt = m_chrom.interval;
    // A window 1000 intervals long gives a reach of 250 and a coarse step of 5, so 101 coarse
    // scores. Both are at least 1, as a coarse step of 0 would never end the loop.
    const auto reach = std::max<long>(1, long(0.25 * (innerEnd - innerStart) / dt));
    const long coarse = std::max<long>(1, reach / 50);
    long bestStep = 0;
    double best = score(0.0);
    const double before = best;
    for (long s = -reach; s <= reach; s += coarse)
        if (const double r = score(double(s) * dt); r > best) {
            best = r;
            bestStep = s;
        }
    for (long s = bestStep - coarse; s <= bestStep + coarse; ++s)
        if (const double r = score(double(s) * dt); r > best) {
            best = r;
            bestStep = s;
        }
    double extra = double(bestStep) * dt;
    const double left = score(extra - dt), right = score(extra + dt);
    // With scores 0.90, 0.98 and 0.94 the curvature is -0.12 and the vertex lies a sixth of a
    // sample to the right. Without a downward curvature there is no maximum to refine, and the
    // whole step stands.
    if (const double curvature = left - 2.0 * best + right; curvature < 0.0)
        extra += std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5) * dt;
    // Has to be the last score before the sums below, which read the refInner it leaves behind.
    const double after = score(extra);

    // The height factor and offset by least squares in the inner window.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = 0; k < chromInner.size(); ++k) {
        sx += refInner[k];
        sy += chromInner[k];
        sxx += refInner[k] * refInner[k];
        sxy += refInner[k] * chromInner[k];
    }
    const double n = double(chromInner.size()), varRef = sxx - sx * sx / n;
    const double a = varRef > 0.0 ? (sxy - sx * sy / n) / varRef : 0.0;
    const double b = (sy - a * sx) / n;

    const auto region = m_chrom.values.subspan(m_first, m_last - m_first + 1);
    const auto [lo, hi] = std::minmax_element(region.begin(), region.end());
    // A flat chromatogram has no span to express percentages in. Returning here, before the curves
    // are cleared, keeps the earlier fit intact for CalcInner.
    if (!(*hi > *lo))
        return 1;
    const double low = *lo, span = *hi - *lo;
    const auto percent = [&](double v) { return 100.0 * (v - low) / span; };

    for (Curve& c : m_curves) {
        c.x.clear();
        c.y.clear();
    }
    double residualSquares = 0.0;
    for (std::size_t i = m_first; i <= m_last; ++i) {
        const double t = m_chrom.timeAt(double(i));
        // In curve order; the fourth entry only holds the place of the residual, which is taken
        // from the first and third when stored.
        const double ys[6] = {percent(m_chrom.values[i]),
                              percent(a * swept(t, 0.0) + b),
                              percent(a * swept(t, extra) + b),
                              0.0,
                              percent(interpolate(m_chrom, t + extra)),
                              percent(a * interpolate(m_reference, t) + b)};
        for (int c = 0; c < 6; ++c) {
            m_curves[c].x.push_back(t);
            m_curves[c].y.push_back(c == 3 ? ys[0] - ys[2] : ys[c]);
        }
        // The same window test as for chromInner, so exactly n samples are summed and dividing by
        // n gives the mean.
        if (t >= innerStart - 1e-9 && t <= innerEnd + 1e-9)
            residualSquares += (ys[0] - ys[2]) * (ys[0] - ys[2]);
    }

    m_innerStart = innerStart;
    m_innerEnd = innerEnd;
    m_values = {extra, after, before, a, std::sqrt(residualSquares / n)};
    return 0;
}

} // namespace kw::proc
