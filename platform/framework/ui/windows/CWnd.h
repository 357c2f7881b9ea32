// A window: a Qt widget driven through a Win32-style message procedure. The CWnd owns its widget; Qt's
// parent tree never owns a CWnd. Destruction follows Win32: WM_DESTROY to the window and then to its
// descendants, WM_NCDESTROY to the descendants and then to the window, then PostNcDestroy, all before
// DestroyWindow returns.
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/ScrollBars.h>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CDataExchange;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
class COverlaySurface;
class CWnd;
class QPainter;
class QPaintEvent;
class CMenu;
class CFrameWnd;
class QWidget;

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{0, 0};
};

struct CREATESTRUCT
{
    void* lpCreateParams = nullptr;
    CWnd* hwndParent = nullptr;
    UINT hMenu = 0; // child windows: the control id
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    CString lpszName;
    CString lpszClass;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct CCreateContext;

// GetWindow relations
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The live window of a handle; nullptr once the window is destroyed.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }
    // The window whose widget is w or holds it.
    static CWnd* FromWidget(const QWidget* w);

    // Creation and destruction
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    virtual BOOL DestroyWindow();
    BOOL IsWindow() const { return FromHandle(m_hWnd) == this; }
    // Between DestroyWindow's start and the window's end.
    bool IsDestroying() const { return m_bDestroying; }

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = TRUE);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to each window from pWndStop's descendant hWnd up to pWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // Timers: each tick posts WM_TIMER; at most one is waiting per window and id.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // State
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    // The window's own scroll bars (SB_HORZ, SB_VERT), outside its client area.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    // The furthest position: the range's end less a page.
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Keeps every mouse message with this window, wherever the mouse is, until ReleaseCapture.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    DWORD GetStyle() const;
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetRedraw(BOOL bRedraw = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    void RedrawWindow();
    // Removes the rectangle (all when null) from what the next paint redraws.
    void ValidateRect(const RECT* lpRect);

    // Painting. A window whose map handles WM_PAINT keeps the content its handler last drew; WM_PAINT
    // redraws the invalid part into it through a CPaintDC. GetDC draws into an overlay on top that
    // repainting discards (CClientDC); ReleaseDC shows it.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    COverlaySurface* GetOverlay();
    // The painter and the rectangle being painted; valid only inside WM_PAINT.
    QPainter* GetPaintPainter() const;
    CRect GetPaintRect() const;

    // Text
    void SetWindowText(const char* lpszString);
    void GetWindowText(CString& rString) const;
    CString GetWindowTextValue() const; // convenience for callers that want the value
    int GetWindowTextLength() const;

    // Geometry: child windows in their parent's client coordinates, top-level windows on the screen.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Family
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const { return m_pOwner != nullptr ? m_pOwner : GetParent(); }
    void SetOwner(CWnd* pOwnerWnd) { m_pOwner = pOwnerWnd; }
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    int SetDlgCtrlID(int nID);
    const std::vector<CWnd*>& Children() const { return m_children; }

    // Dialog data exchange (dialogs, pages, form views): DoDataExchange moves the values; UpdateData
    // answers FALSE when a value was refused (the user has been told). Defined with the dialogs.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);
    // Child controls by id
    void SetDlgItemText(int nID, const char* lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    // A message box owned by this window.
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);

    // Menus (frames have them)
    virtual CMenu* GetMenu() const { return nullptr; }
    void DrawMenuBar();

    // The modal loop's flag: set by EndModalLoop, read by RunModalLoop.
    virtual int RunModalLoop(DWORD dwFlags = 0);
    virtual void EndModalLoop(int nResult);
    BOOL ContinueModal() const { return m_bModalLoop; }

    // The Qt widget behind the window, and the widget that holds its children.
    QWidget* GetWidget() const { return m_pWidget; }
    virtual QWidget* GetClientWidget() const;

    // Handlers of the standard messages (reached through message maps).
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags, CMenu* pSysMenu);
    // An owner-drawn child's requests; the default hands them back to the child (OnChildNotify).
    virtual void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
    // Input handlers (ON_WM_MOUSEMOVE and the like); each passes its message to the default procedure.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();

    // The message procedure: maps first, then the default procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // A guard that tells whether this object still exists (its window may already be gone).
    class Guard
    {
    public:
        Guard() = default;
        explicit Guard(const CWnd* w)
            : m_wnd(const_cast<CWnd*>(w)), m_alive(w != nullptr ? w->m_alive : nullptr)
        {
        }
        CWnd* get() const { return m_alive.expired() ? nullptr : m_wnd; }
        explicit operator bool() const { return get() != nullptr; }

    private:
        CWnd* m_wnd = nullptr;
        std::weak_ptr<int> m_alive;
    };

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message the parent received from this control, handed back to it first (WM_NOTIFY through
    // ON_NOTIFY_REFLECT entries) or when the parent leaves it to the default procedure (WM_DRAWITEM,
    // WM_MEASUREITEM). TRUE when the control handled it; then the parent does not.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called after WM_NCDESTROY, once the window is gone; self-deleting classes delete themselves here.
    virtual void PostNcDestroy();
    // Passes the message being handled to the default procedure.
    LRESULT Default();

    // Makes the widget that backs this window; pParent is the parent's client widget or nullptr.
    virtual QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs);
    // Applies the window text to the widget.
    virtual void ApplyWindowText();
    // The size reported in WM_SIZE: the client area.
    virtual CSize GetClientSize() const;
    // Places what the window draws around its client area (a frame's menu bar) for the current size.
    virtual void LayoutNonClient() {}
    // WM_SIZE's kind for the current state.
    UINT SizeType() const;
    void SendSizeMessage();
    LRESULT ReflectOwnerDraw(UINT message, WPARAM wParam, LPARAM lParam);

    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    UINT m_nID = 0;
    CString m_strText;
    bool m_bModalLoop = false;
    int m_nModalResult = -1;

    DECLARE_MESSAGE_MAP()
    friend class CWndEventFilter;
    friend LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);

    struct PaintState;
    PaintState& Paint();
    bool PaintEvent(QPaintEvent* e);
    void ForgetPixels();
    void AttachWidget(QWidget* widget);
    void Detach();
    void CollectTree(std::vector<HWND>& order);

    QWidget* m_pWidget = nullptr;
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<CWnd*> m_children;
    std::shared_ptr<int> m_alive;
    const MSG* m_pCurrentMsg = nullptr;
    bool m_bDestroying = false;
    CSize m_lastSize{-1, -1};
    std::map<UINT_PTR, std::uint64_t> m_timers; // id -> framework clock timer
    std::unique_ptr<PaintState> m_paint;
};

// Sends a message through the window's procedure; no exception leaves it.
LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Free forms of the window calls, by handle
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hWnd);

// A message number unique to the name, the same for every window of the run.
UINT RegisterWindowMessage(const char* lpString);
BOOL MessageBeep(UINT uType);
