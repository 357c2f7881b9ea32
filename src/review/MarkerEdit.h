// The in-place editor over a chromatogram marker's box: Return applies the typed value, Esc or leaving it
// closes it, and the arrow and page keys step the value by 1 and 10.
#pragma once

#include <base/ui/MEdit.h>

class ChromMarker;

class MarkerEdit : public MEdit
{
    DECLARE_DYNAMIC(MarkerEdit)
public:
    explicit MarkerEdit(ChromMarker& marker);
    // Opens over the whole box, showing the marker's value all selected.
    BOOL Open();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd) override;
    DECLARE_MESSAGE_MAP()

private:
    void apply();
    void close();
    void showValue();

    ChromMarker& m_marker;
    // Message boxes take the focus while a value is refused; the editor stays open then.
    bool m_closeOnFocusLoss = true;
};
