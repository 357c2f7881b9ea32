/*
 * Renders a grid of intensities as a colour map and keeps the picture between paints. Draw gathers
 * what the picture depends on into a Key and calls makeRaster only when the key has changed, then
 * stretches the raster over the plot area. Levels are evenly spaced in scaled values, which are
 * logarithms when m_logLevels is set, but Levels and LevelBounds hand them out as plain
 * intensities. The grid's values are read through a pointer, so changing them in place must be
 * followed by DataChanged.
 */
#include "Contour.h"

#include "DefContour.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <limits>

namespace {

// A print page at printer resolution would make a raster of tens of millions of pixels; beyond this it is
// stretched, which a laboratory printout cannot tell apart.
constexpr int kMaxRasterSide = 2400;
// Lies below every finite level, so a value without a logarithm is painted as background.
constexpr double kNoLevel = -std::numeric_limits<double>::infinity();

// The data indices [first, last] that the world span [from, to) covers along one axis; when the span falls
// between two samples, the nearest one. first > last when the span lies outside the data.
struct IndexRange
{
    std::ptrdiff_t first = 0;
    std::ptrdiff_t last = -1;
};

IndexRange coveredIndices(double from, double to, double start, double step, std::size_t count)
{
    IndexRange r;
    if (count == 0 || step <= 0.0)
        return r;
    const double a = (from - start) / step, b = (to - start) / step;
    // Rounding both ends up leaves out a sample lying exactly on `to`, which belongs to the next
    // pixel. With start 0 and step 1, a span from 1.2 to 4 covers indices 2 to 3.
    r.first = std::ptrdiff_t(std::ceil(a));
    r.last = std::ptrdiff_t(std::ceil(b)) - 1;
    // No sample falls inside, so the one nearest the middle serves and a zoomed-in sample fills
    // its whole cell: 2.6 to 2.8 has its middle at 2.7 and takes index 3.
    if (r.last < r.first)
        r.first = r.last = std::ptrdiff_t(std::floor((a + b) / 2.0 + 0.5));
    const double half = 0.5;
    // A span just beyond either end still shows the end sample, within half a step.
    if (r.last < 0 && b > -half)
        r.first = r.last = 0;
    const auto n = std::ptrdiff_t(count);
    // With 10 samples, a span from 9.2 to 10.5 covers only index 10, which does not exist; as 9.2
    // is below 9.5, it shows sample 9.
    if (r.first >= n && a < double(n) - half)
        r.first = r.last = n - 1;
    // Clamping a span wholly outside the data leaves first above last, which makeRaster takes as
    // background.
    r.first = std::max<std::ptrdiff_t>(r.first, 0);
    r.last = std::min(r.last, n - 1);
    return r;
}

} // namespace

std::unique_ptr<Grob> Contour::Clone() const
{
    return std::make_unique<Contour>(*this);
}

void Contour::Attach(const ContourGrid& grid)
{
    m_grid = grid;
    DataChanged();
}

void Contour::Detach()
{
    m_grid = ContourGrid();
    DataChanged();
}

void Contour::DataChanged()
{
    // New values may sit behind the same pointer; the new number makes the next Draw rebuild the
    // raster.
    ++m_generation;
    findRange();
}

double Contour::scaled(double v) const
{
    if (!m_logLevels)
        return v;
    return v > 0.0 ? std::log10(v) : kNoLevel;
}

void Contour::findRange()
{
    m_low = std::numeric_limits<double>::infinity();
    m_high = -std::numeric_limits<double>::infinity();
    if (m_grid.IsEmpty())
        return;
    const std::size_t n = m_grid.spectra * m_grid.channels;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = m_grid.values[i];
        // On a logarithmic scale the smallest positive value sets the low end, so zeros must not
        // take part.
        if (std::isnan(v) || (m_logLevels && v <= 0.0))
            continue;
        m_low = std::min(m_low, v);
        m_high = std::max(m_high, v);
    }
    // Still crossed over means that no value counted.
    if (m_high < m_low)
        m_low = m_high = 0.0;
    // From here on both limits are scaled values, right only for the m_logLevels setting they were
    // computed with.
    m_low = scaled(m_low);
    m_high = scaled(m_high);
    // MS data without a single ion have no logarithm to span: one decade from 1 count.
    if (!std::isfinite(m_low))
        m_low = 0.0;
    if (!std::isfinite(m_high))
        m_high = m_low + 1.0;
}

