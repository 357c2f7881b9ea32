// The spectral-index tab's menu and tool bar: they come into the review window while that tab shows and
// leave when another tab of the same tab window comes to the front.
#include "ExtractFrame.h"

#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/reviewbars_ids.h>
#include <review/ReviewDoc.h>
#include <views/MTabWnd.h>

namespace {

// The tabs of the window above the chromatogram, in the spectral layout.
constexpr int kContourTab = 0;
constexpr int kSpectralIndexTab = 1;
constexpr int kSecondChromatogramTab = 2;
// The spectral-index menu goes before the eighth menu of the bar.
constexpr UINT kSpectralIndexMenuPosition = 8;
// Views repaint what they show.
constexpr uint32_t kRepaintHint = 10;

// The menu bar of the main window, and how many items lead it before the menus proper (the system
// menu of a maximised child that has one).
CMenu* menuBar(UINT& leading)
{
    leading = 0;
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (main == nullptr)
        return nullptr;
    BOOL maximised = FALSE;
    if (CMDIChildWnd* active = main->MDIGetActive(&maximised);
        active != nullptr && maximised && (active->GetStyle() & WS_SYSMENU) != 0)
        leading = 1;
    return main->GetMenu();
}

} // namespace

LRESULT ExtractFrame::OnTabChanged(WPARAM wParam, LPARAM lParam)
{
    if (!ArePanesCreated() || m_wndSpectralIndexBar.GetSafeHwnd() == nullptr)
        return 0;
    // The message was posted: the sender is only compared, never reached through.
    if (lParam != reinterpret_cast<LPARAM>(m_wndLeftSplitter.GetPane(0, 0)))
        return 0;
    const int index = static_cast<int>(wParam);
    if ((index == kContourTab || index == kSecondChromatogramTab) && m_bSpectralIndexMenu)
        removeSpectralIndexMenu();
    else if (index == kSpectralIndexTab && !m_bSpectralIndexMenu && m_bSpectralLayout)
        insertSpectralIndexMenu();
    if (m_pDoc != nullptr)
        m_pDoc->UpdateAllViews(nullptr, kRepaintHint);
    return 0;
}

void ExtractFrame::insertSpectralIndexMenu()
{
    ShowControlBar(&m_wndSpectralIndexBar, TRUE, FALSE);
    m_bSpectralIndexMenu = true;
    UINT leading = 0;
    CMenu* bar = menuBar(leading);
    CMenu loaded;
    if (bar == nullptr || !loaded.LoadMenu(IDR_SPECTRAL_INDEX_MENU))
        return;
    CMenu* popup = loaded.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const CString title = loaded.GetMenuString(0, MF_BYPOSITION);
    m_hSpectralIndexMenu = popup->GetSafeHmenu();
    bar->InsertMenu(kSpectralIndexMenuPosition + leading, MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(m_hSpectralIndexMenu), title);
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        main->DrawMenuBar();
}

void ExtractFrame::removeSpectralIndexMenu()
{
    UINT leading = 0;
    // The menu bar may have been rebuilt since: only the popup put there is taken away.
    if (CMenu* bar = menuBar(leading); bar != nullptr && m_hSpectralIndexMenu != nullptr) {
        for (UINT pos = 0; pos < bar->GetMenuItemCount(); ++pos) {
            const CMenu* popup = bar->GetSubMenu(int(pos));
            if (popup != nullptr && popup->GetSafeHmenu() == m_hSpectralIndexMenu) {
                bar->DeleteMenu(pos, MF_BYPOSITION);
                if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
                    main->DrawMenuBar();
                break;
            }
        }
    }
    m_hSpectralIndexMenu = nullptr;
    ShowControlBar(&m_wndSpectralIndexBar, FALSE, FALSE);
    m_bSpectralIndexMenu = false;
}
