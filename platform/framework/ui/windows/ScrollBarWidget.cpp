#include "ScrollBarWidget.h"

#include "CWnd.h"
#include "Messages.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

namespace kw::ui {

ScrollBarWidget::ScrollBarWidget(Qt::Orientation orientation, QWidget* parent, HWND target, HWND control)
    : QScrollBar(orientation, parent), m_target(target), m_control(control)
{
    // Without tracking Qt moves only the thumb while it is dragged; the value stays the program's.
    setTracking(false);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarWidget::onAction);
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int pos) {
        if (!m_applying) {
            m_trackPos = pos;
            send(SB_THUMBTRACK, pos);
        }
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { send(SB_THUMBPOSITION, m_trackPos); });
    apply();
}

bool ScrollBarWidget::needed() const
{
    return m_page > 0 ? m_max - m_min + 1 > m_page : m_max > m_min;
}

int ScrollBarWidget::setInfo(const SCROLLINFO& info)
{
    if ((info.fMask & SIF_RANGE) != 0) {
        m_min = info.nMin;
        m_max = std::max(info.nMin, info.nMax);
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        m_page = static_cast<int>(std::min<UINT>(info.nPage, static_cast<UINT>(m_max - m_min + 1)));
    }
    if ((info.fMask & SIF_POS) != 0) {
        m_pos = info.nPos;
    }
    // Win32 keeps the position where a whole page still fits.
    m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max - std::max(m_page - 1, 0)));
    apply();
    return m_pos;
}

void ScrollBarWidget::info(SCROLLINFO& info) const
{
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = static_cast<UINT>(m_page);
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = m_pos;
    }
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = isSliderDown() ? m_trackPos : m_pos;
    }
}

void ScrollBarWidget::apply()
{
    m_applying = true;
    setRange(m_min, std::max(m_min, m_max - std::max(m_page - 1, 0)));
    setPageStep(std::max(m_page, 1));
    setSingleStep(1);
    // While the person drags, the thumb stays under the pointer.
    if (!isSliderDown()) {
        setValue(m_pos);
    }
    m_applying = false;
}

void ScrollBarWidget::onAction(int action)
{
    UINT code = 0;
    switch (action) {
    case SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case SliderToMinimum:
        code = SB_TOP;
        break;
    case SliderToMaximum:
        code = SB_BOTTOM;
        break;
    default:
        // The thumb's moves are reported by the drag; Qt's own move after it is undone below.
        setSliderPosition(m_pos);
        return;
    }
    const QPointer<ScrollBarWidget> self(this);
    send(code, 0);
    if (self) {
        // Qt applies the slider position when the action returns: the program's position.
        setSliderPosition(m_pos);
    }
}

void ScrollBarWidget::send(UINT code, int pos)
{
    if (code != SB_ENDSCROLL) {
        m_scrolled = true;
    }
    const UINT message = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    ::SendMessage(m_target, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                  reinterpret_cast<LPARAM>(m_control));
}

void ScrollBarWidget::endScroll()
{
    if (std::exchange(m_scrolled, false)) {
        send(SB_ENDSCROLL, 0);
    }
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointer<ScrollBarWidget> self(this);
    QScrollBar::mouseReleaseEvent(e);
    if (self) {
        endScroll();
    }
    if (self) {
        apply(); // a thumb that the program did not follow goes back
    }
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* e)
{
    // Win32's keys, whatever the orientation: back is up or left, on is down or right.
    UINT code = 0;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        code = SB_LINEUP;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        code = SB_LINEDOWN;
        break;
    case Qt::Key_PageUp:
        code = SB_PAGEUP;
        break;
    case Qt::Key_PageDown:
        code = SB_PAGEDOWN;
        break;
    case Qt::Key_Home:
        code = SB_TOP;
        break;
    case Qt::Key_End:
        code = SB_BOTTOM;
        break;
    default:
        e->ignore();
        return;
    }
    send(code, 0);
}

void ScrollBarWidget::keyReleaseEvent(QKeyEvent* e)
{
    QScrollBar::keyReleaseEvent(e);
    endScroll();
}

} // namespace kw::ui

namespace kw::ui {

void ScrollBarWidget::wheelEvent(QWheelEvent* e)
{
    // The wheel over a window's own bar turns for the window; a control scrolls a line a notch.
    if (m_control == nullptr) {
        e->ignore();
        return;
    }
    const int notches = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    const QPointer<ScrollBarWidget> self(this);
    for (int i = 0; self && i < std::max(1, std::abs(notches) / 120); ++i) {
        send(notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    if (self) {
        endScroll();
        apply();
    }
}

} // namespace kw::ui
