/*
 * Passes a right-button release on to the parent as a notification, once the button has handled
 * it.
 */
#include "NotifyButton.h"

#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/Messages.h>

IMPLEMENT_DYNAMIC(NotifyButton, CButton)

LRESULT NotifyButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    if (message != WM_RBUTTONUP)
        return result;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return result;
    // The header can live on the stack because SendMessage returns only after the parent has
    // handled it.
    NMHDR header{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), kNotifyRightClick};
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
    return result;
}
