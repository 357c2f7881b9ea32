#include "InstrumentEditorMainFrame.h"

IMPLEMENT_DYNCREATE(InstrumentEditorMainFrame, CMDIChildWnd)

InstrumentEditorMainFrame::InstrumentEditorMainFrame() = default;
InstrumentEditorMainFrame::~InstrumentEditorMainFrame() = default;
