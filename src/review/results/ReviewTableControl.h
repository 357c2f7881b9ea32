// A table control of a review view: it takes no mouse button while the review document is busy, and a
// cell of a joined row whose record the row lacks stays empty.
#pragma once

#include <views/TableControl.h>

class ReviewDoc;

class ReviewTableControl : public TableControl
{
    DECLARE_DYNCREATE(ReviewTableControl)
public:
    ReviewTableControl();
    ~ReviewTableControl() override;

    ReviewDoc* m_pDoc = nullptr;

    bool CellHasData(int fieldId, int row) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
