#include "MDIFrameWnd.h"

#include <framework/ui/windows/AfxIds.h>

IMPLEMENT_DYNCREATE(MDIFrameWnd, CMDIFrameWnd)

MDIFrameWnd::MDIFrameWnd() = default;
MDIFrameWnd::~MDIFrameWnd() = default;

BOOL MDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The active document's title is not added to the caption.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.lpszName = "Kestrawn";
    cs.lpszClass = "Kestrawn";
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int MDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) {
        return -1;
    }
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    MoveWindow(50, 50, 1000, 700);
    return 0;
}
