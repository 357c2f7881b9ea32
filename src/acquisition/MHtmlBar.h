// A bar that hosts an instrument's own control panel page (an MHtmlWnd). The run-samples frame lists
// these bars in a menu of their own, apart from its dialog bars, and docks them side by side.
#pragma once

#include <framework/ui/windows/CControlBar.h>

class MHtmlBar : public CControlBar
{
    DECLARE_DYNAMIC(MHtmlBar)
public:
    // autoDelete: the bar deletes itself once its window is gone (the frame's bars do).
    explicit MHtmlBar(bool autoDelete = false);

    // The bar's window in the frame, with the bar style's alignment and border bits.
    BOOL Create(CWnd* frame, DWORD barStyle, UINT id);

    // The panel's size; a stretched bar takes the whole length of its side.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Docks the bar beside `previous`, on the side that bar is docked on.
    void DockBeside(MHtmlBar& previous);
    void SetPanelSize(CSize size) { m_panelSize = size; }
    CSize PanelSize() const { return m_panelSize; }

    // The panel page updates itself; the bar has no items of its own to update.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    CSize m_panelSize{0, 0};
};
