/*
 * Filters mouse presses ahead of the base table control and leaves the question of cell data to
 * the joined-row lookup in reviewtables.
 */
#include "ReviewTableControl.h"

#include "ReviewTableDefs.h"

#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(ReviewTableControl, TableControl)

ReviewTableControl::ReviewTableControl() = default;
ReviewTableControl::~ReviewTableControl() = default;

LRESULT ReviewTableControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning 0 ends the message here, so the base class never sees the press. Without a
    // document nothing is held back.
    if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && m_pDoc != nullptr && m_pDoc->m_bBusy != 0)
        return 0;
    return TableControl::WindowProc(message, wParam, lParam);
}

bool ReviewTableControl::CellHasData(int fieldId, int row)
{
    return reviewtables::JoinedCellHasData(Table(), fieldId, row);
}
