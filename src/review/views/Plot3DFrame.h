// The 3D window on the review document. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class Plot3DFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(Plot3DFrame)
public:
    Plot3DFrame();
    ~Plot3DFrame() override;
};
