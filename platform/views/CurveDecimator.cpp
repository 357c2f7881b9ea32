/*
 * Thins a curve to the few points that drawing it at a given width needs, and answers range,
 * extreme and interpolation queries on it. Each constructor settles where the points are read from
 * and ends in check, which refuses what cannot be indexed, finds out whether x is in order and
 * builds the tree. Decimate then takes the visible points from Range, cuts them into columns and
 * asks MinMax for the extremes of a crowded column; MinMax reads the tree for whole blocks and
 * scans the rest.
 */
#include "CurveDecimator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct OwnedPoints
{
    std::vector<double> x;
    std::vector<double> y;
};

} // namespace

CurveDecimator::CurveDecimator(std::vector<double> x, std::vector<double> y)
{
    // The spans point into the vectors inside this shared block, so those vectors must never
    // change size.
    auto owned = std::make_shared<OwnedPoints>(OwnedPoints{std::move(x), std::move(y)});
    m_x = owned->x;
    m_y = owned->y;
    m_owner = std::move(owned);
    check();
}

CurveDecimator::CurveDecimator(std::span<const double> x, std::span<const double> y,
                               std::shared_ptr<const void> owner)
    : m_owner(std::move(owner)), m_x(x), m_y(y)
{
    check();
}

CurveDecimator::CurveDecimator(double start, double step, std::weak_ptr<const std::vector<double>> samples)
    : m_samples(std::move(samples)), m_even(true), m_start(start), m_step(step)
{
    // The lock lasts only for this block: m_y keeps the address and length without holding the
    // samples. Samples already gone leave the curve empty, and Live then answers false.
    if (const std::shared_ptr<const std::vector<double>> y = m_samples.lock()) {
        m_y = *y;
    }
    check();
}

bool CurveDecimator::Live() const
{
    if (!m_even) {
        return true;
    }
    // Length counts as well as address, since a vector can grow within its buffer and then no
    // longer match the tree.
    const std::shared_ptr<const std::vector<double>> y = m_samples.lock();
    return y != nullptr && y->data() == m_y.data() && y->size() == m_y.size();
}

void CurveDecimator::check()
{
    if (!m_even && m_x.size() != m_y.size()) {
        throw std::invalid_argument("curve has different numbers of x and y values");
    }
    // The tree and Decimate hold indices as uint32_t.
    if (m_y.size() >= UINT32_MAX) {
        throw std::length_error("curve has too many points");
    }
    m_monotonic = m_even ? m_step >= 0.0 : std::is_sorted(m_x.begin(), m_x.end());
    build();
}

// The caller seeds lowest and highest with valid indices, so a result carries over from one
// stretch to the next and an empty stretch leaves it alone. Strict comparisons keep the earlier
// find when values are equal.
void CurveDecimator::scan(size_t first, size_t last, size_t& lowest, size_t& highest) const
{
    const double* y = m_y.data();
    double low = y[lowest], high = y[highest];
    // Selects rather than branches: along a noisy curve each comparison goes either way at random.
    for (size_t i = first; i < last; ++i) {
        const bool lower = y[i] < low;
        const bool higher = y[i] > high;
        low = lower ? y[i] : low;
        lowest = lower ? i : lowest;
        high = higher ? y[i] : high;
        highest = higher ? i : highest;
    }
}

// Fills the leaves from the blocks, then each parent from its two children up to the root at node
// 1; node 0 stays unused. With 40 points there are 3 blocks and 4 leaves, and the fourth leaf
// holds index 39.
void CurveDecimator::build()
{
    const size_t n = Size();
    const size_t blocks = (n + kBlock - 1) / kBlock;
    m_leaves = 1;
    while (m_leaves < blocks) {
        m_leaves *= 2;
    }
    m_lowest.assign(2 * m_leaves, 0);
    m_highest.assign(2 * m_leaves, 0);
    for (size_t b = 0; b < m_leaves; ++b) {
        // Empty leaves repeat the last point so that they never win.
        size_t lo = std::min(b * kBlock, n == 0 ? 0 : n - 1);
        size_t hi = lo;
        if (b < blocks) {
            scan(b * kBlock, std::min(n, (b + 1) * kBlock), lo, hi);
        }
        m_lowest[m_leaves + b] = static_cast<uint32_t>(lo);
        m_highest[m_leaves + b] = static_cast<uint32_t>(hi);
    }
    if (n == 0) {
        return;
    }
    for (size_t node = m_leaves - 1; node >= 1; --node) {
        const uint32_t a = m_lowest[2 * node], b = m_lowest[2 * node + 1];
        m_lowest[node] = m_y[b] < m_y[a] ? b : a;
        const uint32_t c = m_highest[2 * node], d = m_highest[2 * node + 1];
        m_highest[node] = m_y[d] > m_y[c] ? d : c;
    }
}

// For x values 1, 2, 2, 3 and the range 2 to 2, first is 1 and last is 3. A range that holds no
// point gives first == last.
void CurveDecimator::Range(double xLow, double xHigh, size_t& first, size_t& last) const
{
    first = lowerBound(0, Size(), xLow);
    last = upperBound(first, Size(), xHigh);
}

