// The 3D window on the review document. One of the main frame's work modes: a maximised MDI child
// with the acquisition control bar at its bottom.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class Plot3DFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(Plot3DFrame)
public:
    Plot3DFrame();
    ~Plot3DFrame() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
};
