// How a table takes the mouse when its owner drags rows: a drag starts once the pointer, pressed on a
// selected row, moves far enough; a plain click on one of several selected rows keeps them selected until
// the button comes up without a drag, then selects that row alone; a right click opens the context menu
// only once the button comes up without a drag (X asks for it as the button goes down).
#include "TableInteractor.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageMap.h>
#include <views/TableInteractorOwner.h>
#include <views/TableModel.h>

int TableInteractor::rowAt(CPoint client) const
{
    int row = -1;
    int fieldId = 0;
    return PointToCell(client, row, fieldId) ? row : -1;
}

bool TableInteractor::PointToCell(CPoint client, int& row, int& fieldId) const
{
    if (m_grid == nullptr)
        return false;
    QWidget* area = m_grid->parentWidget();
    const QModelIndex index = m_grid->indexAt(m_grid->viewport()->mapFrom(area, QPoint(client.x, client.y)));
    if (!index.isValid())
        return false;
    row = index.row();
    fieldId = m_model->FieldId(index.column());
    return true;
}

bool TableInteractor::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_grid == nullptr || !m_owner->DragsRows())
        return false;
    const CPoint at = KW_MSG_POINT(lParam);
    QItemSelectionModel* selection = m_grid->selectionModel();
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const int row = rowAt(at);
        const UINT button = message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        m_drag.Press(button, at, row >= 0);
        m_menuWaiting = false;
        m_pressedRow = row;
        m_clickDeferred = button == MK_LBUTTON && row >= 0 && (wParam & (MK_SHIFT | MK_CONTROL)) == 0 &&
                          selection->isRowSelected(row, QModelIndex()) &&
                          selection->selectedRows().size() > 1;
        return m_clickDeferred;
    }
    case WM_MOUSEMOVE: {
        const UINT button = m_drag.Move(static_cast<UINT>(wParam), at);
        if (button == 0)
            return false;
        m_clickDeferred = false;
        m_menuWaiting = false;
        if (!selection->isRowSelected(m_pressedRow, QModelIndex()))
            return false;
        if (button == MK_LBUTTON)
            m_owner->BeginLeftDrag();
        else
            m_owner->BeginRightDrag();
        return true;
    }
    case WM_LBUTTONUP:
        if (m_drag.Release(MK_LBUTTON) && std::exchange(m_clickDeferred, false))
            selection->setCurrentIndex(m_grid->model()->index(m_pressedRow, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return false;
    case WM_RBUTTONUP:
        if (m_drag.Release(MK_RBUTTON) && std::exchange(m_menuWaiting, false)) {
            const QPoint global = m_grid->parentWidget()->mapToGlobal(QPoint(at.x, at.y));
            m_owner->ExecutePopupMenu(CPoint(global.x(), global.y()));
        }
        return false;
    default:
        return false;
    }
}

void TableInteractor::onContextMenuAsked(const QPoint& at)
{
    if (m_drag.IsPending(MK_RBUTTON)) {
        m_menuWaiting = true; // the press may still become a drag
        return;
    }
    const QPoint global = m_grid->viewport()->mapToGlobal(at);
    m_owner->ExecutePopupMenu(CPoint(global.x(), global.y()));
}
