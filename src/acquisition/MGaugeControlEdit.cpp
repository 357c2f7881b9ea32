// The gauge's editing: which marker a click takes, the entry fields and the set button, dragging,
// and committing the markers to the parent.
#include "GaugeNotify.h"
#include "MGaugeControl.h"
#include "NotifyEditControl.h"

#include <QFont>
#include <QLineEdit>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/ControlNotify.h>
#include <resources/Resources.h>
#include <resources/panels_ids.h>

namespace {

// The same shades as the markers in MGaugeControlPaint.cpp, so the field's background tells which
// kind of marker it edits; change both together.
constexpr COLORREF kGaugeSetPointEntry = RGB(150, 200, 125);
constexpr COLORREF kGaugeLimitEntry = RGB(225, 200, 25);
// Limits closer than this share of the span are pulled apart.
constexpr double kGaugeLimitGap = 0.05;
constexpr int kGaugeFieldFontPixels = 11;

} // namespace

// The pointer leads into m_bars, and the entry field is bound to it. None gives nullptr, so a
// caller that may pass None has to test the result.
double* MGaugeControl::markerOf(int bar, Marker marker)
{
    GaugeBar& v = m_bars[bar].values;
    switch (marker) {
    case Marker::SetPoint:
        return &v.markerValue;
    case Marker::Upper:
        return &v.markerUpper;
    case Marker::Lower:
        return &v.markerLower;
    default:
        return nullptr;
    }
}

// Whatever is not the set point or the upper limit, None included, gets the lower limit, so pass a
// real marker.
double MGaugeControl::currentOf(int bar, Marker marker) const
{
    const GaugeBar& v = m_bars[bar].values;
    return marker == Marker::SetPoint ? v.value : marker == Marker::Upper ? v.upper : v.lower;
}

// The hit area is the strip's full width and reaches that width less one up and down: with a strip
// of 10, a marker at y 100 is hit from 91 to 109. Arrows of close values therefore overlap, and
// SelectMarkerAt has to choose.
bool MGaugeControl::hitArrow(int bar, double value, CPoint p) const
{
    const int height = ValueToPixel(bar, value);
    if (height < 0)
        return false;
    const BarRects& r = m_bars[bar].rects;
    const int y = r.scale.bottom - height;
    const int reach = r.strip.Width() - 1;
    return p.x >= r.strip.left && p.x <= r.strip.right && p.y >= y - reach && p.y <= y + reach;
}

bool MGaugeControl::hitLine(int bar, double value, CPoint p) const
{
    const int height = ValueToPixel(bar, value);
    if (height < 0)
        return false;
    const BarRects& r = m_bars[bar].rects;
    const int y = r.scale.bottom - height;
    return p.x >= r.scale.left && p.x <= r.scale.right && p.y >= y - 1 && p.y <= y + 1;
}

bool MGaugeControl::hitBox(int bar, CPoint p) const
{
    const CRect& box = m_bars[bar].rects.box;
    return p.x >= box.left + 3 && p.x <= box.right - 3 && p.y >= box.top + 1 && p.y <= box.bottom - 3;
}

void MGaugeControl::clearSelection()
{
    for (BarState& bar : m_bars)
        bar.selected = Marker::None;
}

// At most one marker ends up selected: the first visible bar with a hit wins, and in it the set
// point goes before the limits. Where both limit arrows are hit, the limit taken last is chosen
// again.
void MGaugeControl::SelectMarkerAt(CPoint p)
{
    clearSelection();
    for (int bar = 0; bar < 2; ++bar) {
        if (!showsBar(bar))
            continue;
        BarState& s = m_bars[bar];
        const GaugeBar& v = s.values;
        const bool upperArrow = hitArrow(bar, v.markerUpper, p);
        const bool lowerArrow = hitArrow(bar, v.markerLower, p);
        Marker chosen = Marker::None;
        if (hitArrow(bar, v.markerValue, p) || hitLine(bar, v.markerValue, p))
            chosen = Marker::SetPoint;
        else if (upperArrow && lowerArrow)
            chosen = s.lastLimit;
        else if (upperArrow || hitLine(bar, v.markerUpper, p))
            chosen = Marker::Upper;
        else if (lowerArrow || hitLine(bar, v.markerLower, p))
            chosen = Marker::Lower;
        if (chosen == Marker::None)
            continue;
        s.selected = chosen;
        // Kept for the next tie here and for applyCommitRule, which moves this limit when the two
        // have crossed.
        if (chosen != Marker::SetPoint)
            s.lastLimit = chosen;
        s.entryColour = chosen == Marker::SetPoint ? kGaugeSetPointEntry : kGaugeLimitEntry;
        return;
    }
}

bool MGaugeControl::openValueBoxEntry(int bar, CPoint p)
{
    BarState& s = m_bars[bar];
    // False lets OnLButtonDown try the other bar. A hit on the box returns true even when the bar
    // has no definition and no field opens.
    if (!showsBar(bar) || !hitBox(bar, p) || !IsGaugeValueSet(s.values.markerValue))
        return false;
    s.selected = Marker::SetPoint;
    s.entryColour = kGaugeSetPointEntry;
    SyncEntryFields();
    showMarkerInField(bar);
    if (s.field) {
        restartEditTimer();
        s.field->SetFocus();
        s.field->SetSel(0, -1);
    }
    return true;
}

