// The report window. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class ReportFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(ReportFrame)
public:
    ReportFrame();
    ~ReportFrame() override;
};
