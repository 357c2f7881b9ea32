/*
 * Adds peaks to a plain curve: their baselines and drop lines, the handles of the selected peak
 * and the bounds of a marked fraction. Picked turns a press into the picked flags and peak
 * indexes, and the current gesture decides which part wins when several lie under the pointer.
 * Drawing and picking both take the drop lines from the peak's bounds, its baseline and the
 * curve's value, so a change to one has to be made in the other.
 */
#include "GrChrom.h"

#include "CurveDecimator.h"
#include "DrawDef2D.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <limits>

namespace {

// The share of the curve's range left below its lowest point.
constexpr double kRoomBelow = 0.1;

} // namespace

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
    // All baselines in one stroke and all drop lines in another: a device call per line costs more than
    // the line itself, and a run of 200 peaks would be 600 calls.
    thread_local std::vector<POINT> baselines, drops;
    // The buffers keep their memory from one draw to the next, so they have to be emptied before
    // use.
    thread_local std::vector<DWORD> pairs;
    baselines.clear();
    drops.clear();
    const WorldRect& w = mdc.GetWorld();
    for (const GrPeak& p : m_peaks) {
        // Only peaks wholly outside the visible times are skipped; one that is partly in view is
        // still drawn.
        if (p.end < w.left || p.start > w.right) {
            continue;
        }
        baselines.push_back(mdc.WorldToLogical(p.start, p.baselineStart));
        baselines.push_back(mdc.WorldToLogical(p.end, p.baselineEnd));
        for (const double t : {p.start, p.end}) {
            double y = 0.0;
            // A bound at which the curve has no value gets no drop line, so there may be fewer
            // than two per peak.
            if (Y(t, y)) {
                drops.push_back(mdc.WorldToLogical(t, p.BaselineAt(t)));
                drops.push_back(mdc.WorldToLogical(t, y));
            }
        }
    }
    // PolyPolyline wants a point count for each line, and each line here has two points. One array
    // serves both calls, so it is sized for the longer list: three peaks give 6 baseline points
    // and up to 12 drop points, hence 6 entries.
    pairs.assign(std::max(baselines.size(), drops.size()) / 2, 2);
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    const PlotPen& b = d.Pen(DrawDef2D::PenBaseline);
    const PlotPen& l = d.Pen(DrawDef2D::PenDropLine);
    CPen baseline(b.style, b.width, b.colour), drop(l.style, l.width, l.colour);
    if (!baselines.empty()) {
        dc->SelectObject(&baseline);
        dc->PolyPolyline(baselines.data(), pairs.data(), static_cast<int>(baselines.size() / 2));
    }
    if (!drops.empty()) {
        dc->SelectObject(&drop);
        dc->PolyPolyline(drops.data(), pairs.data(), static_cast<int>(drops.size() / 2));
    }
    dc->RestoreDC(saved);
    // Drawn last, so that the handles lie on top of the lines.
    drawHandles(mdc, d);
}

void GrChrom::drawHandles(MDC& mdc, const DrawDef2D& d)
{
    // selectedPeak can be set from outside and may not match the present peaks, so it is checked
    // before it is used as an index.
    if (!m_highlight || selectedPeak < 0 || selectedPeak >= static_cast<int>(m_peaks.size())) {
        return;
    }
    const GrPeak& p = m_peaks[static_cast<size_t>(selectedPeak)];
    const COLORREF colour = d.Pen(DrawDef2D::PenBaseline).colour;
    for (const CPoint at :
         {mdc.WorldToLogical(p.start, p.baselineStart), mdc.WorldToLogical(p.end, p.baselineEnd)}) {
        // The extra 1 makes up for the excluded right and bottom edges and keeps the handle
        // centred on the baseline's end.
        const CRect square(at.x - kPickTolerance, at.y - kPickTolerance, at.x + kPickTolerance + 1,
                           at.y + kPickTolerance + 1);
        mdc.GetDC()->FillSolidRect(&square, colour);
    }
}

bool GrChrom::GetMinMax(const DrawDef2D* def, WorldRect& rect) const
{
    // Starts with the caller's times but an empty y range, so that the room below is measured on
    // this curve's own height and not on that of others already in rect.
    WorldRect own{rect.left, -std::numeric_limits<double>::infinity(), rect.right,
                  std::numeric_limits<double>::infinity()};
    if (!GrCurve::GetMinMax(def, own)) {
        return false;
    }
    // Baselines may run below the curve. With a curve from 0 to 100 and a baseline end at -10 the
    // bottom becomes -10, and the room of 0.1 * 110 then lowers it to -21.
    for (const GrPeak& p : m_peaks) {
        own.bottom = std::min({own.bottom, p.baselineStart, p.baselineEnd});
    }
    // Room below only where there are baselines to grab; a plain trace keeps its own span.
    if (!m_peaks.empty())
        own.bottom -= (own.top - own.bottom) * kRoomBelow;
    rect.left = own.left;
    rect.right = own.right;
    rect.bottom = std::min(rect.bottom, own.bottom);
    rect.top = std::max(rect.top, own.top);
    return true;
}

