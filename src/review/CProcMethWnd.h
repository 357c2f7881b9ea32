// The processing-method window on the review document, under the review's tool bars.
#pragma once

#include "ReviewSideFrame.h"

class CProcMethWnd : public ReviewSideFrame
{
    DECLARE_DYNCREATE(CProcMethWnd)
public:
    CProcMethWnd();
    ~CProcMethWnd() override;
};
