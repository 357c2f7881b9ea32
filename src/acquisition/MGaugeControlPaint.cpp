// How a gauge paints its bars, scales, markers and value boxes, and the texts it shows.
#include "MGaugeControl.h"

#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/CPaintDC.h>
#include <resources/Resources.h>
#include <resources/panels_ids.h>

namespace {

constexpr COLORREF kGaugeSetPointColour = RGB(150, 200, 125);
constexpr COLORREF kGaugeLimitColour = RGB(225, 200, 25);
constexpr COLORREF kGaugeRatioTriangle = RGB(175, 225, 150);
constexpr COLORREF kGaugePointerInside = RGB(0, 0, 255);
constexpr COLORREF kGaugePointerBeyond = RGB(255, 0, 0);
constexpr COLORREF kGaugeBlack = RGB(0, 0, 0);
constexpr COLORREF kGaugeWhite = RGB(255, 255, 255);
constexpr COLORREF kGaugeGrey = RGB(192, 192, 192);
constexpr int kGaugeFontPoints = 80; // tenths of a point
constexpr int kGaugeLabelGap = 3;

// Rounds to the nearest whole number from zero up: 2.5 gives 3. Below zero the cut goes towards
// zero, so -1.6 gives -1.
int gaugeRound(double x)
{
    return static_cast<int>(x + 0.5);
}

CString gaugeNumber(double value, int decimals)
{
    return CString(QString::number(value, 'f', std::max(decimals, 0)));
}

void gaugeLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    // The old pen goes back before `pen` leaves scope, so the DC is not left holding a destroyed
    // one; gaugePolygon does the same with its brush.
    dc.SelectObject(old);
}

void gaugePolygon(CDC& dc, const POINT* points, int count, COLORREF edge, COLORREF fill)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, edge);
    CBrush brush;
    brush.CreateSolidBrush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(points, count);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace

// A ratio scale is labelled by the larger of its two shares. With a span of 100 and a divisor of
// 1, 50 reads 50/50, 70 uses the second text with 70, and 30 uses the first text with 100 - 30,
// again 70.
CString MGaugeControl::TickLabel(const GaugeScale& scale, double value)
{
    const double label = value / scale.labelDivisor;
    if (!scale.ratio)
        return gaugeNumber(label, scale.decimals);
    const int whole = gaugeRound(scale.Span());
    const int half = gaugeRound(scale.Span() * 0.5);
    const int part = gaugeRound(label);
    if (part == half)
        return CString(QStringLiteral("%1/%1").arg(half));
    if (part > half)
        return Resources::format(IDS_GAUGE_RATIO_SECOND, part);
    return Resources::format(IDS_GAUGE_RATIO_FIRST, whole - part);
}

// For a ratio the second share is taken from the rounded first, so the two add up to the span:
// 33.4 of 100 gives 33/67. Otherwise the field definition's format goes before the scale's
// decimals.
CString MGaugeControl::ValueText(int bar, double value) const
{
    const BarState& s = m_bars[bar];
    const GaugeScale& scale = s.values.scale;
    if (scale.ratio) {
        const int part = gaugeRound(value);
        return CString(QStringLiteral("%1/%2").arg(part).arg(gaugeRound(scale.Span()) - part));
    }
    if (s.fieldDef)
        return s.fieldDef->DoubleToString(value);
    return gaugeNumber(value, scale.decimals);
}

CString MGaugeControl::ValueBoxText(int bar) const
{
    const double value = m_bars[bar].values.value;
    if (m_bars[bar].field || !IsGaugeValueSet(value))
        return CString();
    return ValueText(bar, value);
}

