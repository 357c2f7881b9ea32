/*
 * Builds a view from a fixed splitter with the method list on the left and a pane of class
 * m_rightClass on the right. OnCreate makes both and routes the list's clicks here, where
 * OnListClick passes the index to SelectListItem.
 */
#include "MethSplitView.h"

#include "InstrumentEditorDoc.h"
#include "MethodListView.h"

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/MessageMap.h>

IMPLEMENT_DYNAMIC(MethSplitView, CView)

BEGIN_MESSAGE_MAP(MethSplitView, CView)
ON_WM_SIZE()
ON_MESSAGE(WM_METHOD_LIST_CLICK, &MethSplitView::OnListClick)
END_MESSAGE_MAP()

int MethSplitWnd::HitTest(CPoint) const
{
    // No point counts as a hit, so the splitter bar cannot be dragged.
    return noHit;
}

MethSplitView::~MethSplitView() = default;

int MethSplitView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, 0xE900) ||
        !m_splitter.CreateView(0, 0, RUNTIME_CLASS(MethodListView), CSize(92, 245), context) ||
        !m_splitter.CreateView(0, 1, m_rightClass, CSize(400, 245), context))
        return -1;
    // The cast relies on the MethodListView created at row 0, column 0 above.
    m_list = static_cast<MethodListView*>(m_splitter.GetPane(0, 0));
    m_right = m_splitter.GetPane(0, 1);
    // The list's clicks come here.
    m_list->SetOwner(this);
    return 0;
}

void MethSplitView::OnSize(UINT nType, int cx, int cy)
{
    const InstrumentEditorDoc* document = Document();
    // While the document is closing the panes are left alone.
    if (document != nullptr && document->IsClosing())
        return;
    CView::OnSize(nType, cx, cy);
    if (m_splitter.m_hWnd != nullptr)
        m_splitter.MoveWindow(0, 0, cx, cy, TRUE);
}

LRESULT MethSplitView::OnListClick(WPARAM index, LPARAM)
{
    // The list receives 1 if the selection was accepted, otherwise 0.
    return SelectListItem(int(index)) ? 1 : 0;
}

InstrumentEditorDoc* MethSplitView::Document() const
{
    return dynamic_cast<InstrumentEditorDoc*>(GetDocument());
}
