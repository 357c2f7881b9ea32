/*
 * Keeps one view per tab, shows one of them at a time below a strip and routes commands to it.
 * OnCreate makes the strip, CreateView appends hidden views, and SwitchToTab, reached from code or
 * from a click on the strip, swaps the shown view and then tells the frame and the view. A view's
 * index in m_tabs is also its index in the strip, so both must grow together. LayoutTabs places
 * strip, corner and current view after a change of size, tab or corner. MTabView stretches such a
 * window over its own area.
 */
#include "MTabWnd.h"

#include "MFormView.h"
#include "MTabBeam.h"

#include <QWidget>
#include <algorithm>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ExceptionBarrier.h>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(MTabWnd, CWnd)

BEGIN_MESSAGE_MAP(MTabWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

MTabWnd::MTabWnd() = default;
// Defined here, where MTabBeam is a complete type: the header only declares it, and unique_ptr
// needs the full class to delete the strip.
MTabWnd::~MTabWnd() = default;

BOOL MTabWnd::Create(CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    CRect rect;
    if (pParentWnd != nullptr) {
        pParentWnd->GetClientRect(&rect);
    }
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* MTabWnd::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    return new QWidget(pParent);
}

MTabBeam* MTabWnd::CreateBeam()
{
    return new MTabBeam;
}

int MTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) {
        return -1;
    }
    // CreateBeam is called here and not in the constructor, so that a derived window's override
    // takes effect. m_pBeam is set only once the strip is a window; until then the other methods
    // see null and leave the strip alone.
    m_ownedBeam.reset(CreateBeam());
    if (m_ownedBeam == nullptr || !m_ownedBeam->Create(this, kTabStripId)) {
        m_ownedBeam.reset();
        return -1;
    }
    m_pBeam = m_ownedBeam.get();
    return 0;
}

CWnd* MTabWnd::CreateView(const char* lpszTitle, const CRuntimeClass* pViewClass, CCreateContext* pContext)
{
    if (m_hWnd == nullptr || pViewClass == nullptr) {
        return nullptr;
    }
    CObject* object = pViewClass->CreateObject();
    auto* view =
        object != nullptr && object->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(object) : nullptr;
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // A failing Create may already have destroyed the view, so the guard is asked before the
    // pointer is used again.
    const Guard guard(view);
    // The id follows from the tab's index: the third tab, added when two exist, gets
    // AFX_IDW_PANE_FIRST + 2.
    const UINT id = AFX_IDW_PANE_FIRST + static_cast<UINT>(m_tabs.size());
    // Every tab but the current one is hidden; a new tab stays hidden until it is switched to.
    if (!view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, id, pContext)) {
        if (guard && view->m_hWnd == nullptr) {
            delete view; // never became a window, so nothing else deletes it
        }
        return nullptr;
    }
    // Hidden outright: a child never hidden would show with the tab window when that window first
    // shows, and lie over the strip.
    view->ShowWindow(SW_HIDE);
    m_tabs.push_back(Tab{CString(lpszTitle != nullptr ? lpszTitle : ""), guard});
    if (m_pBeam != nullptr) {
        m_pBeam->AddTab(m_tabs.back().title);
        // Before the first switch m_nCurrent is -1; the strip then marks tab 0, although no view
        // shows until SwitchToTab runs.
        m_pBeam->SetCurrent(std::max(m_nCurrent, 0));
    }
    LayoutTabs();
    return view;
}

CWnd* MTabWnd::CreateView(UINT nTitleID, const CRuntimeClass* pViewClass, CCreateContext* pContext)
{
    return CreateView(Resources::string(kw::res::StringId(nTitleID)), pViewClass, pContext);
}

void MTabWnd::InitTabs(int nIndex)
{
    if (m_tabs.empty()) {
        return;
    }
    // With three tabs, 7 becomes 2 and -1 becomes 0. The empty case has to leave earlier, because
    // clamp needs its upper bound not to lie below the lower one.
    SwitchToTab(std::clamp(nIndex, 0, GetTabCount() - 1), FALSE);
}

CWnd* MTabWnd::GetTabView(int nIndex) const
{
    // The entry holds a guard, so a valid index still gives null once its view has been destroyed;
    // callers must check the result.
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[static_cast<size_t>(nIndex)].view.get() : nullptr;
}

CString MTabWnd::GetTabTitle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[static_cast<size_t>(nIndex)].title : CString();
}

int MTabWnd::FindTabForView(const CWnd* pView) const
{
    // A null pView is kept out of the search, as it would match a tab whose view is gone.
    for (int i = 0; pView != nullptr && i < GetTabCount(); ++i) {
        if (GetTabView(i) == pView) {
            return i;
        }
    }
    return -1;
}

BOOL MTabWnd::OKToSwitch(int, int)
{
    return TRUE;
}

