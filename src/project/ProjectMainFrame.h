// The project window: the project document's child frame.
#pragma once

#include <framework/ui/windows/CMDIChildWnd.h>

class ProjectMainFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(ProjectMainFrame)
public:
    ProjectMainFrame();
    ~ProjectMainFrame() override;

protected:
    // The first showing ends the log-on's hold on the tables.
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_shown = false;
};
