/*
 * Turns focus, clicks, characters and Return in an edit field into notifications to its parent.
 * Return is reported as kEnter, the rest as kActivity with a detail.
 */
#include "NotifyEditControl.h"

#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/Input.h>

IMPLEMENT_DYNAMIC(NotifyEditControl, MEdit)

BEGIN_MESSAGE_MAP(NotifyEditControl, MEdit)
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void NotifyEditControl::notifyParent(UINT code, DWORD detail)
{
    EditNotify notify{};
    notify.detail = detail;
    kw::ui::SendControlNotify(*this, notify.hdr, code);
}

BOOL NotifyEditControl::PreTranslateMessage(MSG* pMsg)
{
    // Return is sent straight to the field, before dialog key handling can take it for the default
    // button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_hWnd) {
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return MEdit::PreTranslateMessage(pMsg);
}

void NotifyEditControl::OnSetFocus(CWnd* pOldWnd)
{
    MEdit::OnSetFocus(pOldWnd);
    notifyParent(kActivity, GotFocus);
}

void NotifyEditControl::OnLButtonDown(UINT, CPoint)
{
    Default();
    notifyParent(kActivity, Clicked);
}

void NotifyEditControl::OnChar(UINT nChar, UINT, UINT)
{
    // The edit handles the character first, so a parent that reads the text when notified finds it
    // already changed.
    Default();
    // Ctrl+V arrives as the character 22 before the edit pastes.
    notifyParent(kActivity, nChar == 0x16 ? Pasted : Typed);
}

void NotifyEditControl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Return ends here and never reaches the edit's own key handling.
    if (nChar == VK_RETURN) {
        notifyParent(kEnter, 0);
        return;
    }
    Default();
}
