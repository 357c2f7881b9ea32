/*
 * Follows a drag from an anchor to the mouse and shows it as an inverted frame. Begin only stores
 * the anchor; the frame first appears with Track, and End removes it. m_shown records whether a
 * frame is on the window, so that drawing and erasing stay paired.
 */
#include "PlotTrackerView.h"

#include "DrawDef2D.h"
#include "MDC.h"
#include "PlotDrawable2D.h"

#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/CWnd.h>

PlotTrackerView::PlotTrackerView(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd)
    : m_interactor(interactor), m_drawable(drawable), m_wnd(wnd)
{
}

PlotTrackerView::~PlotTrackerView() = default;

CRect PlotTrackerView::GetRect() const
{
    return CRect(std::min(m_anchor.x, m_point.x), std::min(m_anchor.y, m_point.y),
                 std::max(m_anchor.x, m_point.x), std::max(m_anchor.y, m_point.y));
}

void PlotTrackerView::DrawTrackerRect(const CRect& rect, CDC* dc)
{
    dc->DrawFocusRect(&rect);
}

COLORREF PlotTrackerView::XorColour(COLORREF colour) const
{
    // XOR undoes itself: a pen of background ^ colour drawn over the background gives colour.
    const DrawDef2D* def = m_drawable->GetDrawDef();
    return (def != nullptr ? def->background : RGB(255, 255, 255)) ^ colour;
}

void PlotTrackerView::toggle()
{
    if (m_wnd == nullptr || !m_wnd->IsWindow()) {
        return;
    }
    CClientDC dc(m_wnd);
    DrawTrackerRect(GetRect(), &dc);
    m_shown = !m_shown;
}

void PlotTrackerView::Begin(CPoint anchor)
{
    if (m_tracking) {
        End();
    }
    m_anchor = m_point = anchor;
    m_tracking = true;
}

void PlotTrackerView::Track(CPoint point)
{
    if (!m_tracking) {
        return;
    }
    const CRect& bounds = m_drawable->GetBoundingRect();
    // The right and bottom edges lie outside a rectangle: for 0 to 100 the largest x is 99.
    point.x = std::clamp(point.x, bounds.left, bounds.right - 1);
    point.y = std::clamp(point.y, bounds.top, bounds.bottom - 1);
    // The old frame must go before m_point changes, since toggle draws from the current corners.
    if (m_shown) {
        toggle();
    }
    m_point = point;
    toggle();
}

CRect PlotTrackerView::End()
{
    if (m_shown) {
        toggle();
    }
    m_tracking = false;
    return GetRect();
}

double PlotTrackerView::EndAtWorldX(CPoint point)
{
    Track(point);
    const int x = m_point.x;
    End();
    const MDC mdc(nullptr, m_drawable->GetPlotArea(), m_drawable->GetWorld());
    return mdc.LogicalToWorldX(x);
}
