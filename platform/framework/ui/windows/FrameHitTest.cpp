/*
 * Lets a CWnd veto the moving and sizing a QMdiSubWindow does by itself. A filter on the
 * sub-window turns frame presses into a WM_NCHITTEST to the frame and swallows those it refuses.
 * FrameHitTest works out the matching code from the sub-window's geometry alone and sends nothing.
 */
#include "FrameHitTest.h"

#include "CWnd.h"
#include "Input.h"
#include "Messages.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace kw::ui {

namespace {

// The band along the outer edge in which a press sizes rather than moves.
constexpr int kSizingEdgePx = 6;

// Owned by the sub-window and deleted with it; the frame is held by reference, so it must outlive
// the filter.
class FrameHitFilter : public QObject
{
public:
    FrameHitFilter(CWnd& frame, QMdiSubWindow& sub) : QObject(&sub), m_frame(frame), m_sub(sub) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_sub || !isFramePress(event))
            return false;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (m_sub.contentsRect().contains(m_sub.mapFromGlobal(global)))
            return false;
        // WORD keeps the low 16 bits, so a global x of -5 travels as 0xFFFB and must be read back
        // as signed.
        const LRESULT hit =
            m_frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(WORD(global.x()), WORD(global.y())));
        return hit == HTBORDER || hit == HTNOWHERE;
    }

private:
    static bool isFramePress(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        // Moves count only with a button held, so plain hovering sends the frame nothing.
        case QEvent::MouseMove:
            return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
        default:
            return false;
        }
    }

    CWnd& m_frame;
    QMdiSubWindow& m_sub;
};

// The title bar's buttons answer their own codes, as Win32's do, so that a frame refusing to be moved by
// its caption still closes, minimises and restores from them.
LRESULT titleBarButtonAt(const QMdiSubWindow& sub, const QPoint& p)
{
    QStyleOptionTitleBar option;
    option.initFrom(&sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub.windowFlags();
    option.titleBarState = sub.windowState();
    // Only the title bar's strip is described, in the sub-window's own coordinates, to match p.
    option.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &sub));
    switch (sub.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, p, &sub)) {
    case QStyle::SC_TitleBarCloseButton:
        return HTCLOSE;
    case QStyle::SC_TitleBarMinButton:
        return HTMINBUTTON;
    case QStyle::SC_TitleBarMaxButton:
    case QStyle::SC_TitleBarNormalButton:
        return HTMAXBUTTON;
    case QStyle::SC_TitleBarSysMenu:
        return HTSYSMENU;
    default:
        return HTCAPTION;
    }
}

} // namespace

LRESULT FrameHitTest(const QMdiSubWindow& sub, const QPoint& global)
{
    const QPoint p = sub.mapFromGlobal(global);
    if (!sub.rect().contains(p))
        return HTNOWHERE;
    const QRect contents = sub.contentsRect();
    if (contents.contains(p))
        return HTCLIENT;
    const bool left = p.x() < kSizingEdgePx;
    const bool right = p.x() >= sub.width() - kSizingEdgePx;
    const bool top = p.y() < kSizingEdgePx;
    const bool bottom = p.y() >= sub.height() - kSizingEdgePx;
    // Corners come before sides, and the band before the title bar: in a sub-window 200 wide,
    // (196, 3) is HTTOPRIGHT, not HTCAPTION.
    if (top)
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    // Inside the band but outside the contents, only points above the contents belong to the title
    // bar.
    return p.y() < contents.top() ? titleBarButtonAt(sub, p) : HTBORDER;
}

void InstallFrameHitTest(CWnd& frame, QMdiSubWindow& sub)
{
    // Call once per sub-window, since each call adds another filter.
    sub.installEventFilter(new FrameHitFilter(frame, sub));
}

} // namespace kw::ui
