// The table-preferences bar of the run-samples window, beside the dual-tower bar. In the Tolvane edition
// it has no caption and stays hidden; otherwise the frame keeps whether the user shows it while a sample
// table is in front (UpdateVisibleState).
#pragma once

#include <base/ui/MDialogBar.h>

class CPreferencesDlgBar : public MDialogBar
{
    DECLARE_DYNCREATE(CPreferencesDlgBar)
public:
    static constexpr UINT kBarId = 59433;

    using MDialogBar::Create;
    // Creates the bar on the frame's top edge; in the edition without a caption. FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);

    // Records in the run-samples frame whether this bar shows, while the frame shows its tables.
    void UpdateVisibleState(CFrameWnd* pFrame) override;
};
