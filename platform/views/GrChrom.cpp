#include "GrChrom.h"

#include "CurveDecimator.h"
#include "DrawDef2D.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

void GrChrom::Draw(MDC& mdc, const DrawDef2D* def)
{
    GrCurve::Draw(mdc, def);
    const DrawDef2D defaults;
    const DrawDef2D& d = def != nullptr ? *def : defaults;
    if (m_visible) {
        drawMarkedFraction(mdc, d);
    }
    if (!m_visible || !drawPeaks || m_peaks.empty()) {
        return;
    }
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    const PlotPen& b = d.Pen(DrawDef2D::PenBaseline);
    const PlotPen& l = d.Pen(DrawDef2D::PenDropLine);
    CPen baseline(b.style, b.width, b.colour), drop(l.style, l.width, l.colour);
    const WorldRect& w = mdc.GetWorld();
    for (const GrPeak& p : m_peaks) {
        if (p.end < w.left || p.start > w.right) {
            continue;
        }
        dc->SelectObject(&baseline);
        dc->MoveTo(mdc.WorldToLogical(p.start, p.baselineStart));
        dc->LineTo(mdc.WorldToLogical(p.end, p.baselineEnd));
        dc->SelectObject(&drop);
        for (const double t : {p.start, p.end}) {
            double y = 0.0;
            if (Y(t, y)) {
                dc->MoveTo(mdc.WorldToLogical(t, p.BaselineAt(t)));
                dc->LineTo(mdc.WorldToLogical(t, y));
            }
        }
    }
    dc->RestoreDC(saved);
}

void GrChrom::drawMarkedFraction(MDC& mdc, const DrawDef2D& d)
{
    const CurveDecimator* points = Points();
    const auto [first, last] = markedFraction;
    if (points == nullptr || first < 0 || last < first || size_t(first) >= points->Size()) {
        return;
    }
    // A fraction's bounds are sample indexes of the curve: each is marked by a line across the plot.
    const WorldRect& w = mdc.GetWorld();
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    const PlotPen& h = d.Pen(DrawDef2D::PenHighlight);
    CPen pen(h.style, h.width, h.colour);
    dc->SelectObject(&pen);
    for (const double t : {points->X(size_t(first)), points->X(std::min(size_t(last), points->Size() - 1))}) {
        dc->MoveTo(mdc.WorldToLogical(t, w.bottom));
        dc->LineTo(mdc.WorldToLogical(t, w.top));
    }
    dc->RestoreDC(saved);
}

void GrChrom::clearPick()
{
    pickedPoint = CPoint();
    pickedCurve = pickedPeak = pickedBaselineStart = pickedBaselineEnd = false;
    pickedDropLeft = pickedDropRight = pickedSplitPoint = pickedBaselinePoint = false;
    pickedSpanFirst = pickedSpanLast = false;
    pickedPeakIndex = editPeakIndex = -1;
}

bool GrChrom::Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region)
{
    clearPick();
    if (!m_visible) {
        return false;
    }
    pickedPoint = region.point;
    // Baseline ends are the handles users drag, so they win over everything else near them.
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        const GrPeak& p = m_peaks[i];
        if (region.Contains(p.start, p.baselineStart) || region.Contains(p.end, p.baselineEnd)) {
            pickedBaselineStart = region.Contains(p.start, p.baselineStart);
            pickedBaselineEnd = !pickedBaselineStart;
            pickedPeak = true;
            pickedPeakIndex = editPeakIndex = i;
            return true;
        }
    }
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        const GrPeak& p = m_peaks[i];
        for (const bool left : {true, false}) {
            const double t = left ? p.start : p.end;
            double y = 0.0;
            if (t < region.xa || t > region.xb || !Y(t, y)) {
                continue;
            }
            const double lo = std::min(y, p.BaselineAt(t)), hi = std::max(y, p.BaselineAt(t));
            if (hi >= region.ya && lo <= region.yb) {
                (left ? pickedDropLeft : pickedDropRight) = true;
                pickedPeak = true;
                pickedPeakIndex = editPeakIndex = i;
                return true;
            }
        }
    }
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        const GrPeak& p = m_peaks[i];
        const double t = region.worldX;
        double y = 0.0;
        if (t >= p.start && t <= p.end && Y(t, y)) {
            const double yClick = (region.ya + region.yb) / 2.0;
            if (yClick >= std::min(y, p.BaselineAt(t)) - (region.yb - region.ya) &&
                yClick <= std::max(y, p.BaselineAt(t)) + (region.yb - region.ya)) {
                pickedPeak = true;
                pickedPeakIndex = i;
                pickedCurve = GrCurve::Picked(mdc, def, region);
                return true;
            }
        }
    }
    pickedCurve = GrCurve::Picked(mdc, def, region);
    return pickedCurve;
}

WorldRect GrChrom::ScaleToPeak(int index, double marginPercent) const
{
    if (index < 0 || index >= static_cast<int>(m_peaks.size()) || Points() == nullptr) {
        return WorldRect{0, 0, 0, 0};
    }
    const GrPeak& p = m_peaks[index];
    const double margin = (p.end - p.start) * marginPercent / 100.0;
    WorldRect r{p.start - margin, 0.0, p.end + margin, 0.0};
    size_t first = 0, last = 0, lowest = 0, highest = 0;
    m_points->Range(r.left, r.right, first, last);
    if (first >= last) {
        return WorldRect{0, 0, 0, 0};
    }
    m_points->MinMax(first, last, lowest, highest);
    r.bottom = std::min({m_points->Y()[lowest], p.baselineStart, p.baselineEnd});
    r.top = m_points->Y()[highest];
    const double pad = (r.top - r.bottom) * 0.05;
    r.top += pad > 0 ? pad : 1.0;
    return r;
}