void MGaugeControl::openField(int bar)
{
    BarState& s = m_bars[bar];
    CRect r = s.rects.box;
    // With both bars shown, the side facing the other bar has no outline, so the field runs up to
    // it; the outer side and the bottom leave three pixels for the lines.
    r.left += (m_layout == BothBars && bar == 1) ? 0 : 3;
    r.right -= (m_layout == BothBars && bar == 0) ? 0 : 3;
    r.top += 1;
    r.bottom -= 3;
    s.field = std::make_unique<NotifyEditControl>();
    s.field->Create(WS_CHILD | WS_VISIBLE, r, this, bar == 0 ? kFirstFieldId : kSecondFieldId);
    if (auto* line = qobject_cast<QLineEdit*>(s.field->GetWidget())) {
        line->setAlignment(Qt::AlignCenter);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(kGaugeFieldFontPixels);
        line->setFont(font);
        line->setFrame(false);
    }
}

// Takes the colour from entryColour, so callers set that along with the selection beforehand.
void MGaugeControl::showMarkerInField(int bar)
{
    BarState& s = m_bars[bar];
    if (!s.field)
        return;
    s.field->UpdateText();
    if (QWidget* w = s.field->GetWidget()) {
        const COLORREF c = s.entryColour;
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        w->setPalette(palette);
    }
}

void MGaugeControl::SyncEntryFields()
{
    for (int bar = 0; bar < 2; ++bar) {
        BarState& s = m_bars[bar];
        // A bar without a selection keeps its field and binding, so an entry open in one bar
        // survives a click in the other.
        if (s.selected == Marker::None)
            continue;
        // The open field is about to pass to another marker; UpdateObject first takes the typed
        // text into the marker it stood for, or the rebinding below would lose it.
        if (s.field && s.edited != s.selected && s.edited != Marker::None)
            s.field->UpdateObject();
        s.edited = s.selected;
        // A field whose definition was removed is closed, and a missing field is opened only where
        // a definition exists.
        if (s.field && !s.fieldDef) {
            s.field->DestroyWindow();
            s.field.reset();
        } else if (!s.field && s.fieldDef) {
            openField(bar);
        }
        if (s.field)
            s.field->SetFieldDef(s.fieldDef.get(), markerOf(bar, s.edited));
    }
    syncSetButton();
}

// The button exists while a field is open outside direct entry. It is created or destroyed only on
// a change, so the repeated calls during a drag do nothing.
void MGaugeControl::syncSetButton()
{
    const bool fieldOpen = m_bars[0].field || m_bars[1].field;
    if (fieldOpen && !m_setButton && m_entryMode != DirectEntry) {
        CRect r = m_buttonRow;
        r.top += 1;
        m_setButton = std::make_unique<CButton>();
        m_setButton->Create(Resources::string(IDS_GAUGE_SET), WS_CHILD | WS_VISIBLE, r, this, kSetButtonId);
        if (m_setButton->GetWidget() != nullptr)
            m_setButton->GetWidget()->setToolTip(Resources::string(IDS_GAUGE_SET_TIP).toQString());
    } else if (m_setButton && (!fieldOpen || m_entryMode == DirectEntry)) {
        m_setButton->DestroyWindow();
        m_setButton.reset();
    }
}

void MGaugeControl::DragMarkerTo(int bar, const CRect& rect)
{
    SyncEntryFields();
    BarState& s = m_bars[bar];
    if (s.field)
        restartEditTimer();
    double* marker = markerOf(bar, s.selected);
    if (marker == nullptr)
        return;
    // The rectangle's bottom edge marks the height: with the scale's bottom at 169, an edge at 119
    // is 50 pixels up, which is then snapped to a step.
    const double value = SnapPixelToValue(bar, s.rects.scale.bottom - rect.bottom);
    const GaugeBar& v = s.values;
    // On a span of 100 the gap is 5: with the second bar's lower marker at 40, its upper marker
    // ignores positions of 45 and below and keeps its last value.
    const double gap = kGaugeLimitGap * v.scale.Span();
    // Only the second bar keeps its limits apart while dragging; the first is put right on commit.
    const bool refused =
        bar == 1 &&
        ((s.selected == Marker::Upper && IsGaugeValueSet(v.markerLower) && value <= v.markerLower + gap) ||
         (s.selected == Marker::Lower && IsGaugeValueSet(v.markerUpper) && value >= v.markerUpper - gap));
    if (!refused)
        *marker = value;
    InvalidateRect(&s.rects.strip, FALSE);
    InvalidateRect(&s.rects.scale, FALSE);
    showMarkerInField(bar);
}