void GrChrom::drawMarkedFraction(MDC& mdc, const DrawDef2D& d)
{
    const CurveDecimator* points = Points();
    const auto [first, last] = markedFraction;
    // The sign is tested before the cast, since a negative index would turn into a huge one. A
    // last index past the end is not refused but cut to the last sample further down.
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

// Picked calls this first, so the flags describe the latest press alone. The gesture and the
// selected peak are not touched.
void GrChrom::clearPick()
{
    pickedPoint = CPoint();
    pickedCurve = pickedPeak = pickedBaselineStart = pickedBaselineEnd = false;
    pickedDropLeft = pickedDropRight = pickedSplitPoint = pickedBaselinePoint = false;
    pickedSpanFirst = pickedSpanLast = false;
    pickedPeakIndex = editPeakIndex = -1;
}

bool GrChrom::pickDropLine(const PickRegion& region, int& peak, bool& left) const
{
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        // The first hit wins, and a peak's start is tried before its end. Where one peak ends at
        // the time the next one starts, the earlier peak's right line is therefore the one found.
        const GrPeak& p = m_peaks[i];
        for (const bool isLeft : {true, false}) {
            const double t = isLeft ? p.start : p.end;
            double y = 0.0;
            if (t < region.xa || t > region.xb || !Y(t, y)) {
                continue;
            }
            // The curve may lie below the baseline, so the two ends are sorted first. A line from
            // 2 to 10 is hit by a region from 9 to 11, because the two spans overlap.
            const double lo = std::min(y, p.BaselineAt(t)), hi = std::max(y, p.BaselineAt(t));
            if (hi >= region.ya && lo <= region.yb) {
                peak = i;
                left = isLeft;
                return true;
            }
        }
    }
    return false;
}

int GrChrom::peakUnder(const PickRegion& region) const
{
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        const GrPeak& p = m_peaks[i];
        const double t = region.worldX;
        double y = 0.0;
        if (t >= p.start && t <= p.end && Y(t, y)) {
            const double yClick = (region.ya + region.yb) / 2.0;
            // The area between baseline and curve is widened by the region's full height on both
            // sides. A region from 4 to 6 gives a slack of 2, so a peak between 0 and 10 answers
            // to clicks from -2 to 12.
            if (yClick >= std::min(y, p.BaselineAt(t)) - (region.yb - region.ya) &&
                yClick <= std::max(y, p.BaselineAt(t)) + (region.yb - region.ya)) {
                return i;
            }
        }
    }
    return -1;
}

bool GrChrom::Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region)
{
    clearPick();
    if (!m_visible) {
        return false;
    }
    pickedPoint = region.point;
    manualDrawEnabled = gesture == Gesture::DrawBaseline;
    int peak = -1;
    bool left = false;
    // Found before the gesture is looked at, because both the baseline point edit and the ordinary
    // pick need it.
    const bool onDropLine = pickDropLine(region, peak, left);
    // The single-click edits take the click wherever it touches the curve or a peak.
    if (gesture == Gesture::SplitPeak || gesture == Gesture::BaselinePoint) {
        const int under = peakUnder(region);
        pickedCurve = GrCurve::Picked(mdc, def, region);
        // At a shared edge the drop line names the peak to edit; elsewhere it is the peak under
        // the pointer, or -1 when only the curve was touched.
        if (gesture == Gesture::BaselinePoint && onDropLine) {
            (left ? pickedDropLeft : pickedDropRight) = true;
            editPeakIndex = peak;
        } else {
            editPeakIndex = under;
        }
        (gesture == Gesture::SplitPeak ? pickedSplitPoint : pickedBaselinePoint) =
            pickedCurve || under >= 0 || editPeakIndex >= 0;
        return pickedCurve || pickedSplitPoint || pickedBaselinePoint;
    }
    // Baseline ends are the handles users drag, so they win over everything else near them.
    for (int i = 0; i < static_cast<int>(m_peaks.size()); ++i) {
        const GrPeak& p = m_peaks[i];
        if (region.Contains(p.start, p.baselineStart) || region.Contains(p.end, p.baselineEnd)) {
            // When both ends lie within the region the start wins, so exactly one of the two flags
            // is set.
            pickedBaselineStart = region.Contains(p.start, p.baselineStart);
            pickedBaselineEnd = !pickedBaselineStart;
            editPeakIndex = i;
            return true;
        }
    }
    if (onDropLine) {
        (left ? pickedDropLeft : pickedDropRight) = true;
        editPeakIndex = peak;
        // Without drawing, a drop line is only the edge of its peak, which a click selects.
        pickedPeak = !manualDrawEnabled;
        pickedPeakIndex = peak;
        return true;
    }
    pickedCurve = GrCurve::Picked(mdc, def, region);
    if (const int under = peakUnder(region); under >= 0) {
        // While drawing, a press in a peak starts a baseline there rather than selecting the peak.
        pickedCurve = pickedCurve || manualDrawEnabled;
        pickedPeak = !manualDrawEnabled;
        // The index is set while drawing too, so pickedPeak has to be read to know whether the
        // press selects the peak.
        pickedPeakIndex = under;
        return true;
    }
    return pickedCurve;
}

WorldRect GrChrom::ScaleToPeak(int index, double marginPercent) const
{
    // An all-zero rectangle means there is nothing to scale to: no such peak, no curve, or no
    // samples in the span.
    if (index < 0 || index >= static_cast<int>(m_peaks.size()) || Points() == nullptr) {
        return WorldRect{0, 0, 0, 0};
    }
    const GrPeak& p = m_peaks[index];
    // The margin is a share of the peak's width: a peak from 4 to 6 at 10 percent is shown from
    // 3.8 to 6.2. Samples in the margins count towards the y range as well.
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
    // Only the top gets extra room: a span from 0 to 200 ends at 210. A flat span would have no
    // height, so it gets 1.0 instead.
    const double pad = (r.top - r.bottom) * 0.05;
    r.top += pad > 0 ? pad : 1.0;
    return r;
}
