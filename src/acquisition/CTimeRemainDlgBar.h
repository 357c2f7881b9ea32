// The time-remaining bar of the run-samples window: how long the running injection and sample set
// still take. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class SystemStatus;

class CTimeRemainDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CTimeRemainDlgBar)
public:
    static constexpr UINT kBarId = 59430;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows what is left of the running set and of every queued set; without a status both are emptied.
    void UpdateFromStatus(const SystemStatus* status);
    // Shows the estimated run time of the sample set being edited.
    void SetEstimatedTime(float minutes);
};
