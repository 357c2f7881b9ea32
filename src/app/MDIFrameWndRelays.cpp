// The main frame's relays: menu and shortcut commands that the frame turns into the command of whichever
// child window is active, and the instrument commands it hands to the active child's acquisition bar. They
// live outside the message map because each is one row of a table: the frame asks the table only after
// the active child, its view and the frame's own map have passed the command on. The review document's
// requests to its window reach the review window whichever child is in front. The program's activation
// is relayed too, to every child frame.
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <acquisition/CExpressDlgBar.h>
#include <algorithm>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Messages.h>
#include <resources/reviewdoc_ids.h>
#include <span>
#include <vector>

namespace {

struct FrameRelay
{
    UINT command;
    UINT posts;
};

// The frame takes the focus first; the command is posted only when another window had it.
constexpr FrameRelay kFocusRelays[] = {
    {20977, 21141}, {20978, 21142}, {22822, 22885}, {22844, 22886}, {22802, 22887}, {22820, 22888},
    {22958, 22979}, {22972, 22980}, {22870, 22981}, {22816, 22045}, {22974, 22982}, {22975, 22983},
    {22968, 22984}, {22849, 22985}, {22836, 22046}, {22960, 22987}, {22837, 22048}, {22839, 22049},
    {22834, 23052}, {22838, 23053}, {23185, 22833}, {22717, 22884},
};

// Posted whatever has the focus.
constexpr FrameRelay kPlainRelays[] = {
    {22957, 22988}, {22961, 22047}, {22959, 22989}, {23023, 23018}, {23024, 22998}, {23025, 22999},
    {23026, 23000}, {23027, 23001}, {23028, 23013}, {23182, 22944}, {23183, 21744}, {23184, 22821},
};

// Posted to the window of the active acquisition bar.
constexpr FrameRelay kBarWindowRelay = {23031, 20926};

// Single injection, repeat last action, abort, equilibrate, pump purge, stop flow: the active bar's own.
constexpr UINT kBarCommands[] = {22988, 22987, 22989, 21141, 21142, 22047};

const FrameRelay* findFrameRelay(std::span<const FrameRelay> table, UINT command)
{
    const auto it = std::find_if(table.begin(), table.end(),
                                 [command](const FrameRelay& relay) { return relay.command == command; });
    return it != table.end() ? &*it : nullptr;
}

// Arrange the review window after a load; remove the spectra shown after a clear.
constexpr UINT kReviewFrameCommands[] = {ID_REVIEW_ARRANGE, ID_REMOVE_SHOWN_SPECTRA};

bool isBarCommand(UINT command)
{
    return std::find(std::begin(kBarCommands), std::end(kBarCommands), command) != std::end(kBarCommands);
}

} // namespace

BOOL MDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) {
        return FALSE;
    }
    if (isBarCommand(nID)) {
        return RouteToExpressBar(nID, nCode, pExtra, pHandlerInfo);
    }
    if (std::find(std::begin(kReviewFrameCommands), std::end(kReviewFrameCommands), nID) !=
        std::end(kReviewFrameCommands)) {
        return RouteToReviewFrame(nID, nCode, pExtra, pHandlerInfo);
    }
    const FrameRelay* focus = findFrameRelay(kFocusRelays, nID);
    const FrameRelay* plain = findFrameRelay(kPlainRelays, nID);
    const bool toBar = nID == kBarWindowRelay.command;
    if (focus == nullptr && plain == nullptr && !toBar) {
        return FALSE;
    }
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
        static_cast<CCmdUI*>(pExtra)->Enable(!toBar || CExpressDlgBar::OfActiveWindow() != nullptr);
        return TRUE;
    }
    if (focus != nullptr) {
        RelayWithFocus(focus->posts);
    } else if (plain != nullptr) {
        PostMessage(WM_COMMAND, plain->posts);
    } else if (CExpressDlgBar* bar = CExpressDlgBar::OfActiveWindow()) {
        bar->PostMessage(WM_COMMAND, kBarWindowRelay.posts);
    }
    return TRUE;
}

void MDIFrameWnd::RelayWithFocus(UINT command)
{
    if (SetFocus() != nullptr) {
        PostMessage(WM_COMMAND, command);
    } else {
        MessageBeep(MB_OK);
    }
}

void MDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
    CWnd* client = GetMDIClient();
    if (client == nullptr) {
        return;
    }
    // A child told first may close another: each is looked up again before it is told.
    std::vector<HWND> children;
    for (const CWnd* child : client->Children()) {
        children.push_back(child->GetSafeHwnd());
    }
    for (HWND handle : children) {
        if (CWnd* child = CWnd::FromHandle(handle)) {
            child->SendMessage(WM_ACTIVATEAPP, bActive, dwThreadID);
        }
    }
}

// Without an active bar the command does nothing and its menu item is disabled.
BOOL MDIFrameWnd::RouteToExpressBar(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CExpressDlgBar* bar = CExpressDlgBar::OfActiveWindow();
    if (bar != nullptr) {
        return bar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    if (nCode != CN_UPDATE_COMMAND_UI || pHandlerInfo != nullptr) {
        return FALSE;
    }
    static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
}

BOOL MDIFrameWnd::RouteToReviewFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    TolvaneApp* app = TolvaneApp::GetApp();
    CFrameWnd* review = app != nullptr ? app->m_pReviewFrame : nullptr;
    // In front, the review window had the command first already.
    if (review == nullptr || review == MDIGetActive())
        return FALSE;
    return review->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
