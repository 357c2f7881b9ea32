/*
 * Edits a marker's value in a text field laid over its box. Keys either step the marker, apply the
 * typed text or close the field, and after a step or a refusal the text is read back from the
 * marker. m_closeOnFocusLoss tells a user leaving the field from a focus change that the editor's
 * own calls cause.
 */
#include "MarkerEdit.h"

#include <cstdlib>
#include <framework/ui/windows/Input.h>
#include <views/PlotMarkerBox.h>

IMPLEMENT_DYNAMIC(MarkerEdit, MEdit)

BEGIN_MESSAGE_MAP(MarkerEdit, MEdit)
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT kEditId = 102;
}

MarkerEdit::MarkerEdit(EditedMarker& marker) : MEdit(1), m_marker(marker) {}

BOOL MarkerEdit::Open()
{
    CRect box;
    m_marker.Box().GetClientRect(&box);
    // The window is created on the first opening and only shown again after that, since close
    // merely hides it.
    if (!IsWindow() && !Create(WS_CHILD | WS_VISIBLE, box, &m_marker.Box(), kEditId))
        return FALSE;
    ShowWindow(SW_SHOW);
    m_closeOnFocusLoss = true;
    showValue();
    SetFocus();
    return TRUE;
}

void MarkerEdit::showValue()
{
    SetWindowText(m_marker.ValueText().Trim());
    SetSel(0, -1);
}

BOOL MarkerEdit::PreTranslateMessage(MSG* pMsg)
{
    // Return and Esc belong to the editor, not to a dialog or accelerator around it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Sent straight to the window, so the key reaches OnKeyDown without passing through the
        // translation around it.
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return MEdit::PreTranslateMessage(pMsg);
}

void MarkerEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    int steps = 0;
    switch (nChar) {
    case VK_RETURN: apply(); return;
    case VK_ESCAPE: close(); return;
    case VK_UP: steps = 1; break;
    case VK_DOWN: steps = -1; break;
    case VK_PRIOR: steps = 10; break;
    case VK_NEXT: steps = -10; break;
    default: Default(); return;
    }
    // The marker may move the focus while it steps; with the flag still set, OnKillFocus would
    // hide the editor in the middle of the step.
    m_closeOnFocusLoss = false;
    m_marker.StepBy(steps);
    m_closeOnFocusLoss = true;
    showValue();
    SetFocus();
}

void MarkerEdit::OnLButtonDown(UINT, CPoint)
{
    m_marker.Box().Select();
    Default();
}

void MarkerEdit::OnRButtonDown(UINT, CPoint)
{
    m_marker.Box().Select();
    Default();
}

void MarkerEdit::apply()
{
    CString text;
    GetWindowText(text);
    m_closeOnFocusLoss = false;
    // atof reads the leading number and ignores the rest: "12abc" gives 12, and text without a
    // number gives 0.
    const bool applied = m_marker.ApplyTyped(std::atof(text.GetString()));
    m_closeOnFocusLoss = true;
    if (applied) {
        close();
        return;
    }
    showValue();
    SetFocus();
}

void MarkerEdit::close()
{
    // Cleared first, because hiding the window and moving the focus would otherwise make
    // OnKillFocus close it a second time.
    m_closeOnFocusLoss = false;
    ShowWindow(SW_HIDE);
    m_marker.Box().Invalidate();
    m_marker.Box().SetFocus();
}

void MarkerEdit::OnKillFocus(CWnd* pNewWnd)
{
    MEdit::OnKillFocus(pNewWnd);
    if (m_closeOnFocusLoss && IsWindowVisible()) {
        m_closeOnFocusLoss = false;
        ShowWindow(SW_HIDE);
        m_marker.Box().Invalidate();
    }
}
