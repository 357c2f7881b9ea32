// A rubber band over a plot window, drawn on the window's overlay with an inverting frame so that
// drawing it a second time removes it and the plot underneath never needs repainting.
#pragma once

#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/drawing/Geometry.h>

class CDC;
class CWnd;
class PlotDrawable2D;
class PlotInteractor2D;

class PlotTrackerView
{
public:
    PlotTrackerView(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd);
    virtual ~PlotTrackerView();
    PlotTrackerView(const PlotTrackerView&) = delete;
    PlotTrackerView& operator=(const PlotTrackerView&) = delete;

    void Begin(CPoint anchor);
    // Moves the band's free corner, kept inside the plot's bounding rectangle.
    void Track(CPoint point);
    // Removes the band and answers it, normalised.
    CRect End();
    // Moves the free corner to `point` a last time, removes the band and answers the world x the corner
    // reached: where a dragged line or border was let go.
    double EndAtWorldX(CPoint point);
    void Cancel() { End(); }
    bool IsTracking() const { return m_tracking; }
    CRect GetRect() const;

protected:
    // Draws (and, drawn again, removes) the band.
    virtual void DrawTrackerRect(const CRect& rect, CDC* dc);
    // The band's free corner, where the mouse is.
    CPoint GetPoint() const { return m_point; }
    // The pen colour that shows as `colour` when inverted over the plot's background.
    COLORREF XorColour(COLORREF colour) const;

    PlotInteractor2D* m_interactor;
    PlotDrawable2D* m_drawable;

private:
    void toggle();

    CWnd* m_wnd;
    CPoint m_anchor;
    CPoint m_point;
    bool m_tracking = false;
    bool m_shown = false;
};
