// A tab window: one view per tab, the current one shown under the tab strip. Commands reach the
// current tab's view first. Each switch tells the parent frame which tab shows now by posting
// WM_TABCHANGED (wParam the index, lParam the tab window), and the view now shown by sending it
// WM_NOTIFY kTabSwitchNotice from the strip (kTabStripId), which forms use to lay out again.
#pragma once

#include <framework/ui/windows/CView.h>
#include <memory>
#include <vector>

class MTabBeam;
struct CCreateContext;
struct CRuntimeClass;

inline constexpr UINT WM_TABCHANGED = WM_USER + 801;

class MTabWnd : public CWnd
{
    DECLARE_DYNAMIC(MTabWnd)
public:
    MTabWnd();
    ~MTabWnd() override;

    BOOL Create(CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    // Makes a view of pViewClass in a new tab titled lpszTitle (or by string id); null on failure.
    CWnd* CreateView(const char* lpszTitle, const CRuntimeClass* pViewClass, CCreateContext* pContext);
    CWnd* CreateView(UINT nTitleID, const CRuntimeClass* pViewClass, CCreateContext* pContext);
    // Shows tab nIndex once all tabs exist.
    void InitTabs(int nIndex);

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    int GetCurrentTab() const { return m_nCurrent; }
    CWnd* GetCurrentView() const { return GetTabView(m_nCurrent); }
    CWnd* GetTabView(int nIndex) const;
    CString GetTabTitle(int nIndex) const;
    int FindTabForView(const CWnd* pView) const;
    // Shows tab nIndex unless OKToSwitch refuses; bFocus gives the view the keyboard focus. Returns
    // whether the tab shows now.
    BOOL SwitchToTab(int nIndex, BOOL bFocus = TRUE);

    // Asked before each switch; answering FALSE keeps the current tab.
    virtual BOOL OKToSwitch(int nFrom, int nTo);

    // Hides or shows tab nIndex in the strip; its view and index stay.
    void ShowTab(int nIndex, BOOL bShow);
    // The tab whose view is of exactly this class (not a derived one), or -1.
    int FindTabOfClass(const CRuntimeClass* pViewClass) const;
    // Shows or hides the tab of that class; nothing when there is none. Hiding the current tab shows
    // the first tab still shown, so the window never shows a view without its tab.
    void ShowTabOfClass(const CRuntimeClass* pViewClass, BOOL bShow);
    BOOL IsTabShown(int nIndex) const;
    MTabBeam* GetBeam() const { return m_pBeam; }
    // A child window of this tab window kept at the right end of the strip, `width` wide; the strip
    // gets that much less room, so no tab and none of its scroll buttons lies under the window, where a
    // click would reach the window instead. Null takes the corner away.
    void SetStripCorner(CWnd* pCorner, int width);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    // Creates the strip (id 0xEA01) from CreateBeam.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The strip of this tab window, not yet created; a derived window gives its own kind.
    virtual MTabBeam* CreateBeam();
    DECLARE_MESSAGE_MAP()

private:
    struct Tab
    {
        CString title;
        Guard view;
    };
    void LayoutTabs();

    std::vector<Tab> m_tabs;
    int m_nCurrent = -1;
    MTabBeam* m_pBeam = nullptr;
    std::unique_ptr<MTabBeam> m_ownedBeam;
    Guard m_corner;
    int m_cornerWidth = 0;
};

// A view whose whole area is a tab window; commands it gets go on to the current tab's view.
class MTabView : public CView
{
    DECLARE_DYNAMIC(MTabView)
public:
    MTabWnd& GetTabWnd() { return m_tabWnd; }
    void OnDraw(CDC*) override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

    MTabWnd m_tabWnd;
};
