// The MDI main frame: child frames in its client area (the pane AFX_IDW_PANE_FIRST), one of them active.
// The menu bar shows the active child's shared menu, or the frame's own menu when no child is active.
// Commands go to the active child (its view, document, template, the child, the application) before
// the main frame.
#pragma once

#include <framework/ui/windows/CFrameWnd.h>

class CMDIChildWnd;
class QMdiArea;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // The active child; pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDICascade();
    void MDITile();
    CWnd* GetMDIClient() const { return m_pMDIClient; }
    QMdiArea* GetMdiArea() const;

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    UINT TranslateAccelerator(const char* lpszSequence) const override;

    // Shows the active child's menu (or the default), counting the maximised child's system items.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // A child is going away: activate another.
    void OnChildDestroyed(CMDIChildWnd* pChild);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    HMENU GetDisplayedMenu() const override;
    void OnWindowCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    friend class CMDIChildWnd;
    CWnd* m_pMDIClient = nullptr;
    Guard m_activeChild;
    bool m_bActivating = false;
};
