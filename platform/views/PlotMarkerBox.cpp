/*
 * Runs the mouse, menu and painting of a marker's box, leaving the meaning of each step to the
 * derived class. A press goes to BeginDrag and Select, moves go to DragTo as a wanted centre, and
 * the release goes to EndDrag. Each mouse handler asks RefusesInput first or along with its other
 * conditions, so a refusal during a drag stops further moves too.
 */
#include "PlotMarkerBox.h"

#include "PlotView2D.h"

#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPaintDC.h>

IMPLEMENT_DYNAMIC(PlotMarkerBox, CWnd)

BEGIN_MESSAGE_MAP(PlotMarkerBox, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT kMarkerBoxId = 101;
} // namespace

PlotMarkerBox::PlotMarkerBox(Direction direction, int width, int height, UINT menuId)
    : m_direction(direction), m_width(width), m_height(height), m_menuId(menuId)
{
}

PlotMarkerBox::~PlotMarkerBox() = default;

BOOL PlotMarkerBox::CreateBox(PlotView2D* plot, bool visible)
{
    // Set before Create, so messages handled during creation already find the plot.
    m_plot = plot;
    return CWnd::Create(nullptr, "Marker",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | (visible ? WS_VISIBLE : 0),
                        CRect(0, 0, m_width, m_height), plot, kMarkerBoxId);
}

void PlotMarkerBox::FitText(const CString& widest)
{
    constexpr int kMargin = 3;
    // Measuring needs the window, so CreateBox must have succeeded. The stored size is also what
    // OnMouseMove halves to find the centre.
    CClientDC dc(this);
    const CSize size = dc.GetTextExtent(widest);
    m_width = int(size.cx) + 2 * kMargin;
    m_height = int(size.cy) + 2 * kMargin;
    SetWindowPos(nullptr, 0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlotMarkerBox::BeginDrag(CPoint pressInBox)
{
    m_press = pressInBox;
    m_dragging = true;
}

void PlotMarkerBox::OnPaint()
{
    CPaintDC dc(this);
    CRect box;
    GetClientRect(&box);
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const CString text = BoxText();
    const CSize size = dc.GetTextExtent(text);
    // ETO_OPAQUE fills the whole box along with the text, so no separate erase is needed.
    dc.ExtTextOut(box.left + (box.Width() - size.cx) / 2, box.top + (box.Height() - size.cy) / 2,
                  ETO_OPAQUE | ETO_CLIPPED, &box, text);
}

void PlotMarkerBox::OnLButtonDown(UINT, CPoint point)
{
    if (RefusesInput())
        return;
    SetFocus();
    BeginDrag(point);
    // With the capture, moves and the release arrive even when the pointer leaves this small
    // window.
    SetCapture();
    Select();
}

void PlotMarkerBox::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging || (flags & MK_LBUTTON) == 0 || GetCapture() != this || RefusesInput())
        return;
    CRect box;
    GetWindowRect(&box);
    // The parent's client coordinates are what DragTo expects. With the box's top at 100, height
    // 20, press at 5 and pointer at 12, the centre goes to 12 - 5 + 100 + 10 = 117.
    GetParent()->ScreenToClient(&box);
    if (m_direction == Direction::Vertical)
        DragTo(point.y - m_press.y + box.top + m_height / 2);
    else
        DragTo(point.x - m_press.x + box.left + m_width / 2);
}

void PlotMarkerBox::OnLButtonUp(UINT, CPoint)
{
    if (!m_dragging || RefusesInput())
        return;
    // m_dragging is not cleared in this class; once the capture is gone, OnMouseMove ignores
    // further moves.
    ReleaseCapture();
    EndDrag();
}

void PlotMarkerBox::OnRButtonDown(UINT, CPoint point)
{
    if (RefusesInput() || !MenuAllowed())
        return;
    SetFocus();
    Select();
    OnMenuOpening();
    CMenu menu;
    if (!menu.LoadMenu(m_menuId) || menu.GetSubMenu(0) == nullptr)
        return;
    // TrackPopupMenu takes screen coordinates. The box is the menu's owner, so the chosen command
    // comes to it.
    ClientToScreen(&point);
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_LEFTALIGN, point.x, point.y, this);
}
