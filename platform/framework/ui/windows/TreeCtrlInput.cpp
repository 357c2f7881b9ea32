// How a tree control takes the mouse: drags of an item with either button, and the right click that
// becomes NM_RCLICK only once the button comes up without a drag.
#include "CTreeCtrl.h"
#include "TreeWidget.h"

#include <utility>

LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnMouseDown(message, KW_MSG_POINT(lParam));
        break;
    case WM_MOUSEMOVE:
        if (OnMouseMove(static_cast<UINT>(wParam), KW_MSG_POINT(lParam))) {
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        m_drag.Release(MK_LBUTTON);
        break;
    case WM_RBUTTONUP: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnRightButtonUp();
        return result;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTreeCtrl::OnMouseDown(UINT message, CPoint at)
{
    m_menuWaiting = false;
    m_drag.Press(message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at, HitTest(at) != nullptr);
}

// A held button drags the item it went down on; it never selects along the way as Qt's lists do.
bool CTreeCtrl::OnMouseMove(UINT keys, CPoint at)
{
    if ((keys & (MK_LBUTTON | MK_RBUTTON)) == 0) {
        return false;
    }
    if (const UINT button = m_drag.Move(keys, at)) {
        m_menuWaiting = false;
        BeginDrag(button);
    }
    return true;
}

void CTreeCtrl::BeginDrag(UINT button)
{
    const CPoint at = m_drag.PressedAt();
    QTreeWidgetItem* dragged = kw::ui::treeItem(HitTest(at));
    if (dragged == nullptr) {
        return;
    }
    NMTREEVIEW nm = Change(dragged, nullptr, TVC_UNKNOWN);
    nm.itemNew.state = GetItemState(kw::ui::treeHandle(dragged), TVIS_SELECTED);
    nm.ptDrag = at;
    kw::ui::SendControlNotify(*this, nm.hdr, button == MK_LBUTTON ? TVN_BEGINDRAG : TVN_BEGINRDRAG);
}

void CTreeCtrl::OnContextMenuAsked(CPoint screen)
{
    // X asks for the menu as the button goes down; the press may still become a drag.
    if (m_drag.IsPending(MK_RBUTTON)) {
        m_menuWaiting = true;
        m_menuAt = screen;
        return;
    }
    NMHDR hdr{};
    kw::ui::SendRightClick(*this, hdr, screen);
}

void CTreeCtrl::OnRightButtonUp()
{
    const bool click = m_drag.Release(MK_RBUTTON);
    if (std::exchange(m_menuWaiting, false) && click) {
        NMHDR hdr{};
        kw::ui::SendRightClick(*this, hdr, m_menuAt);
    }
}
