// The pattern-match window on the review document: the pattern views under the review's tool bars,
// among them the annotation bar, which becomes the current one while the window is in front.
#pragma once

#include "ReviewSideFrame.h"

class PatternMatchFrame : public ReviewSideFrame
{
    DECLARE_DYNCREATE(PatternMatchFrame)
public:
    PatternMatchFrame();
    ~PatternMatchFrame() override;

protected:
    // The window keeps its own title, whatever the document is called.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