bool Contour::GetMinMax(const DrawDef2D*, WorldRect& rect) const
{
    if (m_grid.IsEmpty())
        return false;
    rect.left = m_grid.xStart;
    // A single spectrum has no extent of its own, so it is given one step; the same holds for a
    // single channel below.
    rect.right = std::max(m_grid.XLast(), m_grid.xStart + m_grid.xStep);
    rect.bottom = m_grid.yStart;
    rect.top = std::max(m_grid.YLast(), m_grid.yStart + m_grid.yStep);
    return true;
}

std::vector<double> Contour::Levels(const DefContour* def) const
{
    std::vector<double> levels = LevelBounds(def);
    // The last bound closes the top band; without it each entry is the lower edge of one band.
    if (!levels.empty())
        levels.pop_back();
    return levels;
}

std::vector<double> Contour::LevelBounds(const DefContour* def) const
{
    std::vector<double> bounds;
    if (m_grid.IsEmpty())
        return bounds;
    const int count = def != nullptr ? std::clamp(def->levelCount, DefContour::kMinLevels, DefContour::kMaxLevels)
                                     : 16;
    const double unset = DrawDef2D::kAutomatic;
    // A limit in the definition is an intensity and must be scaled, while m_low and m_high already
    // are. On a logarithmic scale a low limit of zero or less becomes infinite and falls back to
    // m_low below.
    double low = def != nullptr && def->levelLow != unset ? scaled(def->levelLow) : m_low;
    double high = def != nullptr && def->levelHigh != unset ? scaled(def->levelHigh) : m_high;
    if (!std::isfinite(low))
        low = m_low;
    // Written as a negation so that a NaN limit is replaced too; equal limits would give steps of
    // zero width.
    if (!(high > low))
        high = low + 1.0;
    // Both ends are included: 16 levels over a linear range of 0 to 1600 give 17 bounds, 0, 100,
    // 200 and so on up to 1600.
    for (int i = 0; i <= count; ++i) {
        const double s = low + (high - low) * i / count;
        bounds.push_back(m_logLevels ? std::pow(10.0, s) : s);
    }
    return bounds;
}

COLORREF Contour::LevelColour(int index, int count)
{
    // The hue falls from 240 degrees, blue, at the lowest level to 0, red, at the highest. Of five
    // levels, index 2 has f = 0.5 and hue 120, green; a single level is red.
    const double f = count > 1 ? double(index) / (count - 1) : 1.0;
    const QColor c = QColor::fromHsvF(float((1.0 - f) * 240.0 / 360.0), 1.0f, 1.0f);
    return RGB(c.red(), c.green(), c.blue());
}

COLORREF Contour::ColourOf(double value, const std::vector<double>& levels, COLORREF background) const
{
    if (levels.empty() || std::isnan(value) || value < levels.front() || (m_logLevels && value <= 0.0))
        return background;
    // A value equal to a level belongs to the band that starts there: with levels 0, 10 and 20,
    // the value 10 gives index 1. Values beyond the last level keep the top colour.
    const auto above = std::upper_bound(levels.begin(), levels.end(), value);
    return LevelColour(int(above - levels.begin()) - 1, int(levels.size()));
}

void Contour::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (m_grid.IsEmpty() || !IsVisible())
        return;
    CDC* dc = mdc.GetDC();
    CRect device = mdc.GetPlotArea();
    // The raster is sized in device pixels, so that below the size limit one raster pixel matches
    // one on the device.
    dc->LPtoDP(&device);
    device.NormalizeRect();
    Key key;
    key.values = m_grid.values;
    key.spectra = m_grid.spectra;
    key.world = mdc.GetWorld();
    // At least 1, since makeRaster divides by the width and the height.
    key.width = std::clamp(device.Width(), 1, kMaxRasterSide);
    key.height = std::clamp(device.Height(), 1, kMaxRasterSide);
    key.levels = Levels(dynamic_cast<const DefContour*>(def));
    key.background = def != nullptr ? def->background : RGB(255, 255, 255);
    key.generation = m_generation;
    if (!(key == m_key) || m_raster.isNull())
        makeRaster(key);
    CDC source;
    source.CreateForDevice(&m_raster);
    const CRect& area = mdc.GetPlotArea();
    dc->StretchBlt(area.left, area.top, area.Width(), area.Height(), &source, 0, 0, m_raster.width(),
                   m_raster.height(), SRCCOPY);
    source.DeleteDC();
}

