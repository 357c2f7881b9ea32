#include "ResultFrame.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CView.h>

IMPLEMENT_DYNCREATE(ResultFrame, AcquisitionBarFrame)

ResultFrame::ResultFrame() = default;
ResultFrame::~ResultFrame() = default;

void ResultFrame::ArrangeBars() {}

BOOL ResultFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_topTabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                          AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) {
        return TRUE;
    }
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view =
        object != nullptr && object->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(object) : nullptr;
    if (view == nullptr) {
        delete object;
        return FALSE;
    }
    const Guard guard(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_topTabs,
                      AFX_IDW_PANE_FIRST, pContext)) {
        if (guard && view->m_hWnd == nullptr) {
            delete view; // never became a window, so nothing else deletes it
        }
        return FALSE;
    }
    SetActiveView(view, FALSE);
    return TRUE;
}
