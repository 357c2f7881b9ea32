/*
 * Keeps at most one candidate press, which Move or Release clears on accepting it, so a press ends
 * as a drag or a click.
 */
#include "DragDetector.h"

#include <QApplication>
#include <cstdlib>

void DragDetector::Press(UINT button, CPoint at, bool onItem)
{
    m_button = onItem ? button : 0;
    m_at = at;
}

UINT DragDetector::Move(UINT keys, CPoint at)
{
    if (m_button == 0 || (keys & m_button) == 0) {
        return 0;
    }
    // At a distance of 10, 6 across plus 4 down is enough.
    if (std::abs(at.x - m_at.x) + std::abs(at.y - m_at.y) < QApplication::startDragDistance()) {
        return 0;
    }
    const UINT button = m_button;
    m_button = 0;
    return button;
}

bool DragDetector::Release(UINT button)
{
    if (m_button != button || button == 0) {
        return false;
    }
    m_button = 0;
    return true;
}
