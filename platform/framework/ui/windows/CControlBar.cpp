#include "CControlBar.h"

#include "CFrameWnd.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
    }
}

BOOL CControlBar::IsVisible() const
{
    return GetWidget() != nullptr && !GetWidget()->isHidden();
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    const QWidget* w = GetWidget();
    return w != nullptr ? CSize(w->sizeHint().width(), w->sizeHint().height()) : CSize();
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

BOOL CControlBar::IsHorzDocked() const
{
    return m_nDockSide == AFX_IDW_DOCKBAR_TOP || m_nDockSide == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | 0x0F00 | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    const DWORD windowStyle = (dwStyle & ~0xFFFFu) | WS_CHILD;
    if (!CreateEx(0, nullptr, nullptr, windowStyle, 0, 0, 0, 0, pParentWnd, nID)) {
        return FALSE;
    }
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->AddControlBar(this);
    }
    return TRUE;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete) {
        delete this;
    }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible()) {
        return 0;
    }
    CWnd* owner = GetOwner();
    CFrameWnd* target = owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                            ? static_cast<CFrameWnd*>(owner)
                            : GetParentFrame();
    if (target != nullptr) {
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    }
    return 0;
}