void Contour::makeRaster(const Key& key)
{
    m_key = key;
    ++m_builds;
    const int w = key.width, h = key.height;
    // Format_RGB32 holds one QRgb per pixel, which the scanLine casts below rely on.
    if (m_raster.width() != w || m_raster.height() != h)
        m_raster = QImage(w, h, QImage::Format_RGB32);
    const QRgb background =
        qRgb(GetRValue(key.background), GetGValue(key.background), GetBValue(key.background));
    // Every level's colour once, and the scaled lower bounds the cells are compared with.
    const int count = int(key.levels.size());
    std::vector<QRgb> colours(static_cast<std::size_t>(count));
    std::vector<double> bounds(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const COLORREF c = LevelColour(i, count);
        colours[std::size_t(i)] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        bounds[std::size_t(i)] = scaled(key.levels[std::size_t(i)]);
    }
    const bool evenLevels = count > 1;
    const double first = count > 0 ? bounds.front() : 0.0;
    // One step serves for all levels because LevelBounds spaces them evenly once scaled. With
    // bounds 0, 100 and 200, a value of 250 gives index 2, and 900 is held at 2 as well.
    const double step = count > 1 ? bounds[1] - bounds[0] : 1.0;
    const auto colourOf = [&](double v) -> QRgb {
        const double s = scaled(v);
        // The negated comparison also sends NaN to the background.
        if (!(s >= first) || count == 0)
            return background;
        // The levels are even steps: the index is a division, not a search.
        const int level = evenLevels ? std::min(count - 1, int((s - first) / step)) : 0;
        return colours[std::size_t(level)];
    };

    const WorldRect& world = key.world;
    const double dx = world.Width() / w, dy = world.Height() / h;
    // The channels behind a pixel row are the same in every pixel column, so they are worked out
    // once.
    std::vector<IndexRange> rows(static_cast<std::size_t>(h));
    for (int py = 0; py < h; ++py) {
        // Pixel rows run down from the world's top.
        const double top = world.top - py * dy;
        rows[std::size_t(py)] =
            coveredIndices(top - dy, top, m_grid.yStart, m_grid.yStep, m_grid.channels);
    }
    std::vector<double> column(m_grid.channels);
    for (int px = 0; px < w; ++px) {
        const double left = world.left + px * dx;
        const IndexRange spectra = coveredIndices(left, left + dx, m_grid.xStart, m_grid.xStep, m_grid.spectra);
        if (spectra.last < spectra.first) {
            for (int py = 0; py < h; ++py)
                reinterpret_cast<QRgb*>(m_raster.scanLine(py))[px] = background;
            continue;
        }
        // The largest intensity of each channel over the spectra of this pixel column.
        const double* row = m_grid.values + std::size_t(spectra.first) * m_grid.channels;
        // Spectrum s starts at s * channels and its channels lie side by side. The first spectrum
        // of the span seeds the maxima and the loop merges the rest.
        std::copy(row, row + m_grid.channels, column.begin());
        for (std::ptrdiff_t s = spectra.first + 1; s <= spectra.last; ++s) {
            row = m_grid.values + std::size_t(s) * m_grid.channels;
            for (std::size_t c = 0; c < m_grid.channels; ++c)
                column[c] = std::max(column[c], row[c]);
        }
        // Taking the maximum over the channels as well gives each pixel the highest intensity it
        // covers, so a narrow peak does not vanish when many samples share one pixel.
        for (int py = 0; py < h; ++py) {
            const IndexRange& r = rows[std::size_t(py)];
            QRgb colour = background;
            if (r.first <= r.last) {
                double v = column[std::size_t(r.first)];
                for (std::ptrdiff_t c = r.first + 1; c <= r.last; ++c)
                    v = std::max(v, column[std::size_t(c)]);
                colour = colourOf(v);
            }
            reinterpret_cast<QRgb*>(m_raster.scanLine(py))[px] = colour;
        }
    }
}
