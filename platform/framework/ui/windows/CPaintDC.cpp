#include "CPaintDC.h"

#include <QWidget>

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    if (QPainter* painter = pWnd->GetPaintPainter(); painter != nullptr && AttachPainter(painter)) {
        m_ps.rcPaint = pWnd->GetPaintRect();
        IntersectClipRect(&m_ps.rcPaint);
    }
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* pWnd) : COverlayDC(pWnd->GetOverlay()), m_hWnd(pWnd->m_hWnd) {}

CClientDC::~CClientDC()
{
    // Show what was drawn: Qt composites the overlay over the content without a repaint.
    DeleteDC();
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd)) {
        wnd->GetClientWidget()->update();
    }
}
