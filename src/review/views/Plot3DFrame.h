// The 3D window on the review document: a maximised MDI child with the review's row of tool bars (the
// program's standard bar, the pattern bar, the 3D-data bar) above the 3D plot and the acquisition control
// bar at its bottom. Its bars follow the project's options alone, also on every resize: the 3D window
// always shows 3D data. The 3D-data bar's spectrum buttons act on the review window's spectra.
#pragma once

#include <review/ReviewSideFrame.h>

class Plot3DFrame : public ReviewSideFrame
{
    DECLARE_DYNCREATE(Plot3DFrame)
public:
    Plot3DFrame();
    ~Plot3DFrame() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    // The review window, which takes the spectrum commands; null while it is not open.
    CFrameWnd* reviewWindow();
};
