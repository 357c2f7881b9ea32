#include "Plot3DFrame.h"

IMPLEMENT_DYNCREATE(Plot3DFrame, AcquisitionBarFrame)

Plot3DFrame::Plot3DFrame() = default;
Plot3DFrame::~Plot3DFrame() = default;
