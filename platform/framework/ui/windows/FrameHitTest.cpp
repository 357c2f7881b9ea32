#include "FrameHitTest.h"

#include "CWnd.h"
#include "Input.h"
#include "Messages.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace kw::ui {

namespace {

// The band along the outer edge in which a press sizes rather than moves.
constexpr int kSizingEdgePx = 6;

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
        case QEvent::MouseMove:
            return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
        default:
            return false;
        }
    }

    CWnd& m_frame;
    QMdiSubWindow& m_sub;
};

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
    if (top)
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    return p.y() < contents.top() ? HTCAPTION : HTBORDER;
}

void InstallFrameHitTest(CWnd& frame, QMdiSubWindow& sub)
{
    sub.installEventFilter(new FrameHitFilter(frame, sub));
}

} // namespace kw::ui
