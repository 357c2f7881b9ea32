// What a 3D plot shows and how: its graphic (borrowed), the view box of six values shared with the
// review's other plots, the full extent (the data's, or the definition's limits where set), titles, and
// the picture kept as a bitmap between paints. Drawing goes to any CDC (window bitmap, printer,
// metafile) through the oblique projection, so every output looks the same.
#pragma once

#include "PlotPicture.h"
#include "Projection3D.h"

#include <framework/core/CString.h>
#include <memory>

class CDC;
class Def3D;
class Grob3D;

class PlotDrawable3D
{
public:
    PlotDrawable3D();
    ~PlotDrawable3D();
    PlotDrawable3D(const PlotDrawable3D&) = delete;
    PlotDrawable3D& operator=(const PlotDrawable3D&) = delete;

    void SetDrawDef(const Def3D* def) { m_def = def; }
    const Def3D* GetDrawDef() const { return m_def; }
    // The graphic drawn (borrowed; null for none).
    void SetGrob(Grob3D* grob) { m_grob = grob; }
    Grob3D* GetGrob() const { return m_grob; }

    // The data's extent with the definition's set limits in its place; all unset without data.
    ViewBox3D FullExtent() const;
    const ViewBox3D& GetViewBox() const { return m_box; }
    void SetViewBox(const ViewBox3D& box) { m_box = box; }
    void ResetViewBox() { m_box = FullExtent(); }
    // The box as drawn: each unset value from the full extent.
    ViewBox3D ShownBox() const { return m_box.Resolved(FullExtent()); }

    CString title;
    CString label;
    CString xAxisTitle;
    CString yAxisTitle;
    CString zAxisTitle;

    void SetBoundingRect(const CRect& rect) { m_bounding = rect; }
    const CRect& GetBoundingRect() const { return m_bounding; }
    // The rectangle the box's outline fills within the bounding rectangle.
    CRect PlotArea() const;
    void Draw(CDC* dc);

    // The screen picture: drawn again only when marked.
    void SetRedraw() { m_redraw = true; }
    bool NeedsRedraw() const { return m_redraw; }
    void SaveBitmap(double ratio = 1.0);
    void DrawSavedBitmap(CDC* dc);
    void FreeBitmap();

private:
    void drawFrame(CDC* dc, const Projection3D& projection) const;
    void drawTicks(CDC* dc, const Projection3D& projection) const;

    const Def3D* m_def = nullptr;
    Grob3D* m_grob = nullptr;
    ViewBox3D m_box;
    CRect m_bounding;
    bool m_redraw = true;
    PlotPicture m_picture;
};
