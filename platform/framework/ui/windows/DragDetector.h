// Tells from a list's or a tree's mouse messages when the person starts dragging, as Win32 lists do: a
// button pressed on an item, and the pointer moved past the drag distance while the button is held. A
// press that comes up without a drag was a click. Lists use it to hold back what X does at the press and
// Win32 at the release (a right click's context menu), since the press may still become a drag.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>

class DragDetector
{
public:
    // A button (MK_LBUTTON or MK_RBUTTON) went down at `at`; only a press on an item can start a drag.
    void Press(UINT button, CPoint at, bool onItem);
    // A move with `keys` (MK_* of WM_MOUSEMOVE) held: the button whose drag starts with it, or 0. A drag
    // starts once per press.
    UINT Move(UINT keys, CPoint at);
    // The button came up: true when it ends a press on an item that did not become a drag.
    bool Release(UINT button);
    // A press of `button` on an item is held and may still become a drag.
    bool IsPending(UINT button) const { return m_button == button && button != 0; }
    CPoint PressedAt() const { return m_at; }

private:
    UINT m_button = 0; // the button pressed on an item and not yet dragged; 0 when none
    CPoint m_at;
};
