/*
 * Floats a control bar in a small frameless tool window that draws its own border, caption and
 * close box. SizeFor derives the window size from the bar's fixed layout, and RecalcLayout applies
 * it again and places the bar below the caption. Painting and mouse handling share CloseBox, so
 * the drawn cross and the clickable area agree. The caption drags the bar, a double click docks it
 * and the close box hides it.
 */
#include "CMiniDockFrameWnd.h"

#include "BarDrag.h"
#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CPaintDC.h"

#include <QFontMetrics>
#include <QWidget>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/SysColors.h>

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

constexpr int kBorderPx = 2;

int captionHeight()
{
    // Follows the default widget font, so a QApplication must exist before the first call.
    return QFontMetrics(QWidget().font()).height() + 6;
}

} // namespace

CSize CMiniDockFrameWnd::SizeFor(CControlBar& bar)
{
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    // With a caption of 20, a bar of 100 by 30 needs a window of 104 by 54.
    return CSize(size.cx + 2 * kBorderPx, size.cy + captionHeight() + 2 * kBorderPx);
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pOwner)
{
    const CSize size = SizeFor(m_bar);
    return CreateEx(0, nullptr, m_bar.GetWindowTextValue().GetString(), WS_POPUP, 0, 0, size.cx, size.cy,
                    pOwner, 0);
}

QWidget* CMiniDockFrameWnd::CreateWidget(QWidget*, const CREATESTRUCT&)
{
    // A tool window with the caption drawn here: the bar is dragged by it, not by the window manager.
    auto* w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    return w;
}

void CMiniDockFrameWnd::RecalcLayout()
{
    SetWindowText(m_bar.GetWindowTextValue().GetString());
    const CSize size = SizeFor(m_bar);
    CRect r;
    GetWindowRect(&r);
    // Keeps the top left corner, so a bar that changes size grows or shrinks to the right and
    // down.
    MoveWindow(r.left, r.top, size.cx, size.cy, TRUE);
    const CSize bar = m_bar.CalcFixedLayout(FALSE, TRUE);
    m_bar.MoveWindow(kBorderPx, kBorderPx + captionHeight(), bar.cx, bar.cy, TRUE);
    Invalidate();
}

CRect CMiniDockFrameWnd::CloseBox() const
{
    CRect client;
    GetClientRect(&client);
    // Leaves 2 pixels above and below within the caption. For a client width of 200 and a caption
    // of 20, the box spans 180 to 196 across and 4 to 20 down.
    const int side = captionHeight() - 4;
    return CRect(client.right - kBorderPx - side - 2, kBorderPx + 2, client.right - kBorderPx - 2,
                 kBorderPx + 2 + side);
}

void CMiniDockFrameWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&client, &frame);
    const CRect caption(kBorderPx, kBorderPx, client.right - kBorderPx, kBorderPx + captionHeight());
    dc.FillSolidRect(&caption, GetSysColor(COLOR_ACTIVECAPTION));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    CRect text = caption;
    text.left += 4;
    text.right = CloseBox().left - 2;
    dc.DrawText(GetWindowTextValue(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    const CRect box = CloseBox();
    CPen cross(PS_SOLID, 2, GetSysColor(COLOR_CAPTIONTEXT));
    dc.SelectObject(&cross);
    dc.MoveTo(box.left + 3, box.top + 3);
    dc.LineTo(box.right - 3, box.bottom - 3);
    dc.MoveTo(box.right - 3, box.top + 3);
    dc.LineTo(box.left + 3, box.bottom - 3);
    // Deselects cross, which is destroyed before dc because it was declared later.
    dc.SelectStockObject(BLACK_PEN);
}

void CMiniDockFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    if (CloseBox().PtInRect(point)) {
        if (CFrameWnd* frame = m_bar.GetDockingFrame()) {
            frame->ShowControlBar(&m_bar, FALSE, FALSE);
        }
        // Returns even without a docking frame, so a press on the close box never starts a drag.
        return;
    }
    ClientToScreen(&point);
    // DragBar gets screen coordinates, hence the conversion; the hit test above needed client
    // ones.
    kw::ui::DragBar(m_bar, point, *this);
}

void CMiniDockFrameWnd::OnLButtonDblClk(UINT, CPoint point)
{
    CFrameWnd* frame = m_bar.GetDockingFrame();
    if (frame != nullptr && !CloseBox().PtInRect(point)) {
        // Docks on the side recorded in the bar's m_nMRUDockSide.
        frame->DockControlBar(&m_bar, m_bar.m_nMRUDockSide);
    }
}
