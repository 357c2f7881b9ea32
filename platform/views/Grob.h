// A graphic object of a plot: curves, chromatograms, legends. The drawable keeps a list of them,
// draws them through an MDC and asks them, in turn, whether a click picked them.
#pragma once

#include "MDC.h"

#include <framework/core/CString.h>
#include <memory>

class DrawDef2D;

// What a click covers: a small square around the point, in world units, with the point itself.
struct PickRegion
{
    double xa = 0.0; // x range a..b
    double xb = 0.0;
    double ya = 0.0; // y range (low..high)
    double yb = 0.0;
    double worldX = 0.0;
    int logicalY = 0;
    CPoint point;
    bool ctrl = false; // set by the caller from the key state
    bool shift = false;

    bool Contains(double x, double y) const { return x >= xa && x <= xb && y >= ya && y <= yb; }
};

class Grob
{
public:
    // Half the side of the pick square, in logical units.
    static constexpr int kPickTolerance = 4;

    Grob() = default;
    virtual ~Grob() = default;

    virtual std::unique_ptr<Grob> Clone() const = 0;
    virtual void Draw(MDC& mdc, const DrawDef2D* def) = 0;
    // True when the region touches the object; subclasses record what was hit.
    virtual bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) { return false; }
    // Widens `rect` by the object's extent; false when it has none (no data).
    virtual bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const { return false; }

    static PickRegion CalcPickRegion(const MDC& mdc, CPoint point, int tolerance = kPickTolerance);

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsHighlighted() const { return m_highlight; }
    void SetHighlight(bool highlight) { m_highlight = highlight; }
    int GetPen() const { return m_pen; }
    void SetPen(int pen) { m_pen = pen; }

protected:
    Grob(const Grob&) = default;
    Grob& operator=(const Grob&) = default;

    CString m_title;
    bool m_visible = true;
    bool m_highlight = false;
    int m_pen = 100; // the first pool pen
};
