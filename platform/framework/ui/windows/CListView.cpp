/*
 * Creates the list inside the view and resizes it along with the view, so that it fills the client
 * area.
 */
#include "CListView.h"

IMPLEMENT_DYNCREATE(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CListView::CListView() = default;
CListView::~CListView() = default;

int CListView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) {
        return -1;
    }
    CRect client;
    GetClientRect(&client);
    const DWORD listStyles = lpcs != nullptr ? (lpcs->style & 0xFFFFu) : 0;
    return m_list.Create(WS_CHILD | WS_VISIBLE | listStyles, client, this, kListId) ? 0 : -1;
}

void CListView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Until OnCreate has made the list there is no window to move.
    if (m_list.m_hWnd != nullptr) {
        m_list.MoveWindow(0, 0, cx, cy, TRUE);
    }
}
