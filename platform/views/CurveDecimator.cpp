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

void CurveDecimator::check()
{
    if (m_x.size() != m_y.size()) {
        throw std::invalid_argument("curve has different numbers of x and y values");
    }
    if (m_x.size() >= UINT32_MAX) {
        throw std::length_error("curve has too many points");
    }
    m_monotonic = std::is_sorted(m_x.begin(), m_x.end());
    build();
}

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

void CurveDecimator::build()
{
    const size_t blocks = (m_x.size() + kBlock - 1) / kBlock;
    m_leaves = 1;
    while (m_leaves < blocks) {
        m_leaves *= 2;
    }
    m_lowest.assign(2 * m_leaves, 0);
    m_highest.assign(2 * m_leaves, 0);
    for (size_t b = 0; b < m_leaves; ++b) {
        // Empty leaves repeat the last point so that they never win.
        size_t lo = std::min(b * kBlock, m_x.empty() ? 0 : m_x.size() - 1);
        size_t hi = lo;
        if (b < blocks) {
            scan(b * kBlock, std::min(m_x.size(), (b + 1) * kBlock), lo, hi);
        }
        m_lowest[m_leaves + b] = static_cast<uint32_t>(lo);
        m_highest[m_leaves + b] = static_cast<uint32_t>(hi);
    }
    if (m_x.empty()) {
        return;
    }
    for (size_t n = m_leaves - 1; n >= 1; --n) {
        const uint32_t a = m_lowest[2 * n], b = m_lowest[2 * n + 1];
        m_lowest[n] = m_y[b] < m_y[a] ? b : a;
        const uint32_t c = m_highest[2 * n], d = m_highest[2 * n + 1];
        m_highest[n] = m_y[d] > m_y[c] ? d : c;
    }
}

void CurveDecimator::Range(double xLow, double xHigh, size_t& first, size_t& last) const
{
    first = static_cast<size_t>(std::lower_bound(m_x.begin(), m_x.end(), xLow) - m_x.begin());
    last = static_cast<size_t>(std::upper_bound(m_x.begin() + static_cast<ptrdiff_t>(first), m_x.end(), xHigh) -
                               m_x.begin());
}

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
    for (size_t l = firstBlock + m_leaves, r = lastBlock + m_leaves; l < r; l /= 2, r /= 2) {
        if (l & 1) {
            take(l++);
        }
        if (r & 1) {
            take(--r);
        }
    }
}

size_t CurveDecimator::lowerBoundFrom(size_t first, size_t last, double x) const
{
    size_t low = first, high = first;
    for (size_t step = 1; high < last && m_x[high] < x; step *= 2) {
        low = high + 1;
        high = first + step;
    }
    high = std::min(high, last);
    return static_cast<size_t>(
        std::lower_bound(m_x.begin() + static_cast<ptrdiff_t>(low), m_x.begin() + static_cast<ptrdiff_t>(high), x) -
        m_x.begin());
}

bool CurveDecimator::YAt(double x, double& y) const
{
    if (m_x.empty()) {
        return false;
    }
    const auto it = std::lower_bound(m_x.begin(), m_x.end(), x);
    if (it == m_x.begin()) {
        y = m_y.front();
    } else if (it == m_x.end()) {
        y = m_y.back();
    } else {
        const size_t i = static_cast<size_t>(it - m_x.begin());
        const double dx = m_x[i] - m_x[i - 1];
        y = dx > 0.0 ? m_y[i - 1] + (m_y[i] - m_y[i - 1]) * (x - m_x[i - 1]) / dx : m_y[i];
    }
    return true;
}

void CurveDecimator::Decimate(double xLow, double xHigh, int columns, std::vector<uint32_t>& out) const
{
    out.clear();
    if (m_x.empty()) {
        return;
    }
    if (!m_monotonic || columns < 1 || !(xHigh > xLow)) {
        out.resize(m_x.size());
        for (size_t i = 0; i < m_x.size(); ++i) {
            out[i] = static_cast<uint32_t>(i);
        }
        return;
    }
    size_t first = 0, last = 0;
    Range(xLow, xHigh, first, last);
    if (first > 0) {
        out.push_back(static_cast<uint32_t>(first - 1));
    }
    const double width = (xHigh - xLow) / columns;
    size_t begin = first;
    for (int c = 0; c < columns && begin < last; ++c) {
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
            for (const size_t i : inner) {
                if (i != begin && i != end - 1 && out.back() != i) {
                    out.push_back(static_cast<uint32_t>(i));
                }
            }
            out.push_back(static_cast<uint32_t>(end - 1));
        }
        begin = end;
    }
    if (last < m_x.size()) {
        out.push_back(static_cast<uint32_t>(last));
    }
}
