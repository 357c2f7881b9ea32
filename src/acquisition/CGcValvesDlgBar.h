// The GC-valve bar of the run-samples window: the states of a gas chromatograph's valves. The
// system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class SystemStatus;
class ValueWin;

class CGcValvesDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CGcValvesDlgBar)
public:
    static constexpr UINT kBarId = 59432;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows the valve positions of the status; without a status both panels are emptied. The first
    // status lines the panels up side by side and fits the bar to them.
    void UpdateFromStatus(const SystemStatus* status);

    ValueWin* FirstPanel() const;  // valves 1-4
    ValueWin* SecondPanel() const; // valves 5-8

private:
    bool m_relayoutPending = true;
};
