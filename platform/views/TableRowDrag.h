// Starts dragging a table's selected rows as a list does: the left button pressed on a selected row and
// the pointer moved past the drag distance. A plain click on one of several selected rows keeps them all
// selected until the button comes up, so that they can be dragged together; the click then selects that
// row alone.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QTableView;

class TableRowDrag : public QObject
{
public:
    TableRowDrag(QTableView* grid, std::function<void()> begin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_grid; // the filter is the grid's child and goes with it
    std::function<void()> m_begin;
    QPoint m_pressedAt;
    int m_row = -1; // the row pressed on while the left button is down; -1 otherwise
    bool m_deferred = false;
};
