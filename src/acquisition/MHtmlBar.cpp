#include "MHtmlBar.h"

IMPLEMENT_DYNAMIC(MHtmlBar, CControlBar)

void MHtmlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
