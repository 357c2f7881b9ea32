// The flow bar of the run-samples window: the pumps' flows and pressures in the pressure unit of
// the run preferences, docked at the bottom. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class CFlowDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CFlowDlgBar)
public:
    static constexpr UINT kBarId = 59427;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
