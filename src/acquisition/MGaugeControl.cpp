/*
 * Runs the gauge as a window: it divides the client area into rectangles, converts between values
 * and pixel heights, takes new scales and values, and handles the timers and the mouse.
 * ComputeLayout fills the rectangles in m_bars that conversions, hit tests and painting read, so
 * it has to run before them. A left press selects a marker or opens a value box, and on a marker
 * it also starts a drag, which m_tracker carries until the button is released.
 */
#include "MGaugeControl.h"

#include "NotifyEditControl.h"

#include <QWidget>
#include <cmath>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>

IMPLEMENT_DYNAMIC(MGaugeControl, CWnd)

BEGIN_MESSAGE_MAP(MGaugeControl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_ERASEBKGND, &MGaugeControl::OnEraseBackground)
ON_BN_CLICKED(MGaugeControl::kSetButtonId, &MGaugeControl::OnSetButton)
ON_NOTIFY_RANGE(NotifyEditControl::kActivity, MGaugeControl::kFirstFieldId, MGaugeControl::kSecondFieldId,
                &MGaugeControl::OnFieldNotify)
ON_NOTIFY_RANGE(NotifyEditControl::kEnter, MGaugeControl::kFirstFieldId, MGaugeControl::kSecondFieldId,
                &MGaugeControl::OnFieldNotify)
END_MESSAGE_MAP()

namespace {

// Room of the marker strips beside the bars, and how the scale sits inside a bar's frame.
constexpr int kGaugeStripWidth = 10;
// The top and bottom insets leave room for the labels of the end ticks, which DrawTicks centres on
// the tick's height.
constexpr int kGaugeScaleInsetLeft = 2;
constexpr int kGaugeScaleInsetTop = 12;
constexpr int kGaugeScaleInsetRight = 3;
constexpr int kGaugeScaleInsetBottom = 10;

CRect gaugeScaleOf(const CRect& frame)
{
    return CRect(frame.left + kGaugeScaleInsetLeft, frame.top + kGaugeScaleInsetTop,
                 frame.right - kGaugeScaleInsetRight, frame.bottom - kGaugeScaleInsetBottom);
}

} // namespace

MGaugeControl::MGaugeControl(int layout, bool autoDelete) : m_layout(layout), m_autoDelete(autoDelete) {}

MGaugeControl::~MGaugeControl() = default;

void MGaugeControl::RegisterWindowClass()
{
    AfxRegisterControlClass(kClassName, [] { return new MGaugeControl(FirstBarOnly, true); });
}

// A gauge made by the registered factory frees itself here, so no code may touch a member after
// the delete.
void MGaugeControl::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (m_autoDelete)
        delete this;
}

int MGaugeControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Tips are asked for as the pointer moves over the markers.
    if (GetWidget() != nullptr)
        GetWidget()->setMouseTracking(true);
    return 0;
}

void MGaugeControl::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    ComputeLayout(CRect(0, 0, cx, cy));
}

bool MGaugeControl::showsBar(int bar) const
{
    return m_layout == BothBars || m_layout == bar;
}

