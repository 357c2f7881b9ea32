// An MDI child frame: lives in the main frame's client area and shows its template's shared menu in
// the main frame's menu bar while it is active.
#pragma once

#include <framework/ui/windows/CFrameWnd.h>

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL Create(const char* lpszClassName, const char* lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The menu and accelerators this child shows in the main frame (its template's).
    void SetHandles(HMENU hMenu, const kw::res::AcceleratorResource* pAccel);

    HMENU m_hMenuShared = nullptr;
    // The frame's number when several frames show one document (0 when it is the only one).
    int m_nWindow = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void LayoutNonClient() override;
    void ApplyWindowText() override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    CFrameWnd* GetMenuHost() override;
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    // The part of the frame under the screen point in lParam: client, caption, an edge or a corner.
    // The frame asks this before it moves or sizes on a press; HTBORDER or HTNOWHERE refuses.
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
