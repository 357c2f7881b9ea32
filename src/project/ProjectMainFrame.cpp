#include "ProjectMainFrame.h"

#include "ProjectDoc.h"

IMPLEMENT_DYNCREATE(ProjectMainFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(ProjectMainFrame, CMDIChildWnd)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

ProjectMainFrame::ProjectMainFrame() = default;
ProjectMainFrame::~ProjectMainFrame() = default;

void ProjectMainFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
    if (bShow && !m_shown) {
        m_shown = true;
        ProjectLogOnPending = false;
    }
}
