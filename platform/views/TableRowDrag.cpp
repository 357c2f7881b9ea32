/*
 * Watches the mouse events of a grid's viewport and calls a callback once a press on a row has
 * turned into a drag. Each button keeps its own state: the press notes row and position, a move
 * past the drag distance ends the tracking and starts the drag if the row is selected, and the
 * release finishes a plain click. Returning true hides an event from the grid, which is how a
 * press or a menu request is held back until the outcome is known.
 */
#include "TableRowDrag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

TableRowDrag::TableRowDrag(QTableView* grid, std::function<void()> begin, std::function<void()> beginRight)
    : QObject(grid), m_grid(grid), m_begin(std::move(begin)), m_beginRight(std::move(beginRight))
{
    // A table view receives its mouse events on the viewport, not on the view itself.
    grid->viewport()->installEventFilter(this);
}

// Handles the right button and the context menu. A menu request that arrives while a row is
// pressed is only noted; the release sends it anew unless a drag came first. Where the request
// comes after the release, m_rightRow is already -1 and it passes straight through.
bool TableRowDrag::rightButton(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // Requests from the keyboard, and those for a press beside the rows, are not delayed.
        if (m_menuLetThrough || menu->reason() != QContextMenuEvent::Mouse || m_rightRow < 0)
            return false;
        m_menuWaiting = true;
        return true;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress: {
        m_rightRow = -1;
        m_menuWaiting = false;
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && index.isValid()) {
            m_rightRow = index.row();
            m_rightPressedAt = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        // The distance is the sum of both axes: with Qt's default of 10, a move of 4 across and 7
        // down counts as 11 and is enough.
        if (m_rightRow < 0 || (mouse->buttons() & Qt::RightButton) == 0 ||
            (mouse->position().toPoint() - m_rightPressedAt).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        // Asked now rather than at the press, because the grid handles the press after this filter
        // and may select the row then.
        const bool selected = m_grid->selectionModel()->isRowSelected(m_rightRow, QModelIndex());
        // Cleared before the callback, so that one press starts at most one drag and its release
        // shows no menu.
        m_rightRow = -1;
        m_menuWaiting = false;
        if (!selected)
            return false;
        m_beginRight();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::RightButton)
            return false;
        const bool show = m_menuWaiting && m_rightRow >= 0;
        m_rightRow = -1;
        m_menuWaiting = false;
        if (show) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, mouse->position().toPoint(),
                                   mouse->globalPosition().toPoint(), mouse->modifiers());
            // The event sent passes through this same filter, which would hold it back again
            // without the flag. sendEvent returns after delivery, so the flag covers just this one
            // request.
            m_menuLetThrough = true;
            QApplication::sendEvent(m_grid->viewport(), &menu);
            m_menuLetThrough = false;
        }
        return false;
    }
    default:
        return false;
    }
}

bool TableRowDrag::eventFilter(QObject* watched, QEvent* event)
{
    // Only the mouse is looked at: other events also come while the grid is being destroyed.
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
         type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu) ||
        watched != m_grid->viewport())
        return false;
    // A move reports no single button, so the buttons held down are tested instead. The menu test
    // comes first because that event is no QMouseEvent.
    if (type == QEvent::ContextMenu || static_cast<QMouseEvent*>(event)->button() == Qt::RightButton ||
        (type == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::RightButton) != 0))
        return rightButton(event);
    QItemSelectionModel* selection = m_grid->selectionModel();
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_row = -1;
        m_deferred = false;
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        if (!index.isValid())
            return false;
        m_row = index.row();
        m_pressedAt = mouse->position().toPoint();
        // Held back only where the grid would reduce several selected rows to one. A press with
        // Ctrl or Shift goes through, so that extending the selection works as usual.
        m_deferred = mouse->modifiers() == Qt::NoModifier && selection->isRowSelected(m_row, QModelIndex()) &&
                     selection->selectedRows().size() > 1;
        return m_deferred;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_row < 0 || (mouse->buttons() & Qt::LeftButton) == 0 ||
            (mouse->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        const bool selected = selection->isRowSelected(m_row, QModelIndex());
        m_row = -1;
        m_deferred = false;
        if (!selected)
            return false;
        m_begin();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Still deferred means that no drag began, so the click now has the effect withheld at the
        // press: this row alone is selected.
        if (mouse->button() == Qt::LeftButton && m_deferred && m_row >= 0) {
            const QModelIndex index = m_grid->model()->index(m_row, 0);
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        if (mouse->button() == Qt::LeftButton) {
            m_row = -1;
            m_deferred = false;
        }
        return false;
    }
    default:
        return false;
    }
}
