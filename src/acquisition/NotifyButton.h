// A push or check button that also answers a right click: after the button's own handling of the
// release it tells its parent (WM_NOTIFY, code kNotifyRightClick, its own id), so that the parent can edit
// the value behind the button.
#pragma once

#include <framework/ui/windows/CButton.h>

class NotifyButton : public CButton
{
    DECLARE_DYNAMIC(NotifyButton)
public:
    static constexpr UINT kNotifyRightClick = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