// Both bars in a 100 by 240 client: e is 30 and h is 50, so the frames run from x 10 to 50 and
// from 50 to 90, down to y 179; the value boxes take 180 to 210 and the button row 210 to 240.
void MGaugeControl::ComputeLayout(const CRect& client)
{
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    const int e = (B - T) / 8;
    const int h = (R - L) / 2;
    BarRects& first = m_bars[0].rects;
    BarRects& second = m_bars[1].rects;
    // Emptied first, so a bar the layout hides keeps no old rectangles and the loop below skips
    // its scale.
    first = BarRects{};
    second = BarRects{};
    switch (m_layout) {
    case FirstBarOnly:
        first.frame = CRect(L + kGaugeStripWidth, T, R, B - 2 * e - 1);
        first.box = CRect(L + kGaugeStripWidth, B - 2 * e, R, B - e);
        first.strip = CRect(L, T, L + kGaugeStripWidth, B);
        m_buttonRow = CRect(L + kGaugeStripWidth, B - e, R, B);
        break;
    case SecondBarOnly:
        second.frame = CRect(L, T, R - kGaugeStripWidth, B - 2 * e - 1);
        second.box = CRect(L, B - 2 * e, R - kGaugeStripWidth, B - e);
        second.strip = CRect(R - kGaugeStripWidth, T, R, B);
        m_buttonRow = CRect(L, B - e, R - kGaugeStripWidth, B);
        break;
    default:
        first.frame = CRect(L + kGaugeStripWidth, T, R - h, B - 2 * e - 1);
        second.frame = CRect(L + h, T, R - kGaugeStripWidth, B - 2 * e - 1);
        first.box = CRect(first.frame.left, B - 2 * e, first.frame.right, B - e);
        second.box = CRect(second.frame.left, B - 2 * e, second.frame.right, B - e);
        first.strip = CRect(L, T, L + kGaugeStripWidth, B);
        second.strip = CRect(R - kGaugeStripWidth, T, R, B);
        m_buttonRow = CRect(L + kGaugeStripWidth, B - e, R - kGaugeStripWidth, B);
        break;
    }
    for (BarState& bar : m_bars)
        if (!bar.rects.frame.IsRectEmpty())
            bar.rects.scale = gaugeScaleOf(bar.rects.frame);
}

// The minimum is not subtracted: with a span of 200 over 100 pixels, 51 gives 25.5 + 0.5, so 26.
// Nothing clamps the result: a value above the span lands above the scale, and one well below zero
// gives a negative height, which hitArrow, hitLine and DrawMarker treat as not plottable.
int MGaugeControl::ValueToPixel(int bar, double x) const
{
    const GaugeScale& scale = m_bars[bar].values.scale;
    if (!scale.HasSpan() || !IsGaugeValueSet(x))
        return -1;
    const int height = m_bars[bar].rects.scale.bottom - m_bars[bar].rects.scale.top;
    const double unitsPerPixel = height > 0 ? scale.Span() / height : 0.0;
    if (unitsPerPixel == 0.0)
        return 0;
    return static_cast<int>(x / unitsPerPixel + 0.5);
}

double MGaugeControl::PixelToValue(int bar, int p) const
{
    const GaugeScale& scale = m_bars[bar].values.scale;
    if (!scale.HasSpan())
        return kGaugeUnset;
    const int height = m_bars[bar].rects.scale.bottom - m_bars[bar].rects.scale.top;
    return height > 0 ? scale.Span() / height * p : 0.0;
}

double MGaugeControl::SnapPixelToValue(int bar, int p) const
{
    const double value = PixelToValue(bar, p);
    const double step = m_bars[bar].values.scale.snapStep;
    if (!IsGaugeValueSet(value) || step <= 0.0)
        return value;
    // Adding half a step before cutting picks the nearest step: with a step of 5, 12.4 becomes 10
    // and 12.5 becomes 15.
    return step * std::trunc((value + step / 2) / step);
}

void MGaugeControl::SetLayout(int layout)
{
    // SetEntryMode refuses the reverse order, so direct entry with both bars never arises; its one
    // field belongs to the one visible bar.
    if (layout == BothBars && m_entryMode == DirectEntry)
        return;
    m_layout = layout;
    CRect client;
    GetClientRect(&client);
    ComputeLayout(client);
    Redraw();
}

void MGaugeControl::SetScale(int bar, const GaugeScale& scale)
{
    m_bars[bar].values.scale = scale;
    Redraw();
}

// The limits are copied from the scale as it stands now, so call SetScale first; a later SetScale
// leaves them unchanged.
void MGaugeControl::SetFieldDef(int bar, const FieldDef* def)
{
    BarState& state = m_bars[bar];
    state.fieldDef.reset();
    if (def != nullptr) {
        state.fieldDef = std::make_unique<FieldDef>(*def);
        const GaugeScale& scale = state.values.scale;
        if (IsGaugeValueSet(scale.minimum))
            state.fieldDef->SetMin(scale.minimum);
        if (IsGaugeValueSet(scale.maximum))
            state.fieldDef->SetMax(scale.maximum);
    }
    // An open field was given the address of the definition just freed, so it gets the new one, or
    // nullptr, at once.
    if (state.field)
        state.field->SetFieldDef(state.fieldDef.get(), markerOf(bar, state.edited));
}

