#include "BarDrag.h"

#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CMiniDockFrameWnd.h"
#include "TrackingLoop.h"

#include <QApplication>
#include <QRubberBand>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kw::ui {

namespace {

struct Drop
{
    UINT side = 0; // the side the bar docks on; 0: it floats
    CRect rect;    // the outline of where it goes, on the screen
    CPoint place;  // docking: the corner that picks its row and place among the row's bars
};

// The part of the frame (on the screen) that its docked rows share: the frame less the bars placed along
// its edges by their style alone (a status bar).
CRect dockArea(CFrameWnd& frame)
{
    CRect area;
    frame.GetClientRect(&area);
    frame.ClientToScreen(&area);
    for (CControlBar* bar : frame.GetControlBars()) {
        if (bar->GetDockSide() != 0 || bar->IsFloating() || !bar->IsVisible()) {
            continue;
        }
        CRect r;
        bar->GetWindowRect(&r);
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        if ((align & CBRS_ALIGN_BOTTOM) != 0) {
            area.bottom = std::min(area.bottom, r.top);
        } else if ((align & CBRS_ALIGN_LEFT) != 0) {
            area.left = std::max(area.left, r.right);
        } else if ((align & CBRS_ALIGN_RIGHT) != 0) {
            area.right = std::min(area.right, r.left);
        } else {
            area.top = std::max(area.top, r.bottom);
        }
    }
    return area;
}

// The band along a side of the frame (on the screen) in which a bar let go docks there: what the side's
// rows take now, and the bar's own thickness more.
CRect dockBand(CFrameWnd& frame, const CControlBar& dragged, UINT side, int thickness)
{
    const CRect client = dockArea(frame);
    CRect rows(client.left, client.top, client.left, client.top);
    bool any = false;
    for (CControlBar* bar : frame.GetControlBars()) {
        if (bar == &dragged || bar->GetDockSide() != side || !bar->IsVisible()) {
            continue;
        }
        CRect r;
        bar->GetWindowRect(&r);
        rows = any ? rows | r : r;
        any = true;
    }
    switch (side) {
    case AFX_IDW_DOCKBAR_TOP:
        return CRect(client.left, client.top, client.right, (any ? rows.bottom : client.top) + thickness);
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CRect(client.left, (any ? rows.top : client.bottom) - thickness, client.right, client.bottom);
    case AFX_IDW_DOCKBAR_LEFT:
        return CRect(client.left, client.top, (any ? rows.right : client.left) + thickness, client.bottom);
    default:
        return CRect((any ? rows.left : client.right) - thickness, client.top, client.right, client.bottom);
    }
}

Drop dropAt(CControlBar& bar, CFrameWnd& frame, CPoint at, CPoint grab, bool floatOnly)
{
    Drop drop;
    const CSize floating = CMiniDockFrameWnd::SizeFor(bar);
    drop.rect = CRect(at.x - grab.x, at.y - grab.y, at.x - grab.x + floating.cx, at.y - grab.y + floating.cy);
    if (floatOnly) {
        return drop;
    }
    for (const UINT side : kDockSidesInOrder) {
        if ((AlignOfDockSide(side) & frame.GetDockingSides() & bar.GetDockStyle()) == 0) {
            continue;
        }
        const bool horz = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
        const CSize size = bar.CalcFixedLayout(FALSE, horz);
        const CRect band = dockBand(frame, bar, side, horz ? size.cy : size.cx);
        if (!band.PtInRect(at)) {
            continue;
        }
        // Along the side the bar stays where it is held; across it, it goes into the row the pointer is
        // in (a new one beyond the rows), which DockControlBar finds from the corner it is given.
        const int along =
            horz ? std::clamp<int>(at.x - grab.x, band.left, std::max<int>(band.left, band.right - size.cx))
                 : std::clamp<int>(at.y - grab.y, band.top, std::max<int>(band.top, band.bottom - size.cy));
        drop.side = side;
        drop.place = horz ? CPoint(along, at.y) : CPoint(at.x, along);
        const int across = horz ? std::clamp<int>(at.y - size.cy / 2, band.top,
                                                  std::max<int>(band.top, band.bottom - size.cy))
                                : std::clamp<int>(at.x - size.cx / 2, band.left,
                                                  std::max<int>(band.left, band.right - size.cx));
        drop.rect = horz ? CRect(along, across, along + size.cx, across + size.cy)
                         : CRect(across, along, across + size.cx, along + size.cy);
        return drop;
    }
    return drop;
}

} // namespace

void DragBar(CControlBar& bar, CPoint pressed, CWnd& held)
{
    CFrameWnd* frame = bar.GetDockingFrame();
    if (frame == nullptr) {
        return;
    }
    CRect from;
    (bar.IsFloating() ? static_cast<CWnd&>(*bar.GetFloatFrame()) : static_cast<CWnd&>(bar))
        .GetWindowRect(&from);
    const CPoint grab(pressed.x - from.left, pressed.y - from.top);
    const CWnd::Guard alive(&bar);
    bool moved = false;
    bool cancelled = false;
    MSG release{};
    Drop drop;
    std::unique_ptr<QRubberBand> outline;
    const bool ended = RunTrackingLoop(held, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            CPoint at = KW_MSG_POINT(msg.lParam);
            held.ClientToScreen(&at);
            moved = moved || std::abs(at.x - pressed.x) + std::abs(at.y - pressed.y) >=
                                 QApplication::startDragDistance();
            if (moved && alive) {
                drop = dropAt(bar, *frame, at, grab, (msg.wParam & MK_CONTROL) != 0);
                if (outline == nullptr) {
                    outline = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
                }
                outline->setGeometry(drop.rect.left, drop.rect.top, drop.rect.Width(), drop.rect.Height());
                outline->show();
            }
            if (msg.message != WM_LBUTTONUP) {
                return TrackStep::Taken;
            }
            release = msg;
            return TrackStep::Done;
        }
        case WM_KEYDOWN:
            if (msg.wParam != VK_ESCAPE) {
                return TrackStep::Taken;
            }
            [[fallthrough]];
        case WM_RBUTTONDOWN:
            cancelled = true;
            return TrackStep::Done;
        default:
            return msg.message == WM_SETCURSOR ? TrackStep::Pass : TrackStep::Taken;
        }
    });
    outline.reset();
    if (!ended || cancelled || !alive) {
        return;
    }
    if (!moved) {
        // Not a drag but a click: the window pressed on gets its button-up (a link on a bar acts on it).
        held.SendMessage(WM_LBUTTONUP, release.wParam, release.lParam);
        return;
    }
    if (drop.side != 0) {
        CPoint place = drop.place;
        frame->ScreenToClient(&place);
        const CRect inFrame(place.x, place.y, place.x + drop.rect.Width(), place.y + drop.rect.Height());
        frame->DockControlBar(&bar, drop.side, &inFrame);
    } else {
        frame->FloatControlBar(&bar, drop.rect.TopLeft());
    }
}

} // namespace kw::ui
