// The method editor window. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

class InstrumentEditorMainFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(InstrumentEditorMainFrame)
public:
    InstrumentEditorMainFrame();
    ~InstrumentEditorMainFrame() override;
};
