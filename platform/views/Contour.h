// The contour graphic of PDA data: time along x, wavelength along y, every pixel coloured by the level of
// the largest intensity among the data cells it covers, so that a narrow band never falls between two
// pixels. The levels divide the definition's intensity range (DefContour), each end taken from the data
// while unset; intensities below the lowest level show the plot's background. The raster is kept and made
// again only when the data, the world, the size in pixels or the levels change.
#pragma once

#include "ContourGrid.h"
#include "Grob.h"

#include <QImage>
#include <vector>

class DefContour;

class Contour : public Grob
{
public:
    Contour() = default;
    std::unique_ptr<Grob> Clone() const override;
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

    // Shows `grid` (the owner keeps its values alive until Detach or another Attach).
    void Attach(const ContourGrid& grid);
    void Detach();
    bool IsAttached() const { return !m_grid.IsEmpty(); }
    const ContourGrid& Grid() const { return m_grid; }
    // The data changed in place (more spectra read, a blank subtracted): the raster is made again.
    void DataChanged();

    // The lower bound of each level, lowest first, under `def` (null: the defaults); the legend lists
    // them. Empty without data.
    std::vector<double> Levels(const DefContour* def) const;
    // The levels' bounds: the lower bound of each level and, last, the upper bound of the highest.
    std::vector<double> LevelBounds(const DefContour* def) const;
    // The colour of level `index` of `count`: from blue for the lowest to red for the highest.
    static COLORREF LevelColour(int index, int count);
    // The colour of the cell holding `value` under `levels` (as Levels gives them), `background` below
    // the lowest.
    COLORREF ColourOf(double value, const std::vector<double>& levels, COLORREF background) const;

    // The raster of the last Draw (device pixels of the plot area); for tests and benchmarks.
    const QImage& Raster() const { return m_raster; }
    // How often the raster was made.
    unsigned RasterBuilds() const { return m_builds; }

protected:
    // MS data span decades: their levels are even steps of the logarithm, and an absent ion (0) is no level.
    explicit Contour(bool logLevels) : m_logLevels(logLevels) {}

private:
    struct Key
    {
        const double* values = nullptr;
        std::size_t spectra = 0;
        WorldRect world;
        int width = 0;
        int height = 0;
        std::vector<double> levels;
        COLORREF background = 0;
        unsigned generation = 0;
        bool operator==(const Key&) const = default;
    };

    double scaled(double v) const;
    void findRange();
    void makeRaster(const Key& key);

    bool m_logLevels = false;
    ContourGrid m_grid;
    double m_low = 0.0; // the data's smallest and largest intensity (scaled), found at Attach
    double m_high = 0.0;
    unsigned m_generation = 0;
    unsigned m_builds = 0;
    Key m_key;
    QImage m_raster;
};
