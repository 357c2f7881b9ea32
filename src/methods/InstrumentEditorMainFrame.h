// The method editor window. One of the main frame's work modes: a maximised MDI child.
#pragma once

#include <framework/ui/windows/CMDIChildWnd.h>

class InstrumentEditorMainFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(InstrumentEditorMainFrame)
public:
    InstrumentEditorMainFrame();
    ~InstrumentEditorMainFrame() override;
};
