// The report window. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <framework/ui/windows/CMDIChildWnd.h>

class ReportFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(ReportFrame)
public:
    ReportFrame();
    ~ReportFrame() override;
};
