#include "ChromDrawable.h"

#include "DrawDef2D.h"
#include "GrChrom.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <limits>

namespace {

// Room above a normalized trace's apex, as the shared scale leaves above the highest one.
constexpr double kHeadroom = 0.05;

// The chromatogram's own response range over the visible times, with the shared scale's headroom.
bool ownRange(const GrChrom& chrom, const WorldRect& world, double& low, double& high)
{
    const CurveDecimator* points = chrom.Points();
    if (points == nullptr)
        return false;
    const std::span<const double> y = points->Y();
    low = std::numeric_limits<double>::infinity();
    high = -low;
    // Only the visible points: a zoomed view of a long run reads a small part of it.
    std::size_t first = 0, last = y.size();
    if (points->IsMonotonic())
        points->Range(world.left, world.right, first, last);
    for (std::size_t i = first; i < last; ++i)
        if (points->X(i) >= world.left && points->X(i) <= world.right && std::isfinite(y[i])) {
            low = std::min(low, y[i]);
            high = std::max(high, y[i]);
        }
    if (!(high > low))
        return false;
    high += (high - low) * kHeadroom;
    return true;
}

} // namespace

void ChromDrawable::NumberCurves()
{
    const bool normalized = GetDisplayMode() == DrawDef2D::DisplayNormalized;
    int next = 1;
    for (int i = 0; i < GetGrobCount(); ++i)
        if (auto* chrom = dynamic_cast<GrChrom*>(GetGrob(i)))
            chrom->position = normalized && !chrom->GetTitle().IsEmpty() ? next++ : 1;
}

void ChromDrawable::DrawViewport(MDC& mdc)
{
    const bool normalized = GetDisplayMode() == DrawDef2D::DisplayNormalized;
    const auto draw = [&](Grob* grob) {
        auto* chrom = dynamic_cast<GrChrom*>(grob);
        double low = 0.0, high = 0.0;
        if (chrom != nullptr && normalized && ownRange(*chrom, mdc.GetWorld(), low, high)) {
            const WorldRect& w = mdc.GetWorld();
            MDC own(mdc.GetDC(), mdc.GetPlotArea(), WorldRect{w.left, high, w.right, low});
            chrom->Draw(own, GetDrawDef());
            drawLabel(own, *chrom);
            return;
        }
        grob->Draw(mdc, GetDrawDef());
        if (chrom != nullptr)
            drawLabel(mdc, *chrom);
    };
    // The highlighted chromatogram last: its baselines and their handles lie over the other curves.
    for (const bool highlighted : {false, true})
        for (int i = 0; i < GetGrobCount(); ++i)
            if (Grob* grob = GetGrob(i); grob->IsVisible() && grob->IsHighlighted() == highlighted)
                draw(grob);
}

void ChromDrawable::drawLabel(MDC& mdc, const GrChrom& chrom) const
{
    const CurveDecimator* points = chrom.Points();
    if (points == nullptr || points->Size() == 0)
        return;
    const WorldRect& w = mdc.GetWorld();
    const double t = std::max(w.left, points->X(0));
    double y = 0.0;
    if (t > w.right || !chrom.Y(t, y))
        return;
    CString text;
    text.Format("%d", chrom.position);
    if (!chrom.information.IsEmpty())
        text += " " + chrom.information;
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(
        GetDrawDef()->Pen(chrom.IsHighlighted() ? int(DrawDef2D::PenHighlight) : chrom.GetPen()).colour);
    const CPoint at = mdc.WorldToLogical(t, y);
    // Above the curve's start, inside the plot area even for a trace that starts at its top.
    const int top = std::max(mdc.GetPlotArea().top, at.y - 16);
    dc->TextOut(at.x + 2, top, text);
    dc->RestoreDC(saved);
}
