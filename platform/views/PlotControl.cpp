/*
 * Turns a child window's messages into work for three parts it owns: the drawable lays out and
 * draws, the interactor resizes and zooms, the tracker follows a mouse drag. A press starts the
 * drag, moves extend it, and the release becomes a world rectangle to zoom to, after which the
 * parent is notified. Painting only shows the drawable's saved bitmap, so changed content has to
 * be marked through Redraw first.
 */
#include "PlotControl.h"

#include "PlotDrawable2D.h"
#include "PlotInteractor2D.h"
#include "PlotTrackerView.h"

#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/Messages.h>

IMPLEMENT_DYNAMIC(PlotControl, CWnd)

BEGIN_MESSAGE_MAP(PlotControl, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

PlotControl::PlotControl()
    : m_drawable(std::make_unique<PlotDrawable2D>()),
      m_interactor(std::make_unique<PlotInteractor2D>(m_drawable.get(), this)),
      m_tracker(std::make_unique<PlotTrackerView>(m_interactor.get(), m_drawable.get(), this))
{
}

PlotControl::~PlotControl() = default;

BOOL PlotControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("MRealTimePlotControl", "", style, rect, parent, id);
}

// Null leaves the present drawable in place. The interactor and tracker were built on the old
// drawable's raw pointer, so both must be rebuilt with every swap.
void PlotControl::SetDrawable(std::unique_ptr<PlotDrawable2D> drawable)
{
    if (!drawable) {
        return;
    }
    // Carries the size over, since no WM_SIZE comes with the swap.
    drawable->SetBoundingRect(m_drawable->GetBoundingRect());
    m_drawable = std::move(drawable);
    m_interactor = std::make_unique<PlotInteractor2D>(m_drawable.get(), this);
    m_tracker = std::make_unique<PlotTrackerView>(m_interactor.get(), m_drawable.get(), this);
    Redraw();
}

void PlotControl::SetDrawDef(const DrawDef2D* def)
{
    m_drawable->SetDrawDef(def, 0);
    Redraw();
}

void PlotControl::Redraw()
{
    // Marked even before the window exists, so that its first paint draws afresh.
    m_drawable->SetRedraw();
    if (IsWindow()) {
        Invalidate(FALSE);
    }
}

void PlotControl::OnPaint()
{
    CPaintDC dc(this);
    if (dc.IsValid()) {
        m_drawable->DrawSavedBitmap(&dc);
    }
}

void PlotControl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized window reports 0 by 0; the last usable size is kept then.
    if (cx > 0 && cy > 0) {
        m_interactor->Resize(nullptr, cx, cy);
        Invalidate(FALSE);
    }
}

LRESULT PlotControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN: OnLButtonDown(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, KW_MSG_POINT(lParam)); return 0;
    // Claims the background as erased, which avoids flicker: the bitmap brings its own.
    case WM_ERASEBKGND: return 1;
    case WM_SHOWWINDOW:
        // A hidden plot keeps no picture of itself: it is drawn again when it shows.
        if (wParam == FALSE)
            m_drawable->FreeBitmap();
        return CWnd::WindowProc(message, wParam, lParam);
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void PlotControl::OnLButtonDown(UINT, CPoint point)
{
    if (m_drawable->GetPlotArea().PtInRect(point)) {
        m_tracker->Begin(point);
    }
}

void PlotControl::OnMouseMove(UINT, CPoint point)
{
    if (m_tracker->IsTracking()) {
        m_tracker->Track(point);
    }
}

void PlotControl::OnLButtonUp(UINT, CPoint point)
{
    // A release without a drag begun inside the plot area does nothing.
    if (!m_tracker->IsTracking()) {
        return;
    }
    m_tracker->Track(point);
    const WorldRect world = m_interactor->RectToWorld(m_tracker->End());
    if (!world.IsEmpty()) {
        m_interactor->ZoomIn(world, true);
        Redraw();
        Notify(NotifyRangeChanged);
    }
}

void PlotControl::OnRButtonUp(UINT, CPoint)
{
    Notify(NotifyContextMenu);
}

LRESULT PlotControl::Notify(UINT code)
{
    CWnd* parent = GetParent();
    if (parent == nullptr) {
        return 0;
    }
    // The header lives on the stack; SendMessage returns after the parent has handled it, so the
    // parent must not keep the pointer.
    NMHDR header{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}
