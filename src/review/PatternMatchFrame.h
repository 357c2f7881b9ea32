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
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
