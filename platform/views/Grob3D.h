// A graphic of a 3D plot: 3D data (spectra at even times over even wavelengths or masses) drawn through
// the plot's projection, from the back to the front, so that what lies in front covers what lies behind.
// Long data are thinned to about one sample a pixel, keeping each stretch's largest value so no peak is
// lost, and at most so many traces are drawn into the depth.
#pragma once

#include "ContourGrid.h"
#include "Projection3D.h"

#include <framework/ui/drawing/GdiTypes.h>
#include <vector>

class CDC;
class Def3D;

class Grob3D
{
public:
    virtual ~Grob3D() = default;

    // Shows `grid` (the owner keeps its values alive until Detach or another Attach).
    void Attach(const ContourGrid& grid);
    void Detach() { Attach(ContourGrid()); }
    bool IsAttached() const { return !m_grid.IsEmpty(); }
    const ContourGrid& Grid() const { return m_grid; }
    // The data changed in place: their intensity range is found again before the next drawing.
    void SetRefresh() { m_refresh = true; }

    // The data's times, depths and intensities (from 0 or the lowest value below it); false without data.
    bool GetExtent(ViewBox3D& box) const;
    virtual void Draw(CDC* dc, const Projection3D& projection, const Def3D* def) = 0;

    // The samples [first, last] of an even axis that lie within [from, to]; first > last when none.
    static std::pair<std::ptrdiff_t, std::ptrdiff_t> Span(double from, double to, double start, double step,
                                                           std::size_t count);

protected:
    // One point of each trace a pixel wide: the largest value of the samples it covers.
    struct TracePoint
    {
        double x;
        double value;
    };
    // The trace of channel `channel` over the box's times, thinned to `columns` points at most.
    std::vector<TracePoint> trace(std::size_t channel, const Projection3D& projection, int columns) const;
    // The channels to draw, back to front, at most `most` of them.
    std::vector<std::size_t> channelsBackToFront(const Projection3D& projection, int most) const;
    int columnsOf(const Projection3D& projection) const;
    void findRange() const;

    ContourGrid m_grid;
    mutable bool m_refresh = true;
    mutable double m_low = 0.0;
    mutable double m_high = 1.0;
};
