// The bar menus of the run-samples frame and its default layout. The menus list the bars a user can show
// or hide in the order of the frame's dock state; a menu command finds its bar again through the same
// list, so that the number an item carries always names the bar it shows.
#include "CMainFrame.h"
#include "MHtmlBar.h"

#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/app_ids.h>
#include <vector>

namespace {

struct ListedBar
{
    CControlBar* bar;
    bool visible;
};

enum class BarMenu
{
    Bars,   // dialog bars and tool bars
    Panels, // instrument panels
};

bool belongsTo(const CControlBar& bar, BarMenu menu)
{
    if (menu == BarMenu::Panels)
        return bar.IsKindOf(RUNTIME_CLASS(MHtmlBar)) != FALSE;
    return bar.IsKindOf(RUNTIME_CLASS(MDialogBar)) || bar.IsKindOf(RUNTIME_CLASS(MToolBar));
}

// The bars of one menu in dock-state order: present (captioned) bars of the menu's kind, neither the
// status bar nor a dock bar. The walk ends at the first entry without a bar, and the list at the size of
// the menu's command range, so that every item has a command that finds its bar.
std::vector<ListedBar> listedBars(const CFrameWnd& frame, BarMenu menu)
{
    const UINT rangeSize = menu == BarMenu::Bars
                               ? CMainFrame::kLastBarCommand - CMainFrame::kFirstBarCommand + 1
                               : CMainFrame::kLastPanelCommand - CMainFrame::kFirstPanelCommand + 1;
    CDockState state;
    frame.GetDockState(state);
    std::vector<ListedBar> listed;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        if (info.m_pBar == nullptr || listed.size() == rangeSize)
            break;
        if (info.m_nBarID == AFX_IDW_STATUS_BAR || info.m_bDockBar || !info.m_pBar->IsPresent() ||
            !belongsTo(*info.m_pBar, menu))
            continue;
        listed.push_back({info.m_pBar, info.m_bVisible != FALSE});
    }
    return listed;
}

UINT firstCommand(BarMenu menu)
{
    return menu == BarMenu::Bars ? CMainFrame::kFirstBarCommand : CMainFrame::kFirstPanelCommand;
}

// The listed bar that a menu command names, or null.
const ListedBar* barOfCommand(const std::vector<ListedBar>& listed, BarMenu menu, UINT nID)
{
    const UINT index = nID - firstCommand(menu);
    return index < listed.size() ? &listed[index] : nullptr;
}

// Whether the popup itself holds the item. Items of its sub-menus do not count: a popup that leads to
// a bar menu is not a bar menu.
bool holds(const CMenu& popup, UINT nID)
{
    for (UINT pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
        if (popup.GetMenuItemID(static_cast<int>(pos)) == nID)
            return true;
    }
    return false;
}

void rebuild(CMenu& popup, const CFrameWnd& frame, BarMenu menu, UINT placeholder)
{
    while (popup.GetMenuItemCount() > 0)
        popup.DeleteMenu(0, MF_BYPOSITION);
    UINT id = firstCommand(menu);
    for (const ListedBar& listed : listedBars(frame, menu)) {
        CString caption;
        listed.bar->GetWindowText(caption);
        popup.AppendMenu(MF_STRING | (listed.visible ? MF_CHECKED : MF_UNCHECKED), id++, caption);
    }
    if (popup.GetMenuItemCount() == 0)
        popup.AppendMenu(MF_STRING | MF_DISABLED | MF_GRAYED, placeholder,
                         Resources::string(kw::res::StringId(placeholder)));
}

// Whether the window is one of the frame's bars, a dock bar between them, or a control on one.
bool isOnABar(CWnd* window, const CWnd& frame)
{
    for (CWnd* w = window; w != nullptr && w != &frame; w = w->GetParent()) {
        if (w->IsKindOf(RUNTIME_CLASS(CControlBar)))
            return true;
    }
    return false;
}

} // namespace

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMDIChildWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!bSysMenu && pPopupMenu != nullptr)
        RebuildBarMenus(*pPopupMenu);
}

void CMainFrame::RebuildBarMenus(CMenu& popup)
{
    if (holds(popup, ID_APP_PREFERENCES))
        return;
    if (holds(popup, ID_BARS_NONE) || holds(popup, kFirstBarCommand))
        rebuild(popup, *this, BarMenu::Bars, ID_BARS_NONE);
    else if (holds(popup, ID_PANELS_NONE) || holds(popup, kFirstPanelCommand))
        rebuild(popup, *this, BarMenu::Panels, ID_PANELS_NONE);
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!isOnABar(pWnd, *this)) {
        CMDIChildWnd::OnContextMenu(pWnd, point);
        return;
    }
    // The placeholder makes it the bar menu: opening rebuilds it from the dock state.
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    popup.AppendMenu(MF_STRING | MF_DISABLED | MF_GRAYED, ID_BARS_NONE,
                     Resources::string(kw::res::StringId(ID_BARS_NONE)));
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMainFrame::OnToggleBar(UINT nID)
{
    const std::vector<ListedBar> listed = listedBars(*this, BarMenu::Bars);
    if (const ListedBar* bar = barOfCommand(listed, BarMenu::Bars, nID))
        ShowControlBar(bar->bar, !bar->visible, FALSE);
}

void CMainFrame::OnToggleHtmlBar(UINT nID)
{
    const std::vector<ListedBar> listed = listedBars(*this, BarMenu::Panels);
    if (const ListedBar* bar = barOfCommand(listed, BarMenu::Panels, nID))
        ShowControlBar(bar->bar, !bar->visible, FALSE);
}

void CMainFrame::ShowHtmlBarByCommand(UINT nID, BOOL show)
{
    const std::vector<ListedBar> listed = listedBars(*this, BarMenu::Panels);
    if (const ListedBar* bar = barOfCommand(listed, BarMenu::Panels, nID))
        ShowControlBar(bar->bar, show && bar->visible, FALSE);
}

void CMainFrame::ShowCaptionedBars()
{
    CDockState state;
    GetDockState(state);
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* bar = info.m_pBar;
        if (bar == nullptr || info.m_bDockBar || info.m_nBarID == AFX_IDW_STATUS_BAR ||
            info.m_nBarID == CPreferencesDlgBar::kBarId || !belongsTo(*bar, BarMenu::Bars))
            continue;
        bar->ShowWindow(bar->IsPresent() ? SW_SHOW : SW_HIDE);
    }
    RecalcLayout();
}

void CMainFrame::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr)
        return;
    CMDIChildWnd::ShowControlBar(pBar, bShow, bDelay);
    if (auto* dialogBar = DYNAMIC_DOWNCAST(MDialogBar, pBar))
        dialogBar->UpdateVisibleState(this);
}
