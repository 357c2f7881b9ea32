#include "TopResultTabWnd.h"

#include <framework/ui/windows/AfxIds.h>

IMPLEMENT_DYNAMIC(TopResultTabWnd, CWnd)

TopResultTabWnd::TopResultTabWnd() = default;
TopResultTabWnd::~TopResultTabWnd() = default;

void TopResultTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (CWnd* table = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        table->MoveWindow(0, 0, cx, cy);
    }
}
