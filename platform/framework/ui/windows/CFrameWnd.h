// A frame: a window with a menu, accelerators, control bars and one view (the child with id
// AFX_IDW_PANE_FIRST, laid out in the space the bars leave). Commands reach the frame's active view
// first, then the frame, then the application.
#pragma once

#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWnd.h>
#include <vector>

class CControlBar;
class CDockState;
class CDocument;
class CView;
class QMenu;
class QMenuBar;
class QShortcut;
struct CCreateContext;

namespace kw::res {
struct AcceleratorResource;
} // namespace kw::res

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Creates the frame with the menu, accelerators and title of resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nIDMenu = 0,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // The view and document
    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Print preview as a mode of the frame: the preview takes the pane's place and becomes the active
    // view while the frame's other children are hidden; ExitPreviewMode destroys it and brings back
    // what was shown and the view that was active.
    void EnterPreviewMode(CView* pPreview);
    void ExitPreviewMode();
    CView* GetPreviewView() const;
    BOOL IsInPreviewMode() const { return static_cast<bool>(m_previewView); }

    // Layout: bars along the edges, the pane AFX_IDW_PANE_FIRST in the rest. Sends WM_SIZE to the
    // pane whether or not anything is visible.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID) const;
    virtual void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bars in the frame's order (creation order), which is also the dock state's order.
    const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }
    // The bars a user can show or hide: in the frame's order, without the status bar and without bars
    // whose caption is empty (those count as absent).
    std::vector<CControlBar*> GetCaptionedBars() const;

    // Docking: bars dock in rows along the four sides. EnableDocking names the sides (CBRS_ALIGN_*)
    // that take bars. DockControlBar docks on a side (AFX_IDW_DOCKBAR_*; 0: the first side both the
    // frame and the bar allow), in a new row innermost, or, with lpRect (frame client coordinates), in
    // the row and at the place the rectangle's top-left corner falls into.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingSides() const { return m_dwDockSides; }
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const RECT* lpRect = nullptr);
    // Docks pBar in the row of pLeftOf, right after it (below it on the left and right sides).
    void DockControlBarRightOf(CControlBar* pBar, CControlBar* pLeftOf);
    // Takes the bar out of its row into a small floating frame (CMiniDockFrameWnd) whose top left is at
    // point on the screen (x -1: near the frame's top left), kept on a screen. Docking it again
    // (DockControlBar) takes it back into the frame. A floating bar lies across, whatever dwStyle asks.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0);
    // The bars' places (floating bars with where they float) and visibility, and back. SetDockState
    // skips entries whose bar the frame does not have.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);

    // Title
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(const char* lpszDocName);
    void SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }

    // Menu and accelerators
    CMenu* GetMenu() const override;
    BOOL SetMenu(CMenu* pMenu);
    // Shows the menu's current items in the menu bar.
    void RefreshMenuBar();
    // What the menu bar takes of the frame's height (0 without a menu): the bar lies inside the frame
    // here, where a window's own menu lies outside its client area.
    int MenuBarHeight() const;
    BOOL LoadAccelTable(UINT nIDResource);
    void SetAccelTable(const kw::res::AcceleratorResource* pTable);
    const kw::res::AcceleratorResource* GetAccelTable() const { return m_pAccelTable; }
    // The command a key sequence ("Ctrl+P") stands for in this frame; 0 for none.
    virtual UINT TranslateAccelerator(const char* lpszSequence) const;
    // Opens the menu bar's popup at nIndex as the user would: WM_INITMENUPOPUP and update handlers run.
    CMenu* OpenMenuPopup(UINT nIndex);

    // Status text
    void SetMessageText(const char* lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;
    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    QWidget* GetClientWidget() const override { return m_pClient; }
    void LayoutNonClient() override;
    void ApplyWindowText() override;
    // Runs the update handlers of a popup's items (routing through this frame).
    void UpdateMenuPopup(CMenu* pPopupMenu);
    // Rebuilds the shortcuts from the accelerator tables that apply now.
    void InstallShortcuts();
    // The frame that owns the menu bar and the shortcuts (the top-level frame).
    virtual CFrameWnd* GetMenuHost() { return this; }
    // The menu this frame shows now (its own or, in an MDI frame, the active child's).
    virtual HMENU GetDisplayedMenu() const { return m_hMenuShown; }

    CView* m_pViewActive = nullptr;
    Guard m_viewGuard;
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockSides = 0;

    const kw::res::AcceleratorResource* m_pAccelTable = nullptr;
    HMENU m_hMenuShown = nullptr;
    CMenu m_menuOwned; // the menu LoadFrame loaded
    QWidget* m_pClient = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    std::vector<QShortcut*> m_shortcuts;
    unsigned m_menuVersion = 0;
    HMENU m_hMenuBuilt = nullptr;

private:
    // What one item of the menu bar shows; popups have id (UINT)-1.
    struct BarItem
    {
        UINT id = 0;
        CString text;
        bool enabled = true;
        bool operator==(const BarItem&) const = default;
    };
    std::vector<BarItem> m_barItems;

    // The popup of the menu bar the person has open; null when none is.
    QMenu* OpenBarPopup() const;
    // The items the menu would put on the bar now.
    std::vector<BarItem> CurrentBarItems() const;

    Guard m_previewView;
    Guard m_viewBeforePreview;
    Guard m_paneBeforePreview;
    std::vector<Guard> m_hiddenForPreview;

    // Renumbers the rows of a side from 0 and the positions within each row from 0, keeping their order.
    void CompactDockRows(UINT nSide);
    // A floating bar comes back into the frame (not yet docked).
    void EndFloating(CControlBar* pBar);
    void ShowBarWindows(CControlBar* pBar, int nCmdShow);
    // Lays the docked rows of one side into rest and takes their room from it.
    void LayoutDockSide(UINT nSide, CRect& rest);
};
