// The acquisition control bar that every child frame carries at its bottom edge: the connected system's
// status and the run commands, reachable from any window. The frame holds it as a member and creates it;
// it lists under its template's caption.
#pragma once

#include <base/ui/MDialogBar.h>

class CExpressDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CExpressDlgBar)
public:
    using MDialogBar::Create;
    // Creates the bar at the frame's bottom edge (it docks nowhere else); FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
