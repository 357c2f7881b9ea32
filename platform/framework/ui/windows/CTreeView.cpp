/*
 * Makes the tree control during the view's own creation and stretches it on each resize, so it
 * keeps covering the client area.
 */
#include "CTreeView.h"

IMPLEMENT_DYNCREATE(CTreeView, CView)

BEGIN_MESSAGE_MAP(CTreeView, CView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CTreeView::CTreeView() = default;
CTreeView::~CTreeView() = default;

int CTreeView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) {
        return -1;
    }
    CRect client;
    GetClientRect(&client);
    // Low 16 bits only: a style of 0x50010007 gives the tree 0x0007.
    const DWORD treeStyles = lpcs != nullptr ? (lpcs->style & 0xFFFFu) : 0;
    return m_tree.Create(WS_CHILD | WS_VISIBLE | treeStyles, client, this, kTreeId) ? 0 : -1;
}

void CTreeView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_tree.m_hWnd != nullptr) {
        m_tree.MoveWindow(0, 0, cx, cy, TRUE);
    }
}
