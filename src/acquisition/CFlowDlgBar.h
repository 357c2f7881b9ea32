// The flow bar of the run-samples window: the pumps' flows and pressures in the pressure unit of
// the run preferences, docked at the bottom. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class SystemStatus;
class ValueWin;

class CFlowDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CFlowDlgBar)
public:
    static constexpr UINT kBarId = 59427;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows the pumps' readings of the status, pressures in `pressureUnit` (0 psi, 1 bar, 2 kPa);
    // without a status both panels are emptied.
    void UpdateFromStatus(const SystemStatus* status, int pressureUnit);

    // The parts of the bar the system can feed, from its capabilities.
    struct Parts
    {
        bool flow = true;         // the flow panel
        bool pressure = true;     // the pressure panel
        bool controllable = true; // the Change and Stop buttons, beside the flow panel
    };
    // Once, after the first status: hides the parts the system cannot feed, lines the others up around
    // the panels' sizes and fits the bar to them. A minimised or missing frame waits for the next status.
    void ShrinkWrap(const Parts& parts);
    bool RelayoutPending() const { return m_relayoutPending; }

    ValueWin* FlowPanel() const;
    ValueWin* PressurePanel() const;

private:
    bool m_relayoutPending = true;
};
