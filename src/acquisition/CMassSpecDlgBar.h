// The mass-spectrometer bar of the run-samples window, docked on the right: the readings of the
// system's mass spectrometer. It lists under its template's caption.
#pragma once

#include <base/ui/MDialogBar.h>

class CMassSpecDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CMassSpecDlgBar)
public:
    static constexpr UINT kBarId = 59429;

    using MDialogBar::Create;
    // Creates the bar on the frame with its template, style, id and caption; FALSE when it cannot.
    BOOL Create(CFrameWnd* frame);
};
