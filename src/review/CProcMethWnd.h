// The processing-method window on the review document. One of the main frame's work modes: a maximised MDI
// child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class CProcMethWnd : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(CProcMethWnd)
public:
    CProcMethWnd();
    ~CProcMethWnd() override;

    // Docks or hides the window's tool bars by project options and edition; it has none of its own yet.
    void ArrangeBars();
};
