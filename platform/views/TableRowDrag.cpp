#include "TableRowDrag.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

TableRowDrag::TableRowDrag(QTableView* grid, std::function<void()> begin)
    : QObject(grid), m_grid(grid), m_begin(std::move(begin))
{
    grid->viewport()->installEventFilter(this);
}

bool TableRowDrag::eventFilter(QObject* watched, QEvent* event)
{
    // Only the mouse is looked at: other events also come while the grid is being destroyed.
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) ||
        watched != m_grid->viewport())
        return false;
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
