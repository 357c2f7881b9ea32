// The mass-analysis window on the review document. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class MassAnalysisFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(MassAnalysisFrame)
public:
    MassAnalysisFrame();
    ~MassAnalysisFrame() override;

    // Refreshes the window's dialog bars from the active document; it has none of its own yet.
    void RefreshBars();
    // The window shows its bar but takes no instrument commands.
    bool BarTakesInstrumentCommands() const override { return false; }
};
