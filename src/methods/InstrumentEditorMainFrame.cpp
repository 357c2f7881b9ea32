#include "InstrumentEditorMainFrame.h"

IMPLEMENT_DYNCREATE(InstrumentEditorMainFrame, AcquisitionBarFrame)

InstrumentEditorMainFrame::InstrumentEditorMainFrame() = default;
InstrumentEditorMainFrame::~InstrumentEditorMainFrame() = default;
