// The solvent bar of the run-samples window: the solvent the running injection, the running
// sample set and the sample table still need. The system's status fills it.
#pragma once

#include <base/ui/MDialogBar.h>

class CSolventRemainDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CSolventRemainDlgBar)
public:
    static constexpr UINT kBarId = 59431;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
