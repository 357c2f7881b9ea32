// The method-set window on the review document. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class MethSetFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(MethSetFrame)
public:
    MethSetFrame();
    ~MethSetFrame() override;

    // Docks or hides the window's tool bars by project options and edition; it has none of its own yet.
    void ArrangeBars();
};
