// The processing-method window on the review document, under the review's tool bars.
#pragma once

#include "ReviewSideFrame.h"

class CProcMethWnd : public ReviewSideFrame
{
    DECLARE_DYNCREATE(CProcMethWnd)
public:
    CProcMethWnd();
    ~CProcMethWnd() override;

protected:
    // The window keeps its own title, whatever the document is called.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
};
