/*
 * Keeps a form free of scroll bars and fits a table into the room its other controls leave. The
 * bars are switched off again at each event that may bring them back: the first update, a resize
 * and a tab switch. Table layout happens only when a derived form calls for it, and needs existing
 * windows.
 */
#include "MFormView.h"

#include <algorithm>
#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/windows/ScrollBars.h>

IMPLEMENT_DYNAMIC(MFormView, CFormView)

MFormView::MFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

MFormView::~MFormView() = default;

void MFormView::HideScrollBars()
{
    // A document no larger than a pixel never asks for a bar.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    ShowScrollBar(SB_BOTH, FALSE);
}

void MFormView::OnInitialUpdate()
{
    HideScrollBars();
    CFormView::OnInitialUpdate();
}

void MFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Runs after the base class, which may have worked out the bars anew for the new size.
    HideScrollBars();
}

CRect MFormView::AttachTableCtrl(UINT tableId, UINT anchorId, CWnd* table, int, int margin)
{
    if (table == nullptr && m_hWnd != nullptr)
        table = GetDlgItem(static_cast<int>(tableId));
    if (m_hWnd == nullptr || table == nullptr || table->m_hWnd == nullptr)
        return CRect();
    CRect client;
    GetClientRect(&client);
    int top = client.top + margin;
    if (CWnd* anchor = anchorId != 0 ? GetDlgItem(static_cast<int>(anchorId)) : nullptr) {
        CRect anchorRect;
        anchor->GetWindowRect(&anchorRect);
        // GetWindowRect answers in screen coordinates, while MoveWindow below expects the form's
        // client coordinates.
        ScreenToClient(&anchorRect);
        top = anchorRect.bottom + margin;
    }
    // In a 400 x 300 form with margin 10 and an anchor ending at 50, the table gets (10, 60)-(390,
    // 290). The max calls turn a form that is too small into a zero size, not a negative one.
    const CRect area(client.left + margin, top, std::max(client.left + margin, client.right - margin),
                     std::max(top, client.bottom - margin));
    table->MoveWindow(area.left, area.top, area.Width(), area.Height(), TRUE);
    return area;
}

void MFormView::OnTabSwitch(NMHDR*, LRESULT* pResult)
{
    HideScrollBars();
    if (pResult != nullptr)
        *pResult = 0;
}
