// A bar that hosts an instrument's own control panel page. The run-samples frame lists these bars in a
// menu of their own, apart from its dialog bars.
#pragma once

#include <framework/ui/windows/CControlBar.h>

class MHtmlBar : public CControlBar
{
    DECLARE_DYNAMIC(MHtmlBar)
public:
    // The panel page updates itself; the bar has no items of its own to update.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};
