/*
 * Makes the table a drop target once its window exists, and keeps the target.
 */
#include "ReviewTableView.h"

IMPLEMENT_DYNAMIC(ReviewTableView, TableView)

int ReviewTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (TableView::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget = ReviewDropTarget::RegisterOn(*this);
    return 0;
}