void MGaugeControl::SetValues(int bar, double value, double upper, double lower)
{
    BarState& state = m_bars[bar];
    GaugeBar& v = state.values;
    if (!state.field) {
        // Compares pixels, not values: at half a unit per pixel, a marker at 50.1 and an old value
        // of 50 both give 100, so the marker follows. Two unset values both give -1, so an unset
        // marker can pick up the first real value. This must run before the old values are
        // overwritten below.
        const auto follow = [&](bool allowed, double& marker, double old, double now) {
            if (allowed && ValueToPixel(bar, marker) == ValueToPixel(bar, old))
                marker = now;
        };
        follow(v.scale.valueMarkerFollows, v.markerValue, v.value, value);
        follow(v.scale.limitMarkersFollow, v.markerUpper, v.upper, upper);
        follow(v.scale.limitMarkersFollow, v.markerLower, v.lower, lower);
    }
    v.value = value;
    v.upper = upper;
    v.lower = lower;
    Redraw();
}

void MGaugeControl::SetAllValues(double value1, double upper1, double lower1, double value2, double upper2,
                                 double lower2)
{
    SetValues(0, value1, upper1, lower1);
    SetValues(1, value2, upper2, lower2);
}

bool MGaugeControl::IsTimerRunning(UINT_PTR timer) const
{
    return m_timers[timer == kEditTimer ? 0 : 1];
}

void MGaugeControl::restartEditTimer()
{
    SetTimer(kEditTimer, kEditTimeoutMs);
    m_timers[0] = true;
}

void MGaugeControl::stopTimer(UINT_PTR timer)
{
    KillTimer(timer);
    m_timers[timer == kEditTimer ? 0 : 1] = false;
}

void MGaugeControl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kEditTimer && nIDEvent != kCommittedTimer)
        return CWnd::OnTimer(nIDEvent);
    if (m_entryMode == DirectEntry) {
        stopTimer(nIDEvent);
        return;
    }
    // When the edit timer runs out the markers return to the values in force; the commit timer
    // only closes the entry and keeps the markers. EndEdit stops both, so neither fires again by
    // itself.
    EndEdit(nIDEvent == kEditTimer);
}

void MGaugeControl::Redraw()
{
    if (!IsWindow())
        return;
    // The entry fields and the set button paint themselves; repainting under them would only flicker.
    Invalidate(FALSE);
}

void MGaugeControl::OnMouseMove(UINT, CPoint point)
{
    if (m_tracker) {
        m_tracker->TrackTo(point);
        return;
    }
    if (GetWidget() != nullptr)
        GetWidget()->setToolTip(TipTextAt(point).toQString());
}

void MGaugeControl::OnLButtonDown(UINT, CPoint point)
{
    SelectMarkerAt(point);
    for (int bar = 0; bar < 2; ++bar) {
        if (m_bars[bar].selected == Marker::None)
            continue;
        // SyncEntryFields has to come first, as it opens the field and binds it to the selected
        // marker. Without a field definition no field opens, but the timer and the drag still
        // start.
        SyncEntryFields();
        showMarkerInField(bar);
        restartEditTimer();
        // The selection stays while the marker is dragged; the button's release ends both.
        m_tracker.emplace(*this, bar, point);
        SetCapture();
        return;
    }
    if (!openValueBoxEntry(0, point))
        openValueBoxEntry(1, point);
    // openValueBoxEntry selects the set point so that SyncEntryFields opens its field; the field
    // stays bound through `edited` after the selection is dropped.
    clearSelection();
}

void MGaugeControl::OnLButtonUp(UINT, CPoint)
{
    if (!m_tracker)
        return;
    m_tracker.reset();
    ReleaseCapture();
    clearSelection();
    Redraw();
}

// A right click neither selects nor opens a menu over a gauge.
void MGaugeControl::OnRButtonDown(UINT, CPoint) {}

void MGaugeControl::OnRButtonUp(UINT, CPoint) {}

LRESULT MGaugeControl::OnEraseBackground(WPARAM, LPARAM)
{
    // Nonzero reports the background as done; OnPaint fills the areas itself.
    return 1;
}
