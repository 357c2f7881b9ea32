// The time-remaining bar of the run-samples window: how long the running injection and sample set
// still take. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class CTimeRemainDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CTimeRemainDlgBar)
public:
    static constexpr UINT kBarId = 59430;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