BOOL MTabWnd::SwitchToTab(int nIndex, BOOL bFocus)
{
    CWnd* next = GetTabView(nIndex);
    if (next == nullptr) {
        return FALSE;
    }
    // The current tab goes through the whole switch too while its view is not visible; otherwise
    // choosing it again only moves the focus.
    if (nIndex != m_nCurrent || !next->IsWindowVisible()) {
        // OKToSwitch is asked only when a different tab is left, so the first switch, from -1,
        // cannot be refused.
        if (m_nCurrent >= 0 && nIndex != m_nCurrent && !OKToSwitch(m_nCurrent, nIndex)) {
            if (m_pBeam != nullptr) {
                // A click has already moved the strip's mark, so a refusal has to put it back.
                m_pBeam->SetCurrent(m_nCurrent);
            }
            return FALSE;
        }
        // Must be read before m_nCurrent changes, since GetCurrentView looks the view up by that
        // index.
        CWnd* old = GetCurrentView();
        m_nCurrent = nIndex;
        if (m_pBeam != nullptr) {
            m_pBeam->SetCurrent(nIndex);
        }
        // Only the current view is ever sized, so the new one may still have the empty rectangle
        // it was created with; it gets its place before it is shown.
        LayoutTabs();
        next->ShowWindow(SW_SHOW);
        if (old != nullptr && old != next) {
            old->ShowWindow(SW_HIDE);
        }
        // The frame follows the shown view, so its commands and update handlers reach that view.
        if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && next->IsKindOf(RUNTIME_CLASS(CView)) &&
                                                 frame->GetActiveView() == old && old != nullptr) {
            // Reached only if the tab just left held the frame's active view, so an active view
            // elsewhere in the frame is not displaced. The first switch has no old view and leaves
            // the active view as it is.
            frame->SetActiveView(static_cast<CView*>(next));
        }
        if (CFrameWnd* frame = GetParentFrame()) {
            // Posted, so the frame handles it after this switch is done; the notice to the view
            // below is sent, so it is handled before SwitchToTab returns.
            frame->PostMessage(WM_TABCHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(this));
        }
        NMHDR notice{m_pBeam != nullptr ? m_pBeam->m_hWnd : nullptr, kTabStripId, kTabSwitchNotice};
        next->SendMessage(WM_NOTIFY, kTabStripId, reinterpret_cast<LPARAM>(&notice));
    }
    if (bFocus) {
        next->SetFocus();
    }
    return TRUE;
}

void MTabWnd::ShowTab(int nIndex, BOOL bShow)
{
    if (m_pBeam != nullptr) {
        m_pBeam->ShowTab(nIndex, bShow != FALSE);
    }
}

int MTabWnd::FindTabOfClass(const CRuntimeClass* pViewClass) const
{
    for (int i = 0; pViewClass != nullptr && i < GetTabCount(); ++i) {
        const CWnd* view = GetTabView(i);
        if (view != nullptr && view->GetRuntimeClass() == pViewClass) {
            return i;
        }
    }
    return -1;
}

void MTabWnd::ShowTabOfClass(const CRuntimeClass* pViewClass, BOOL bShow)
{
    const int index = FindTabOfClass(pViewClass);
    if (index < 0) {
        return;
    }
    // Hiding comes first, so the search below passes over this tab: with tab 0 already hidden,
    // hiding the current tab 1 of three switches to tab 2.
    ShowTab(index, bShow);
    if (bShow || index != m_nCurrent) {
        return;
    }
    for (int i = 0; i < GetTabCount(); ++i) {
        if (IsTabShown(i)) {
            SwitchToTab(i, FALSE);
            return;
        }
    }
}

BOOL MTabWnd::IsTabShown(int nIndex) const
{
    return m_pBeam != nullptr && m_pBeam->IsTabShown(nIndex);
}

void MTabWnd::LayoutTabs()
{
    if (m_pBeam == nullptr || GetWidget() == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int stripHeight = m_pBeam->GetHeight();
    CWnd* corner = m_corner.get();
    // A corner wider than the window is cut to its width. In a window 300 wide, a corner of 80
    // leaves the strip 220 and starts at 220.
    const int cornerWidth = corner != nullptr ? std::clamp(m_cornerWidth, 0, client.Width()) : 0;
    m_pBeam->MoveWindow(0, 0, client.Width() - cornerWidth, stripHeight, TRUE);
    if (corner != nullptr) {
        corner->MoveWindow(client.Width() - cornerWidth, 0, cornerWidth, stripHeight, TRUE);
    }
    if (CWnd* view = GetCurrentView()) {
        // A window lower than the strip gives the view height 0 instead of a negative one.
        view->MoveWindow(0, stripHeight, client.Width(), std::max(0, client.Height() - stripHeight), TRUE);
    }
}

void MTabWnd::SetStripCorner(CWnd* pCorner, int width)
{
    // The corner is held by a guard and not owned, so one destroyed elsewhere drops out at the
    // next layout.
    m_corner = Guard(pCorner);
    m_cornerWidth = std::max(width, 0);
    LayoutTabs();
}

void MTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayoutTabs();
}

BOOL MTabWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd* view = GetCurrentView(); view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- MTabView

IMPLEMENT_DYNAMIC(MTabView, CView)

BEGIN_MESSAGE_MAP(MTabView, CView)
ON_WM_SIZE()
END_MESSAGE_MAP()

int MTabView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) {
        return -1;
    }
    return m_tabWnd.Create(this, 1) ? 0 : -1;
}

void MTabView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size that arrives before OnCreate has made the tab window is left to the base class alone.
    if (m_tabWnd.m_hWnd != nullptr) {
        m_tabWnd.MoveWindow(0, 0, cx, cy, TRUE);
    }
}

BOOL MTabView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The tab window asks its current view and then itself; this view's own handlers come last.
    if (m_tabWnd.m_hWnd != nullptr && m_tabWnd.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