int MGaugeControl::ApplyEdits()
{
    int taken = 2;
    for (BarState& s : m_bars) {
        if (!s.field || !s.fieldDef)
            continue;
        restartEditTimer();
        if (!s.field->UpdateObject()) {
            s.field->SetFocus();
            s.field->SetSel(0, -1);
            // The first bar's entry may already have been taken; a refusal by the second does not
            // undo that.
            return 0;
        }
        taken = 1;
    }
    return taken;
}

void MGaugeControl::EndEdit(bool reset)
{
    stopTimer(kEditTimer);
    stopTimer(kCommittedTimer);
    for (int bar = 0; bar < 2; ++bar) {
        BarState& s = m_bars[bar];
        if (s.field) {
            s.field->DestroyWindow();
            s.field.reset();
        }
        s.edited = Marker::None;
        if (!reset)
            continue;
        // An unset marker is passed over, so a reset does not make a marker appear that the bar
        // does not carry.
        for (Marker m : {Marker::SetPoint, Marker::Upper, Marker::Lower})
            if (double* marker = markerOf(bar, m); IsGaugeValueSet(*marker))
                *marker = currentOf(bar, m);
    }
    // Has to follow the loop, since the button goes only once both fields are gone.
    syncSetButton();
    Redraw();
}

void MGaugeControl::applyCommitRule(int bar)
{
    BarState& s = m_bars[bar];
    GaugeBar& v = s.values;
    if (!IsGaugeValueSet(v.markerUpper) || !IsGaugeValueSet(v.markerLower) || v.markerUpper > v.markerLower)
        return;
    // The limit taken last is the one that moves. On a span of 100 with lower at 60 and upper at
    // 50, upper becomes 65 if it was taken last; otherwise lower becomes 45.
    const double gap = kGaugeLimitGap * v.scale.Span();
    if (s.lastLimit == Marker::Upper)
        v.markerUpper = v.markerLower + gap;
    else
        v.markerLower = v.markerUpper - gap;
}

int MGaugeControl::CommitMarkers()
{
    // Stopped so that it cannot run out and reset the markers while the message box is open or the
    // parent decides; both refusals below start it again.
    stopTimer(kEditTimer);
    for (BarState& s : m_bars) {
        if (!s.field || !s.fieldDef)
            continue;
        const CString text = s.field->GetWindowTextValue();
        if (const CString why = s.fieldDef->Validate(text); !why.IsEmpty()) {
            AfxMessageBox(why);
            s.field->SetSel(0, -1);
            restartEditTimer();
            return 0;
        }
        s.field->UpdateObject();
    }
    GaugeNotify notify{};
    // Preset, so a parent that leaves the notify untouched accepts the markers.
    notify.accept = TRUE;
    // The parent gets value, upper and lower of both bars in this order, a hidden bar's included.
    // It may change them, as an accepted notify is written back below.
    double* const markers[6] = {&m_bars[0].values.markerValue, &m_bars[0].values.markerUpper,
                                &m_bars[0].values.markerLower, &m_bars[1].values.markerValue,
                                &m_bars[1].values.markerUpper, &m_bars[1].values.markerLower};
    for (int i = 0; i < 6; ++i)
        notify.markers[i] = *markers[i];
    kw::ui::SendControlNotify(*this, notify.hdr, kMarkersCommitted);
    if (!notify.accept) {
        restartEditTimer();
        return 0;
    }
    for (int i = 0; i < 6; ++i)
        *markers[i] = notify.markers[i];
    // Applied after the write-back, because the parent's numbers may leave the limits crossed too.
    applyCommitRule(0);
    applyCommitRule(1);
    // Closing waits for a timer because EndEdit destroys the field and the button, and this commit
    // may still be running inside a handler of one of them.
    SetTimer(kCommittedTimer, kCommittedDelayMs);
    m_timers[1] = true;
    Redraw();
    return 1;
}

void MGaugeControl::SetEntryMode(int mode, double value)
{
    if (mode == DirectEntry && m_layout == BothBars)
        return;
    m_entryMode = mode;
    if (mode != DirectEntry || !IsGaugeValueSet(value)) {
        // Stored before EndEdit, whose reset passes over unset markers; otherwise the value in
        // force would come back as the set point.
        if (mode == DirectEntry)
            m_bars[m_layout == SecondBarOnly ? 1 : 0].values.markerValue = value;
        EndEdit(true);
        return;
    }
    const int bar = m_layout == SecondBarOnly ? 1 : 0;
    BarState& s = m_bars[bar];
    s.values.markerValue = value;
    s.selected = Marker::SetPoint;
    s.entryColour = kGaugeSetPointEntry;
    SyncEntryFields();
    showMarkerInField(bar);
    clearSelection();
    Redraw();
}

void MGaugeControl::OnSetButton()
{
    CommitMarkers();
}

void MGaugeControl::OnFieldNotify(UINT, NMHDR* hdr, LRESULT* result)
{
    // Enter is answered with the commit's result, 1 or 0; activity only restarts the ten seconds,
    // and in direct entry OnTimer then just stops the timer.
    if (hdr->code == NotifyEditControl::kEnter) {
        *result = CommitMarkers();
        return;
    }
    restartEditTimer();
    *result = 0;
}
