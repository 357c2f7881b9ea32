// The acquisition control bar that every child frame carries at its bottom edge: the connected system's
// status and the run commands, reachable from any window. The frame holds it as a member and creates it;
// it lists under its template's caption.
#pragma once

#include <base/ui/MDialogBar.h>
#include <resources/ResourceIds.h>

class SystemStatus;

class CExpressDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CExpressDlgBar)
public:
    using MDialogBar::Create;
    // Creates the bar at the frame's bottom edge (it docks nowhere else); FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Shows what the system reports in `status`; nothing until a status and its predecessor exist. A
    // text the status leaves empty keeps the one shown.
    void UpdateFromInstrumentStatus(const SystemStatus* status, const SystemStatus* previous, BOOL refresh);

private:
    void showValue(UINT id, kw::res::StringId format, double value);
};
