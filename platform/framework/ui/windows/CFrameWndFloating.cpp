// A frame's floating bars: a bar taken out of its row lives in a small frame of its own until it is
// docked again.
#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CMiniDockFrameWnd.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Offset of a bar floated without a place from the frame's top left, so that it shows over the frame.
constexpr int kFirstFloatOffsetPx = 60;

// Keeps a floating frame's caption on a screen: a place stored on another set-up may lie off every
// screen now.
CPoint onScreen(CPoint point, CSize size)
{
    const QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return point;
    }
    const QRect area = screen->availableGeometry();
    return CPoint(std::clamp(point.x, area.left(), std::max(area.left(), area.right() - size.cx)),
                  std::clamp(point.y, area.top(), std::max(area.top(), area.bottom() - size.cy)));
}

} // namespace

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr) {
        return;
    }
    AddControlBar(pBar);
    pBar->m_pDockSite = this;
    if (point.x == -1) {
        CRect frame;
        GetWindowRect(&frame);
        point = CPoint(frame.left + kFirstFloatOffsetPx, frame.top + kFirstFloatOffsetPx);
    }
    if (pBar->m_pFloatFrame == nullptr) {
        auto floating = std::make_unique<CMiniDockFrameWnd>(*pBar);
        if (!floating->Create(this)) {
            return;
        }
        pBar->m_pFloatFrame = std::move(floating);
    }
    CMiniDockFrameWnd& floating = *pBar->m_pFloatFrame;
    if (!pBar->m_bFloating) {
        // Commands of the bar keep going to this frame, not to the small frame it now sits in.
        pBar->SetOwner(pBar->GetOwner());
        const UINT side = pBar->m_nDockSide;
        pBar->m_nDockSide = 0;
        pBar->m_bFloating = true;
        if (side != 0) {
            CompactDockRows(side);
        }
        pBar->SetParent(&floating);
        pBar->m_dwBarStyle = (pBar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    const CPoint at = onScreen(point, CMiniDockFrameWnd::SizeFor(*pBar));
    pBar->m_floatPos = at;
    floating.MoveWindow(at.x, at.y, 1, 1, FALSE);
    floating.RecalcLayout();
    if (pBar->IsVisible()) {
        floating.ShowWindow(SW_SHOWNA);
    }
    RecalcLayout();
}

void CFrameWnd::EndFloating(CControlBar* pBar)
{
    if (pBar == nullptr || !pBar->m_bFloating) {
        return;
    }
    CRect floated;
    pBar->m_pFloatFrame->GetWindowRect(&floated);
    pBar->m_floatPos = floated.TopLeft();
    pBar->m_bFloating = false;
    pBar->SetParent(this);
    pBar->m_pFloatFrame->ShowWindow(SW_HIDE);
}
