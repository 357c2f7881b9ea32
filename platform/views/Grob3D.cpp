/*
 * Prepares gridded data for 3D drawing: its extent, the channels to draw and one thinned trace per
 * channel. Attaching a grid marks the intensity range stale, and the range is then searched for
 * once, on the next request, and cached in mutable members. The helpers take the visible part of
 * each axis from the projection's box and turn it into sample indices with Span, whose first >
 * last result means there is nothing to draw.
 */
#include "Grob3D.h"

#include <algorithm>
#include <cmath>

void Grob3D::Attach(const ContourGrid& grid)
{
    m_grid = grid;
    m_refresh = true;
}

void Grob3D::findRange() const
{
    if (!m_refresh)
        return;
    m_refresh = false;
    // Both ends start at 0, so zero is part of the range: values 3..8 give 0..8, and -5..-2 give
    // -5..0.
    m_low = 0.0;
    m_high = 0.0;
    const std::size_t n = m_grid.IsEmpty() ? 0 : m_grid.spectra * m_grid.channels;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = m_grid.values[i];
        if (std::isnan(v))
            continue;
        m_low = std::min(m_low, v);
        m_high = std::max(m_high, v);
    }
    // Data that are all zero, all NaN or absent would leave a range without height; they get 0..1.
    if (!(m_high > m_low))
        m_high = m_low + 1.0;
}

bool Grob3D::GetExtent(ViewBox3D& box) const
{
    if (m_grid.IsEmpty())
        return false;
    findRange();
    // The upper ends lie at least one step past the start, so a single spectrum or channel still
    // gives a box with width and depth.
    box.v = {m_grid.xStart, m_grid.yStart, std::max(m_grid.XLast(), m_grid.xStart + m_grid.xStep),
             std::max(m_grid.YLast(), m_grid.yStart + m_grid.yStep), m_low, m_high};
    return true;
}

std::pair<std::ptrdiff_t, std::ptrdiff_t> Grob3D::Span(double from, double to, double start, double step,
                                                       std::size_t count)
{
    // Written as !(step > 0.0) so that a NaN step is refused too.
    if (count == 0 || !(step > 0.0) || to < from)
        return {0, -1};
    const auto n = std::ptrdiff_t(count);
    // The 1e-9 keeps a sample that rounding puts just outside a limit. With start 0, step 0.5 and
    // ten samples, 1.0..2.2 gives ceil(2) = 2 and floor(4.4) = 4.
    const auto first = std::max<std::ptrdiff_t>(0, std::ptrdiff_t(std::ceil((from - start) / step - 1e-9)));
    const auto last = std::min<std::ptrdiff_t>(n - 1, std::ptrdiff_t(std::floor((to - start) / step + 1e-9)));
    return {first, last};
}

int Grob3D::columnsOf(const Projection3D& projection) const
{
    const ViewBox3D& box = projection.Box();
    // Measures the box's bottom edge at yFrom as projected on the device; the result is at least
    // 1, even when the edge is seen end on.
    const CPoint a = projection.At(box.xFrom(), box.yFrom(), box.zFrom());
    const CPoint b = projection.At(box.xTo(), box.yFrom(), box.zFrom());
    return std::max(1, std::abs(b.x - a.x));
}

std::vector<Grob3D::TracePoint> Grob3D::trace(std::size_t channel, const Projection3D& projection, int columns) const
{
    std::vector<TracePoint> points;
    const ViewBox3D& box = projection.Box();
    const auto [first, last] = Span(box.xFrom(), box.xTo(), m_grid.xStart, m_grid.xStep, m_grid.spectra);
    if (first > last)
        return points;
    const std::ptrdiff_t count = last - first + 1;
    const std::ptrdiff_t stride = std::max<std::ptrdiff_t>(1, count / std::max(columns, 1));
    for (std::ptrdiff_t s = first; s <= last; s += stride) {
        double value = m_grid.At(std::size_t(s), channel);
        for (std::ptrdiff_t k = s + 1; k < std::min(s + stride, last + 1); ++k)
            value = std::max(value, m_grid.At(std::size_t(k), channel));
        // The point takes the x of its stretch's first sample, not that of the largest value.
        points.push_back({m_grid.xStart + double(s) * m_grid.xStep, std::isnan(value) ? box.zFrom() : value});
    }
    return points;
}

std::vector<std::size_t> Grob3D::channelsBackToFront(const Projection3D& projection, int most) const
{
    std::vector<std::size_t> channels;
    const ViewBox3D& box = projection.Box();
    const auto [first, last] = Span(box.yFrom(), box.yTo(), m_grid.yStart, m_grid.yStep, m_grid.channels);
    if (first > last)
        return channels;
    // Rounds up to stay within `most`: 100 channels with a limit of 30 give stride 4, hence 25
    // traces. Stepping starts at the last channel, the back one, so it is the front channels that
    // may be left out.
    const std::ptrdiff_t stride = std::max<std::ptrdiff_t>(1, (last - first + 1 + most - 1) / std::max(most, 1));
    for (std::ptrdiff_t c = last; c >= first; c -= stride)
        channels.push_back(std::size_t(c));
    return channels;
}
