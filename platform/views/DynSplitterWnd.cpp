/*
 * Grows a one-column static splitter by one row per pane and rescales the rows when the size
 * changes. Create comes first, as it makes the window and keeps the context that AddPane hands to
 * each view. m_nPanes counts the rows that hold a view, so right after Create it is 0 although the
 * grid already has a row.
 */
#include "DynSplitterWnd.h"


IMPLEMENT_DYNAMIC(DynSplitterWnd, CSplitterWnd)

DynSplitterWnd::DynSplitterWnd() = default;
DynSplitterWnd::~DynSplitterWnd() = default;

BOOL DynSplitterWnd::Create(CWnd* pParentWnd, int nMode, CCreateContext* pContext, UINT nID)
{
    if (nMode != kStacked)
        return FALSE;
    m_pContext = pContext;
    m_nPanes = 0;
    // The grid starts with the row of the first pane; every further pane brings its own row.
    return CreateStatic(pParentWnd, 1, 1, WS_CHILD | WS_VISIBLE, nID);
}

CWnd* DynSplitterWnd::AddPane(const CRuntimeClass* pClass, SIZE size, int)
{
    if (m_hWnd == nullptr || pClass == nullptr)
        return nullptr;
    if (m_nPanes > 0) {
        // CSplitterWnd allows at most 16 rows.
        if (GetRowCount() >= 16)
            return nullptr;
        InsertRow(m_nPanes, size.cy, 0);
    }
    if (!CreateView(m_nPanes, 0, pClass, size, m_pContext)) {
        // The new row goes again, so that rows and panes stay in step; the first row stays because
        // a splitter needs one.
        if (m_nPanes > 0)
            DeleteRow(m_nPanes);
        return nullptr;
    }
    ++m_nPanes;
    RecalcLayout();
    return CSplitterWnd::GetPane(m_nPanes - 1, 0);
}

CWnd* DynSplitterWnd::GetPane(const CRuntimeClass* pClass) const
{
    for (int row = 0; row < m_nPanes; ++row)
        if (CWnd* pane = CSplitterWnd::GetPane(row, 0); pane != nullptr && pane->GetRuntimeClass() == pClass)
            return pane;
    return nullptr;
}

void DynSplitterWnd::ResizePanes(int cx, int cy)
{
    if (m_hWnd == nullptr || cx <= 0 || cy <= 0)
        return;
    int total = 0;
    for (int row = 0; row < m_nPanes; ++row) {
        int current = 0, minimum = 0;
        GetRowInfo(row, current, minimum);
        total += current;
    }
    if (total > 0) {
        // The last row is left to RecalcLayout, which gives it the height that remains. Rows of
        // 100 and 300 resized to 200 set the first to 100 * 200 / 400 = 50.
        for (int row = 0; row + 1 < m_nPanes; ++row) {
            int current = 0, minimum = 0;
            GetRowInfo(row, current, minimum);
            SetRowInfo(row, int(double(current) * cy / total), minimum);
        }
    }
    MoveWindow(0, 0, cx, cy);
    RecalcLayout();
}
