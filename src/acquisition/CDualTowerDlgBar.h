// The dual-tower bar of the run-samples window: how the two towers of a dual-tower autosampler pair
// their injections (the run-samples document's dualTowerPairing).
#pragma once

#include <base/ui/MDialogBar.h>

class CDualTowerDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CDualTowerDlgBar)
public:
    static constexpr UINT kBarId = 59425;

    using MDialogBar::Create;
    // Creates the bar on the frame's top edge with its caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Checks the button of a pairing (0, 1 or 2; any other value checks none).
    void ShowPairing(int pairing);

protected:
    // A new pairing refills the tables, once the sample table has taken the cell being edited.
    void OnDualTowerModeChosen();
    DECLARE_MESSAGE_MAP()
};
