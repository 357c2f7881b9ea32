// The main window of Kestrawn: an MDI frame with the main menu and a status bar.
#pragma once

#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>

class MDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(MDIFrameWnd)
public:
    MDIFrameWnd();
    ~MDIFrameWnd() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    CStatusBar m_wndStatusBar;
};
