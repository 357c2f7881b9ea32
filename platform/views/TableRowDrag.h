// Starts dragging a table's selected rows as a list does: the left button pressed on a selected row and
// the pointer moved past the drag distance. A plain click on one of several selected rows keeps them all
// selected until the button comes up, so that they can be dragged together; the click then selects that
// row alone. The right button drags the same way; as in Win32, its click opens the context menu only once
// the button comes up without a drag (X asks for the menu as the button goes down, so that request waits).
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QTableView;

class TableRowDrag : public QObject
{
public:
    TableRowDrag(QTableView* grid, std::function<void()> begin, std::function<void()> beginRight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_grid; // the filter is the grid's child and goes with it
    bool rightButton(QEvent* event);

    std::function<void()> m_begin;
    std::function<void()> m_beginRight;
    QPoint m_pressedAt;
    int m_row = -1; // the row pressed on while the left button is down; -1 otherwise
    bool m_deferred = false;
    QPoint m_rightPressedAt;
    int m_rightRow = -1;           // the row pressed on while the right button is down; -1 otherwise
    bool m_menuWaiting = false;    // the menu asked for by the press, shown when the button comes up
    bool m_menuLetThrough = false; // the held-back request, sent again
};
