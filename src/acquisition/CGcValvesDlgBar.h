// The GC-valve bar of the run-samples window: the states of a gas chromatograph's valves. The
// system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class CGcValvesDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CGcValvesDlgBar)
public:
    static constexpr UINT kBarId = 59432;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
