// The temperature bar of the run-samples window: the temperatures of the connected system's oven
// and detectors, docked at the bottom. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class SystemStatus;
class ValueWin;

class CTempDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CTempDlgBar)
public:
    static constexpr UINT kBarId = 59426;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows the instruments' temperatures of the status; without a status the panel is emptied. The
    // first status fits the bar to the panel (the frame lays the bars out afterwards).
    void UpdateFromStatus(const SystemStatus* status);

    ValueWin* Panel() const;

private:
    bool m_relayoutPending = true;
};
