// The pattern-match window on the review document: the whole chromatogram with its pattern region over
// the alignment inside the region, under the review's tool bars, among them the annotation bar, which
// becomes the current one while the window is in front. The window holds the alignment's display mode.
#pragma once

#include "ReviewSideFrame.h"

#include <framework/ui/windows/CSplitterWnd.h>

class FullPatternView;
class PatternAlignView;

class PatternMatchFrame : public ReviewSideFrame
{
    DECLARE_DYNCREATE(PatternMatchFrame)
public:
    PatternMatchFrame();
    ~PatternMatchFrame() override;

    // The display mode of the alignment (0 to 3) by its command; -1 for another command.
    static int ModeOfCommand(UINT command);
    int DisplayMode() const { return m_mode; }

    FullPatternView* FullView() const;
    PatternAlignView* AlignView() const;

protected:
    // The window keeps its own title, whatever the document is called.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnDisplayMode(UINT command);
    void OnUpdateDisplayMode(CCmdUI* pCmdUI);
    void OnZoomToRegion();
    void OnZoomToRegionWide();
    void OnUpdateZoomToRegion(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CSplitterWnd m_splitter;
    int m_mode = 0;
};
