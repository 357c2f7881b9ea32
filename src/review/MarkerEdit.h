// The in-place editor over a marker's box: Return applies the typed value, Esc or leaving it closes it,
// and the arrow and page keys step the value by 1 and 10 (the marker says what a step is).
#pragma once

#include <base/ui/MEdit.h>

class PlotMarkerBox;

// What the editor asks of the marker it edits.
class EditedMarker
{
public:
    virtual ~EditedMarker() = default;
    // The value as the box shows it.
    virtual CString ValueText() const = 0;
    // The typed value; false when the marker refuses it (it has told the user why).
    virtual bool ApplyTyped(double typed) = 0;
    // Up +1, Down -1, Page Up +10, Page Down -10; false when refused.
    virtual bool StepBy(int steps) = 0;
    virtual PlotMarkerBox& Box() = 0;
};

class MarkerEdit : public MEdit
{
    DECLARE_DYNAMIC(MarkerEdit)
public:
    explicit MarkerEdit(EditedMarker& marker);
    // Opens over the whole box, showing the marker's value all selected.
    BOOL Open();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd) override;
    // A click in the editor selects its marker first.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void apply();
    void close();
    void showValue();

    EditedMarker& m_marker;
    // Message boxes take the focus while a value is refused; the editor stays open then.
    bool m_closeOnFocusLoss = true;
};