size_t CurveDecimator::lowerBound(size_t first, size_t last, double x) const
{
    while (first < last) {
        const size_t mid = first + (last - first) / 2;
        if (X(mid) < x) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first;
}

size_t CurveDecimator::upperBound(size_t first, size_t last, double x) const
{
    while (first < last) {
        const size_t mid = first + (last - first) / 2;
        if (!(x < X(mid))) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first;
}

// For [10, 70) the tree answers for blocks 1 to 3, while 10 to 15 and 64 to 69 are scanned. Among
// equal values the index found need not be the earliest, as the right end is scanned before the
// tree is read.
void CurveDecimator::MinMax(size_t first, size_t last, size_t& lowest, size_t& highest) const
{
    lowest = highest = first;
    const size_t firstBlock = (first + kBlock - 1) / kBlock;
    const size_t lastBlock = last / kBlock;
    if (firstBlock >= lastBlock) {
        scan(first, last, lowest, highest);
        return;
    }
    scan(first, firstBlock * kBlock, lowest, highest);
    scan(lastBlock * kBlock, last, lowest, highest);
    const double* y = m_y.data();
    double low = y[lowest], high = y[highest];
    const auto take = [&](size_t node) {
        const uint32_t a = m_lowest[node], b = m_highest[node];
        const double ya = y[a], yb = y[b];
        const bool lower = ya < low;
        const bool higher = yb > high;
        low = lower ? ya : low;
        lowest = lower ? a : lowest;
        high = higher ? yb : high;
        highest = higher ? b : highest;
    };
    // Walks up from the leaves over the nodes [l, r). An odd l is a right child whose parent would
    // also cover blocks before the range, and an odd r leaves a left child whose parent would
    // reach past it, so each is taken by itself. With 8 leaves, blocks 1 to 3 come from nodes 9
    // and 5.
    for (size_t l = firstBlock + m_leaves, r = lastBlock + m_leaves; l < r; l /= 2, r /= 2) {
        if (l & 1) {
            take(l++);
        }
        if (r & 1) {
            take(--r);
        }
    }
}

// Probes first, then 1, 2, 4, 8 and so on beyond it until a point is not below x, then bisects
// between the last two probes.
size_t CurveDecimator::lowerBoundFrom(size_t first, size_t last, double x) const
{
    size_t low = first, high = first;
    for (size_t step = 1; high < last && X(high) < x; step *= 2) {
        low = high + 1;
        high = first + step;
    }
    return lowerBound(low, std::min(high, last), x);
}

bool CurveDecimator::YAt(double x, double& y) const
{
    if (m_y.empty()) {
        return false;
    }
    const size_t i = lowerBound(0, Size(), x);
    if (i == 0) {
        y = m_y.front();
    } else if (i == Size()) {
        y = m_y.back();
    } else {
        // Between (1, 10) and (3, 20), x = 2.5 gives 10 + 10 * 1.5 / 2 = 17.5.
        const double dx = X(i) - X(i - 1);
        y = dx > 0.0 ? m_y[i - 1] + (m_y[i] - m_y[i - 1]) * (x - X(i - 1)) / dx : m_y[i];
    }
    return true;
}

void CurveDecimator::Decimate(double xLow, double xHigh, int columns, std::vector<uint32_t>& out) const
{
    out.clear();
    if (m_y.empty()) {
        return;
    }
    // Without ordered x, a column or a range of some width, every index is returned. The negated
    // comparison sends a NaN bound here too.
    if (!m_monotonic || columns < 1 || !(xHigh > xLow)) {
        out.resize(m_y.size());
        for (size_t i = 0; i < m_y.size(); ++i) {
            out[i] = static_cast<uint32_t>(i);
        }
        return;
    }
    size_t first = 0, last = 0;
    Range(xLow, xHigh, first, last);
    // When the range falls between two points, the output is just these two neighbours, so the
    // line still crosses the view.
    if (first > 0) {
        out.push_back(static_cast<uint32_t>(first - 1));
    }
    const double width = (xHigh - xLow) / columns;
    size_t begin = first;
    for (int c = 0; c < columns && begin < last; ++c) {
        // The last column ends at `last` without a search, because a point exactly at xHigh
        // belongs to the range and lowerBoundFrom would leave it out.
        const double edge = c + 1 == columns ? xHigh : xLow + width * (c + 1);
        const size_t end = c + 1 == columns ? last : lowerBoundFrom(begin, last, edge);
        if (end - begin <= 4) {
            for (size_t i = begin; i < end; ++i) {
                out.push_back(static_cast<uint32_t>(i));
            }
        } else {
            size_t lowest = 0, highest = 0;
            MinMax(begin, end, lowest, highest);
            size_t inner[2] = {std::min(lowest, highest), std::max(lowest, highest)};
            out.push_back(static_cast<uint32_t>(begin));
            // The extremes go out in index order, skipping one that is an end of the column or
            // equals the other, so no index appears twice.
            for (const size_t i : inner) {
                if (i != begin && i != end - 1 && out.back() != i) {
                    out.push_back(static_cast<uint32_t>(i));
                }
            }
            out.push_back(static_cast<uint32_t>(end - 1));
        }
        begin = end;
    }
    if (last < m_y.size()) {
        out.push_back(static_cast<uint32_t>(last));
    }
}
