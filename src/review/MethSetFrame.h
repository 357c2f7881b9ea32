// The method-set window on the review document: the method-set view under the review's tool bars. It
// closes only when every view of the review agrees (a view with unsaved method-set edits refuses).
#pragma once

#include "ReviewSideFrame.h"

class MethSetFrame : public ReviewSideFrame
{
    DECLARE_DYNCREATE(MethSetFrame)
public:
    MethSetFrame();
    ~MethSetFrame() override;

    // The method-set window keeps the pattern bar where it stands while the 3D-data bar is offered.
    void ApplyProjectOptionsToBars() override;

protected:
    void OnClose() override;
};
