#include "PeakMetrics.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace kw::proc {

namespace {

struct Apex
{
    double index;
    double height;
};

using Span = std::pair<std::size_t, std::size_t>;

// About as many samples as the top of a peak is fitted on at most.
constexpr std::size_t kFittedSamples = 96;

// The signal above a peak's straight baseline, read at every sample of the peak: the baseline's step is
// divided out once, not at each sample.
struct Above
{
    Above(const Trace& trace, const Peak& p)
        : y(trace.values.data()), start(p.start), level(p.baselineStart),
          step(p.end > p.start ? (p.baselineEnd - p.baselineStart) / double(p.end - p.start) : 0.0)
    {
    }
    double operator()(std::size_t k) const { return y[k] - (level + step * double(k - start)); }

    const double* y;
    std::size_t start;
    double level, step;
};

// The first sample from `from` to `to` highest above the baseline. Four samples at a time, each with its
// own running best, which keeps the comparisons from waiting on one another over a long peak.
std::size_t highest(const Above& above, std::size_t from, std::size_t to)
{
    double best[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
    std::size_t at[4] = {from, from, from, from};
    std::size_t k = from;
    for (; k + 3 <= to; k += 4)
        for (std::size_t j = 0; j < 4; ++j)
            if (const double v = above(k + j); v > best[j]) {
                best[j] = v;
                at[j] = k + j;
            }
    for (; k <= to; ++k)
        if (const double v = above(k); v > best[0]) {
            best[0] = v;
            at[0] = k;
        }
    std::size_t top = 0;
    for (std::size_t j = 1; j < 4; ++j)
        if (best[j] > best[top] || (best[j] == best[top] && at[j] < at[top]))
            top = j;
    return at[top];
}

bool inside(const std::vector<Span>& spans, std::size_t k)
{
    for (const Span& s : spans)
        if (k >= s.first && k <= s.second)
            return true;
    return false;
}

// Retention time and height between samples: a least-squares cubic through the logarithm of the samples
// around the highest one that stand above a fraction of its height. The logarithm of a Gaussian is a
// parabola, so its top comes out exact where a fit to the values themselves would cut it; the cubic
// term follows the lean of a tailing top, which would pull a parabola's vertex towards the tail. The
// height is never put below the highest sample by more than the samples scatter about the fit. Narrow
// peaks fall back to the three-point parabola. A top of thousands of samples is fitted on an even
// selection of about a hundred of them: a logarithm and an exponential per sample would cost more than
// finding the peak, for a top that is already known to far less than a sample.
Apex refineApex(const Trace& trace, const Peak& p, std::size_t top)
{
    const Above above(trace, p);
    const double peakTop = above(top);
    if (!(peakTop > 0.0))
        return {double(top), peakTop};
    const double cutoff = 0.7 * peakTop;
    std::size_t lo = top, hi = top;
    while (lo > p.start && above(lo - 1) >= cutoff)
        --lo;
    while (hi < p.end && above(hi + 1) >= cutoff)
        ++hi;
    if (hi - lo + 1 < 5) {
        if (top == p.start || top == p.end)
            return {double(top), peakTop};
        const double a = above(top - 1), b = peakTop, c = above(top + 1);
        const double denom = a - 2.0 * b + c;
        if (!(denom < 0.0))
            return {double(top), peakTop};
        const double shift = std::clamp(0.5 * (a - c) / denom, -0.5, 0.5);
        return {double(top) + shift, b - 0.25 * (a - c) * shift};
    }
    // In x = (k - top) / scale; normal equations from the sums of x^0..x^6 and of x^0..x^3 · log y.
    const double scale = double(std::max(top - lo, hi - top));
    const std::size_t stride = std::max<std::size_t>(1, (hi - lo + 1) / kFittedSamples);
    std::size_t fitted = 0;
    double powers[7] = {0, 0, 0, 0, 0, 0, 0}, moments[4] = {0, 0, 0, 0};
    for (std::size_t k = lo; k <= hi; k += stride, ++fitted) {
        const double x = (double(k) - double(top)) / scale;
        const double v = std::log(above(k));
        double xp = 1.0;
        for (int e = 0; e < 7; ++e) {
            powers[e] += xp;
            if (e < 4)
                moments[e] += xp * v;
            xp *= x;
        }
    }
    Eigen::Matrix4d normal;
    Eigen::Vector4d rhs;
    for (int r = 0; r < 4; ++r) {
        rhs(r) = moments[r];
        for (int col = 0; col < 4; ++col)
            normal(r, col) = powers[r + col];
    }
    const Eigen::Vector4d c = normal.ldlt().solve(rhs);
    auto fit = [&](double x) { return std::exp(c(0) + x * (c(1) + x * (c(2) + x * c(3)))); };
    // Stationary points: c1 + 2 c2 x + 3 c3 x² = 0; the maximum has a negative second derivative.
    const double a = 3.0 * c(3), b = 2.0 * c(2), q = c(1);
    double best = NAN;
    auto consider = [&](double x) {
        if (std::isfinite(x) && b + 2.0 * a * x < 0.0 && x >= -1.0 && x <= 1.0 &&
            (std::isnan(best) || std::abs(x) < std::abs(best)))
            best = x;
    };
    if (std::abs(a) < 1e-12 * std::abs(b))
        consider(-q / b);
    else if (const double disc = b * b - 4.0 * a * q; disc >= 0.0) {
        consider((-b + std::sqrt(disc)) / (2.0 * a));
        consider((-b - std::sqrt(disc)) / (2.0 * a));
    }
    if (std::isnan(best))
        return {double(top), peakTop};
    const double fitTop = fit(best);
    if (fitTop >= peakTop) // the floor below can only be lower
        return {double(top) + best * scale, fitTop};
    double scatter = 0.0;
    for (std::size_t k = lo; k <= hi; k += stride) {
        const double r = above(k) - fit((double(k) - double(top)) / scale);
        scatter += r * r;
    }
    const double noise = fitted > 4 ? std::sqrt(scatter / double(fitted - 4)) : 0.0;
    return {double(top) + best * scale, std::max(fitTop, peakTop - noise)};
}

// Where the signal above the baseline falls to level, walking out from a sample above it.
struct Crossing
{
    double time;      // NaN when it does not fall that far inside the peak
    std::size_t last; // the last sample passed above the level
};

Crossing crossing(const Trace& trace, const Peak& p, std::size_t from, double level, int direction)
{
    const Above above(trace, p);
    std::size_t k = from;
    while (true) {
        if ((direction < 0 && k == p.start) || (direction > 0 && k == p.end))
            return {std::nan(""), k};
        const std::size_t next = direction < 0 ? k - 1 : k + 1;
        const double a = above(k), b = above(next);
        if (b <= level) {
            const double f = a == b ? 0.0 : (a - level) / (a - b);
            return {trace.timeAt(double(k) + f * double(direction)), k};
        }
        k = next;
    }
}

// Width between the tangents at the inflection points, where they meet the baseline. Slopes are local
// least-squares lines over a tenth of the half-height width: short enough not to flatten the flank.
// The running sums tangentWidth fills, kept from peak to peak.
struct Scratch
{
    std::vector<double> s0, s1;
};

double tangentWidth(const Trace& trace, const Peak& p, std::size_t top, double halfWidth, Scratch& scratch)
{
    const Above above(trace, p);
    const std::size_t q =
        std::max<std::size_t>(1, std::size_t(std::lround(halfWidth / trace.interval / 10.0)));
    // The inflection points lie well above a fifth of the height (near 60 % on a Gaussian); only that
    // stretch, widened by the slope span, is examined.
    const double cutoff = 0.2 * above(top);
    std::size_t from = top, to = top;
    while (from > p.start && above(from - 1) > cutoff)
        --from;
    while (to < p.end && above(to + 1) > cutoff)
        ++to;
    from = from > p.start + q ? from - q : p.start;
    to = std::min(p.end, to + q);
    // Running sums of the signal above the baseline, plain and weighted by position, give every local
    // slope and level in constant time.
    const std::size_t n = to - from + 1;
    std::vector<double>& s0 = scratch.s0;
    std::vector<double>& s1 = scratch.s1;
    s0.resize(n + 1);
    s1.resize(n + 1);
    s0[0] = s1[0] = 0.0;
    // The running totals stay in locals: read back from the vectors, each sum would wait on the store
    // before it.
    double plain = 0.0, weighted = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = above(from + i);
        plain += v;
        weighted += double(i) * v;
        s0[i + 1] = plain;
        s1[i + 1] = weighted;
    }
    double sxx = 0.0;
    for (std::size_t j = 1; j <= q; ++j)
        sxx += 2.0 * double(j * j);
    auto slopeAt = [&](std::size_t k) {
        const std::size_t i = k - from, lo = i - q, hi = i + q + 1;
        const double sxy = (s1[hi] - s1[lo]) - double(i) * (s0[hi] - s0[lo]);
        return sxy / (sxx * trace.interval);
    };
    auto levelAt = [&](std::size_t k) {
        const std::size_t i = k - from;
        return (s0[i + q + 1] - s0[i - q]) / double(2 * q + 1);
    };
    if (top < from + 2 * q || top + 2 * q > to)
        return std::nan("");
    std::size_t rise = from + q, fall = top;
    double up = -1.0, down = 1.0;
    for (std::size_t k = from + q; k <= top; ++k)
        if (double s = slopeAt(k); s > up) {
            up = s;
            rise = k;
        }
    for (std::size_t k = top; k + q <= to; ++k)
        if (double s = slopeAt(k); s < down) {
            down = s;
            fall = k;
        }
    if (!(up > 0.0) || !(down < 0.0))
        return std::nan("");
    const double left = trace.timeAt(double(rise)) - levelAt(rise) / up;
    const double right = trace.timeAt(double(fall)) - levelAt(fall) / down;
    return right - left;
}

// riders: the indices of the peaks skimmed off this one, already measured.
void measure(const Trace& trace, std::vector<Peak>& peaks, std::size_t self,
             const std::vector<std::size_t>& riders, Scratch& scratch)
{
    Peak& p = peaks[self];
    const auto& y = trace.values;
    std::vector<Span> spans; // the parent's apex is searched outside its riders
    for (std::size_t r : riders)
        spans.emplace_back(peaks[r].start, peaks[r].end);
    // The highest sample above the baseline.
    const Above above(trace, p);
    std::size_t top = p.start;
    if (spans.empty()) {
        top = highest(above, p.start, p.end);
    } else {
        double best = -INFINITY;
        for (std::size_t k = p.start; k <= p.end; ++k)
            if (const double v = above(k); v > best && !inside(spans, k)) {
                best = v;
                top = k;
            }
    }
    // The trapezoid area in four running sums: one sum would wait for each addition to finish before the
    // next, over every sample of every peak.
    double part[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t k = p.start;
    for (; k + 3 <= p.end; k += 4)
        for (std::size_t j = 0; j < 4; ++j)
            part[j] += y[k + j];
    for (; k <= p.end; ++k)
        part[0] += y[k];
    double sum = (part[0] + part[1]) + (part[2] + part[3]);
    const double count = double(p.end - p.start + 1);
    sum -= count * 0.5 * (p.baselineStart + p.baselineEnd);
    sum -= 0.5 * ((y[p.start] - p.baselineStart) + (y[p.end] - p.baselineEnd));
    p.area = sum * trace.interval;
    for (std::size_t r : riders)
        p.area -= peaks[r].area;
    const Apex apex = refineApex(trace, p, top);
    p.apex = top;
    p.retentionTime = trace.timeAt(apex.index);
    p.height = apex.height;
    p.startTime = trace.timeAt(double(p.start));
    p.endTime = trace.timeAt(double(p.end));

    const Crossing left = crossing(trace, p, top, 0.5 * p.height, -1);
    const Crossing right = crossing(trace, p, top, 0.5 * p.height, +1);
    // A figure whose level is not reached inside the peak (a drop-line peak whose half height lies in its
    // neighbour) is not measurable: NaN, never a width or ratio of 0.
    p.widthHalf = right.time - left.time;
    p.plates = p.widthHalf > 0.0 ? 5.54 * std::pow(p.retentionTime / p.widthHalf, 2) : std::nan("");
    // Out to the half-height crossings every sample stands above 5 % of a positive height, so the walks
    // to 5 % go on from there.
    const bool positive = p.height > 0.0;
    const double front5 = crossing(trace, p, positive ? left.last : top, 0.05 * p.height, -1).time;
    const double back5 = crossing(trace, p, positive ? right.last : top, 0.05 * p.height, +1).time;
    const double f = p.retentionTime - front5;
    p.tailing = f > 0.0 ? (back5 - front5) / (2.0 * f) : std::nan("");
    const double base = p.widthHalf > 0.0 ? tangentWidth(trace, p, top, p.widthHalf, scratch) : std::nan("");
    p.widthBase = base > 0.0 ? base : std::nan("");
}

} // namespace

void PeakMetrics::compute(const Trace& trace, std::vector<Peak>& peaks)
{
    // Riders first: a parent's area excludes theirs. Their lists are made only when there are riders.
    std::vector<std::vector<std::size_t>> riders;
    const std::vector<std::size_t> noRiders;
    Scratch scratch;
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (peaks[k].parent >= 0 && std::size_t(peaks[k].parent) < peaks.size()) {
            riders.resize(peaks.size());
            riders[std::size_t(peaks[k].parent)].push_back(k);
            measure(trace, peaks, k, noRiders, scratch);
        }
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (peaks[k].parent < 0)
            measure(trace, peaks, k, riders.empty() ? noRiders : riders[k], scratch);
    double total = 0.0;
    for (const Peak& p : peaks)
        total += p.area;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        Peak& p = peaks[k];
        p.areaPercent = total != 0.0 ? 100.0 * p.area / total : 0.0;
        p.resolution = k == 0 ? 0.0
                              : 1.18 * (p.retentionTime - peaks[k - 1].retentionTime) /
                                    (p.widthHalf + peaks[k - 1].widthHalf);
    }
}

} // namespace kw::proc
