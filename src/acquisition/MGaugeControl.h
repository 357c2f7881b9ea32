// One or two vertical bar gauges side by side: each shows a measured value against a scale with the
// limits in force, and carries markers for a set point and an upper and a lower limit that the user
// drags or types. A commit (Enter or the set button) asks the parent through WM_NOTIFY
// kMarkersCommitted with a GaugeNotify; the parent may refuse. An entry left alone for ten seconds
// closes and the markers return to the values in force.
//
// Heights are measured upwards from the bottom of a bar's scale, which stands for the value zero; the
// scale's minimum only sets the span. Painting is in MGaugeControlPaint.cpp, editing in
// MGaugeControlEdit.cpp.
#pragma once

#include "GaugeBar.h"
#include "SetPointMarker.h"

#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/windows/CWnd.h>
#include <memory>
#include <optional>

class CButton;
class CDC;
class NotifyEditControl;

class MGaugeControl : public CWnd
{
    DECLARE_DYNAMIC(MGaugeControl)
public:
    static constexpr const char* kClassName = "MGaugeControl";
    // The WM_NOTIFY code of a commit.
    static constexpr UINT kMarkersCommitted = 10;
    static constexpr UINT kFirstFieldId = 100;
    static constexpr UINT kSecondFieldId = 101;
    static constexpr UINT kSetButtonId = 103;
    static constexpr UINT_PTR kEditTimer = 104;
    static constexpr UINT_PTR kCommittedTimer = 105;
    static constexpr UINT kEditTimeoutMs = 10000;
    static constexpr UINT kCommittedDelayMs = 100;

    enum Layout
    {
        FirstBarOnly = 0,
        SecondBarOnly = 1,
        BothBars = 2
    };
    enum EntryMode
    {
        NormalEntry = 0,
        DirectEntry = 2 // the entry field stays open: no time-out, no set button
    };
    enum class Marker
    {
        None,
        SetPoint,
        Upper,
        Lower
    };

    explicit MGaugeControl(int layout = FirstBarOnly, bool autoDelete = false);
    ~MGaugeControl() override;

    // Templates' "MGaugeControl" controls become gauges (layout 0, deleting themselves); once at start.
    static void RegisterWindowClass();

    // Layout 2 is refused in direct entry.
    void SetLayout(int layout);
    // Mode 2 opens the visible bar's entry on `value` (an unset value closes it); mode 2 is refused
    // in layout 2. Any other mode closes the entries and resets the markers.
    void SetEntryMode(int mode, double value);
    void SetScale(int bar, const GaugeScale& scale);
    // The definition that checks and formats the bar's entry (copied; nullptr: none). It takes the
    // scale's span as its limits.
    void SetFieldDef(int bar, const FieldDef* def);
    // The values in force, on every status. A marker that stood on the old value follows it when the
    // scale says so, unless the user is editing that bar.
    void SetValues(int bar, double value, double upper, double lower);
    void SetAllValues(double value1, double upper1, double lower1, double value2, double upper2,
                      double lower2);
    // Takes the open entries' texts into their markers: 1 when at least one was taken, 2 when none was
    // open, 0 when one was refused (that field then has the focus with its text selected).
    int ApplyEdits();
    // Closes the entries and the set button; with reset the markers return to the values in force.
    void EndEdit(bool reset);
    // Asks the parent to accept the markers: 1 when it did, 0 when a field or the parent refused.
    int CommitMarkers();

    const GaugeBar& Bar(int bar) const { return m_bars[bar].values; }
    int GetLayout() const { return m_layout; }
    int GetEntryMode() const { return m_entryMode; }
    NotifyEditControl* EntryField(int bar) const { return m_bars[bar].field.get(); }
    CButton* SetButton() const { return m_setButton.get(); }
    bool IsTimerRunning(UINT_PTR timer) const;

    // Geometry of the last layout, in client coordinates.
    struct BarRects
    {
        CRect frame, scale, strip, box;
    };
    const BarRects& Rects(int bar) const { return m_bars[bar].rects; }
    const CRect& ButtonRow() const { return m_buttonRow; }
    void ComputeLayout(const CRect& client);

    // Height of a value above the bar's scale bottom; -1 when it cannot be plotted.
    int ValueToPixel(int bar, double x) const;
    double PixelToValue(int bar, int p) const;
    double SnapPixelToValue(int bar, int p) const;

    // Texts as painted: a tick label, the value box's text ("" while the bar's entry is open), the
    // marker tip at a point ("" where no marker arrow is).
    static CString TickLabel(const GaugeScale& scale, double value);
    CString ValueText(int bar, double value) const;
    CString ValueBoxText(int bar) const;
    CString TipTextAt(CPoint point) const;
    // The pointer's colour: red beyond a limit in force, else blue.
    static COLORREF PointerColour(const GaugeBar& bar);

    // Called by SetPointMarker while the user drags: the selected marker goes to the rectangle's bottom.
    void DragMarkerTo(int bar, const CRect& rect);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnEraseBackground(WPARAM, LPARAM);
    void OnSetButton();
    void OnFieldNotify(UINT id, NMHDR* hdr, LRESULT* result);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    struct BarState
    {
        GaugeBar values;
        BarRects rects;
        Marker selected = Marker::None;
        Marker lastLimit = Marker::Upper; // the limit chosen when both arrows are hit
        std::unique_ptr<NotifyEditControl> field;
        std::unique_ptr<FieldDef> fieldDef;
        Marker edited = Marker::None; // the marker the open field stands for
        COLORREF entryColour = 0;
    };

    bool showsBar(int bar) const;
    double* markerOf(int bar, Marker marker);
    double currentOf(int bar, Marker marker) const;
    bool hitArrow(int bar, double value, CPoint p) const;
    bool hitLine(int bar, double value, CPoint p) const;
    bool hitBox(int bar, CPoint p) const;
    void SelectMarkerAt(CPoint p);
    void clearSelection();
    void SyncEntryFields();
    void openField(int bar);
    void showMarkerInField(int bar);
    void syncSetButton();
    void restartEditTimer();
    void stopTimer(UINT_PTR timer);
    void Redraw();
    bool openValueBoxEntry(int bar, CPoint p);
    void applyCommitRule(int bar);

    // Painting (MGaugeControlPaint.cpp).
    void DrawScale(CDC& dc, int bar, COLORREF background);
    void DrawTicks(CDC& dc, int bar);
    void DrawValueBox(CDC& dc, int bar, COLORREF background);
    void DrawMarkers(CDC& dc, int bar, COLORREF colour);
    void DrawMarker(CDC& dc, int bar, double value, COLORREF colour);
    void FillButtonRow(CDC& dc);
    void outline(CDC& dc, int bar, const CRect& r, bool boxSides);

    int m_layout;
    int m_entryMode = NormalEntry;
    bool m_autoDelete;
    BarState m_bars[2];
    CRect m_buttonRow;
    std::unique_ptr<CButton> m_setButton;
    bool m_timers[2] = {false, false};
    std::optional<SetPointMarker> m_tracker;
};
