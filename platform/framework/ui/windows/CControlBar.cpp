/*
 * Gives control bars their shared life cycle, default layout, docking gestures and idle-time
 * command updates. CreateBar registers the bar with a parent that is a CFrameWnd, and that dock
 * site then decides, along with the bar's own dock style, whether mouse input may move it.
 * Destroying the window takes the bar off the frame again.
 */
#include "CControlBar.h"

#include "BarDrag.h"
#include "CFrameWnd.h"
#include "CMiniDockFrameWnd.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
    }
    // The bar's window leaves the floating frame before the frame goes, so the frame never destroys it.
    if (m_pFloatFrame != nullptr && m_hWnd != nullptr) {
        DestroyWindow();
    }
    m_pFloatFrame.reset();
}

BOOL CControlBar::IsVisible() const
{
    // Qt's isHidden reports an explicit hide, so a bar in a frame that is not on screen yet still
    // counts as visible.
    return GetWidget() != nullptr && !GetWidget()->isHidden();
}

// Both flags are ignored: the size is the widget's own hint, or an empty size before the widget
// exists.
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
    m_dwBarStyle =
        dwStyle & (CBRS_ALIGN_ANY | 0x0F00 | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_GRIPPER);
    // The low 16 bits carry bar styles and go to m_dwBarStyle, not to the window. CBRS_GRIPPER
    // lies above them, so it has to be masked out separately.
    const DWORD windowStyle = (dwStyle & ~0xFFFFu & ~CBRS_GRIPPER) | WS_CHILD;
    if (!CreateEx(0, nullptr, nullptr, windowStyle, 0, 0, 0, 0, pParentWnd, nID)) {
        return FALSE;
    }
    // Under any other kind of parent m_pDockSite is not set here, and IsDockable stays false.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->AddControlBar(this);
    }
    return TRUE;
}

BOOL CControlBar::IsDockable() const
{
    return m_dwDockStyle != 0 && m_pDockSite != nullptr && m_pDockSite->GetDockingSides() != 0;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!IsDockable()) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The drag works in screen coordinates, because the bar may leave the window that point is
    // relative to.
    ClientToScreen(&point);
    kw::ui::DragBar(*this, point, *this);
}

void CControlBar::OnLButtonDblClk(UINT, CPoint)
{
    if (!IsDockable()) {
        Default();
        return;
    }
    // A double click toggles: a floating bar returns to the side in m_nMRUDockSide, a docked one
    // floats at m_floatPos.
    if (IsFloating()) {
        m_pDockSite->DockControlBar(this, m_nMRUDockSide);
    } else {
        m_pDockSite->FloatControlBar(this, m_floatPos);
    }
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        // Cleared so that the destructor does not remove the bar from the frame a second time.
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // With m_bAutoDelete set the bar must come from new, and nobody may use it once its window is
    // destroyed.
    if (m_bAutoDelete) {
        delete this;
    }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible()) {
        return 0;
    }
    // An owner that is a frame takes precedence over the parent frame, so commands can be routed
    // through a frame other than the one holding the bar.
    CWnd* owner = GetOwner();
    CFrameWnd* target = owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                            ? static_cast<CFrameWnd*>(owner)
                            : GetParentFrame();
    if (target != nullptr) {
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    }
    return 0;
}