CString MGaugeControl::TipTextAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return CString();
    for (int bar = 0; bar < 2; ++bar) {
        if (!showsBar(bar))
            continue;
        const GaugeBar& v = m_bars[bar].values;
        const struct
        {
            double value;
            kw::res::StringId what;
        } markers[] = {{v.markerValue, IDS_GAUGE_SET_POINT},
                       {v.markerUpper, IDS_GAUGE_UPPER_LIMIT},
                       {v.markerLower, IDS_GAUGE_LOWER_LIMIT}};
        // The order decides where arrows overlap: the set point's tip comes first, as in
        // SelectMarkerAt, but then the upper limit's, whichever limit was taken last.
        for (const auto& m : markers)
            if (hitArrow(bar, m.value, point))
                return CString((v.scale.name + Resources::string(m.what) + ValueText(bar, m.value))
                                   .toQString()
                                   .left(79));
    }
    return CString();
}

// A value exactly on a limit still counts as inside, and an unset limit is not tested. The value
// itself must be set, which DrawTicks checks before calling.
COLORREF MGaugeControl::PointerColour(const GaugeBar& bar)
{
    const bool above = IsGaugeValueSet(bar.upper) && bar.value > bar.upper;
    const bool below = IsGaugeValueSet(bar.lower) && bar.value < bar.lower;
    return above || below ? kGaugePointerBeyond : kGaugePointerInside;
}

void MGaugeControl::OnPaint()
{
    // The window keeps what was painted last and shows it in one piece: painting is already buffered.
    CPaintDC dc(this);
    CFont font;
    font.CreatePointFont(kGaugeFontPoints, "MS Sans Serif", &dc);
    CFont* oldFont = dc.SelectObject(&font);
    // Lets the tick labels show the limit zones behind them instead of boxes in the background
    // colour.
    dc.SetBkMode(TRANSPARENT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    // These calls fill the frame, the strip and, unless a field is open, the value box before
    // drawing in them, which stands in for the erase that OnEraseBackground skips.
    for (int bar = 0; bar < 2; ++bar) {
        if (!showsBar(bar))
            continue;
        DrawScale(dc, bar, window);
        DrawValueBox(dc, bar, window);
        DrawMarkers(dc, bar, menu);
    }
    FillButtonRow(dc);
    // `font` is destroyed before `dc`, being declared after it, so it must be out of the DC by
    // then.
    dc.SelectObject(oldFont);
}

// Three nested lines: highlight outside, shadow inside it, then a black rectangle; none on the side
// that faces the other bar. A bar's frame has no highlight and shadow at its bottom, a value box none
// at its top.
void MGaugeControl::outline(CDC& dc, int bar, const CRect& r, bool box)
{
    const bool facingRight = m_layout == BothBars && bar == 0;
    const bool facingLeft = m_layout == BothBars && bar == 1;
    const COLORREF colours[2] = {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    for (int i = 0; i < 3; ++i) {
        // The right and bottom edges lie outside a rectangle, hence the extra 1: for x from 0 to
        // 40 the side lines stand at 0 and 39, then 1 and 38, then 2 and 37.
        const CRect in(r.left + i, r.top + i, r.right - 1 - i, r.bottom - 1 - i);
        const COLORREF c = i < 2 ? colours[i] : kGaugeBlack;
        const bool top = i == 2 || !box;
        const bool bottom = i == 2 || box;
        // LineTo leaves out its end point, so one pixel is added to close the corner.
        if (!facingRight)
            gaugeLine(dc, in.left, in.top, in.left, in.bottom + 1, c);
        if (!facingLeft)
            gaugeLine(dc, in.right, in.top, in.right, in.bottom + 1, c);
        if (top)
            gaugeLine(dc, in.left, in.top, in.right + 1, in.top, c);
        if (bottom)
            gaugeLine(dc, in.left, in.bottom, in.right + 1, in.bottom, c);
    }
}

// Paints from back to front, each layer covering the one before, so the ticks and the pointer come
// last to stay visible on the limit zones. Without a span it stops after the outline, since no
// height can be worked out.
void MGaugeControl::DrawScale(CDC& dc, int bar, COLORREF background)
{
    const BarState& s = m_bars[bar];
    const CRect& frame = s.rects.frame;
    const CRect& scale = s.rects.scale;
    const GaugeBar& v = s.values;
    dc.FillSolidRect(&frame, background);
    if (v.scale.ratio) {
        const CRect body(frame.left, frame.top + 3, frame.right - 3, frame.bottom);
        dc.FillSolidRect(&body, kGaugeSetPointColour);
        // The triangle widens from nothing at the top to nearly the full width at the bottom, so
        // the two colours in a row show how the shares divide at that height.
        const POINT triangle[3] = {{frame.right - 4, frame.top + 5},
                                   {frame.right - 4, frame.bottom - 1},
                                   {frame.left, frame.bottom - 1}};
        gaugePolygon(dc, triangle, 3, kGaugeRatioTriangle, kGaugeRatioTriangle);
    }
    outline(dc, bar, frame, false);
    if (!v.scale.HasSpan())
        return;
    const CRect inner(frame.left + 3, frame.top + 3, frame.right - 3, frame.bottom - 3);
    if (IsGaugeValueSet(v.upper)) {
        // With the scale's bottom at 169 and the upper limit 100 pixels up, the zone ends at y 69.
        // A limit above the frame would put the zone's bottom over its top, and the test below
        // drops it.
        const CRect zone(inner.left, inner.top, inner.right, scale.bottom - ValueToPixel(bar, v.upper));
        if (zone.bottom > zone.top)
            dc.FillSolidRect(&zone, kGaugeLimitColour);
    }
    if (IsGaugeValueSet(v.lower)) {
        // Runs to the frame's end, not the scale's, so even a lower limit of zero colours the
        // inset under the scale.
        const CRect zone(inner.left, scale.bottom - ValueToPixel(bar, v.lower), inner.right, frame.bottom);
        if (zone.bottom > zone.top)
            dc.FillSolidRect(&zone, kGaugeLimitColour);
    }
    DrawTicks(dc, bar);
}

void MGaugeControl::DrawTicks(CDC& dc, int bar)
{
    const BarState& s = m_bars[bar];
    const CRect& scale = s.rects.scale;
    const GaugeBar& v = s.values;
    const int width = scale.Width();
    // Lengths are percentages of the scale's width: 35 pixels give a major tick of 19 and a minor
    // one of 12, or 10 and 7 on a ratio scale. Multiplying first matters, as 55 / 100 alone would
    // be 0 in integers.
    const int major = width * (v.scale.ratio ? 30 : 55) / 100;
    const int minor = width * (v.scale.ratio ? 20 : 35) / 100;
    // The first bar's ticks grow from its left edge, the second's from its right.
    const int edge = bar == 0 ? scale.left + 1 : scale.right - 1;
    const int inward = bar == 0 ? 1 : -1;
    if (IsGaugeValueSet(v.value)) {
        const int y = scale.bottom - ValueToPixel(bar, v.value);
        const COLORREF c = PointerColour(v);
        // The pointer is three rows thick with the middle row one pixel longer. It is drawn before
        // the ticks, so a tick at the same height stays readable on top of it.
        for (int row = -1; row <= 1; ++row) {
            const int length = major + (row == 0 ? 1 : 0);
            gaugeLine(dc, edge, y + row, edge + inward * length, y + row, c);
        }
    }
    const double span = v.scale.Span();
    // At least 1, because the loop divides by it. Both ends get a tick: 4 majors on a span of 100
    // stand at 0, 25, 50, 75 and 100.
    const int majors = std::max(v.scale.majorTicks, 1);
    for (int i = 0; i <= majors; ++i) {
        const double value = i * span / majors;
        const int y = scale.bottom - ValueToPixel(bar, value);
        const int end = edge + inward * major;
        gaugeLine(dc, edge, y, end, y, kGaugeBlack);
        const CString label = TickLabel(v.scale, value);
        const CSize size = dc.GetTextExtent(label);
        // The second bar's label stands to the left of its tick, so its own width is subtracted to
        // make it end at the gap.
        const int x = bar == 0 ? end + kGaugeLabelGap : end - kGaugeLabelGap - size.cx;
        dc.SetTextColor(kGaugeBlack);
        dc.TextOut(x, y - size.cy / 2, label);
    }
    // Counted over the whole span: 4 majors with 5 minors each make 20 steps, and every fifth
    // falls on a longer major tick and disappears in it.
    const int minors = std::max(v.scale.minorPerMajor, 1) * majors;
    for (int j = 0; j <= minors; ++j) {
        const int y = scale.bottom - ValueToPixel(bar, j * span / minors);
        gaugeLine(dc, edge, y, edge + inward * minor, y, kGaugeBlack);
    }
}

void MGaugeControl::DrawValueBox(CDC& dc, int bar, COLORREF background)
{
    const CRect& box = m_bars[bar].rects.box;
    // With a field open, neither the background nor a text is painted here, as ValueBoxText is
    // then empty; only the outline around the field is.
    if (!m_bars[bar].field)
        dc.FillSolidRect(&box, background);
    outline(dc, bar, box, true);
    const CString text = ValueBoxText(bar);
    if (text.IsEmpty())
        return;
    CRect r = box;
    dc.SetTextColor(kGaugeBlack);
    dc.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void MGaugeControl::DrawMarkers(CDC& dc, int bar, COLORREF colour)
{
    const GaugeBar& v = m_bars[bar].values;
    dc.FillSolidRect(&m_bars[bar].rects.strip, colour);
    DrawMarker(dc, bar, v.markerUpper, kGaugeLimitColour);
    DrawMarker(dc, bar, v.markerLower, kGaugeLimitColour);
    // Drawn last, so it covers limit arrows at the same height, just as SelectMarkerAt prefers it
    // on a click.
    DrawMarker(dc, bar, v.markerValue, kGaugeSetPointColour);
}

void MGaugeControl::DrawMarker(CDC& dc, int bar, double value, COLORREF colour)
{
    const int height = ValueToPixel(bar, value);
    if (height < 0)
        return;
    const BarRects& r = m_bars[bar].rects;
    const int y = r.scale.bottom - height;
    const int w = r.strip.Width();
    CPen black;
    black.CreatePen(PS_SOLID, 1, kGaugeBlack);
    CBrush grey;
    grey.CreateSolidBrush(kGaugeGrey);
    CPen* oldPen = dc.SelectObject(&black);
    CBrush* oldBrush = dc.SelectObject(&grey);
    if (bar == 0) {
        const int x = r.strip.right - 1;
        // For a strip from 0 to 10, x is 9: the grey plate covers the strip's width and 9 pixels
        // either side of y, the same reach as hitArrow's, and the arrow has its tip at 8 and its
        // base at 3, from y - 5 to y + 5. Keep plate and hit area in step.
        dc.RoundRect(x - w + 1, y - 9, x + 1, y + 10, 3, 3);
        const POINT arrow[3] = {{x - 1, y}, {x - w + 4, y - w + 5}, {x - w + 4, y + w - 5}};
        gaugePolygon(dc, arrow, 3, kGaugeWhite, colour);
        gaugeLine(dc, x - 1, y, x - w + 3, y - w + 4, kGaugeBlack);
    } else {
        // The mirror image: the second bar lies to the left of its strip, so the tip is at the
        // left edge.
        const int x = r.strip.left;
        dc.RoundRect(x, y - 9, x + w, y + 10, 3, 3);
        const POINT arrow[3] = {{x + 1, y}, {x + w - 4, y - w + 5}, {x + w - 4, y + w - 5}};
        gaugePolygon(dc, arrow, 3, kGaugeWhite, colour);
        gaugeLine(dc, x + 1, y, x + w - 3, y - w + 4, kGaugeBlack);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void MGaugeControl::FillButtonRow(CDC& dc)
{
    CRect row = m_buttonRow;
    // With the button there, only the single row above it is filled, because syncSetButton places
    // it one pixel below the row's top.
    if (m_setButton)
        row.bottom = row.top + 1;
    dc.FillSolidRect(&row, GetSysColor(COLOR_MENU));
}
