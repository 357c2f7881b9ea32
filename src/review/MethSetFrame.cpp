#include "MethSetFrame.h"

IMPLEMENT_DYNCREATE(MethSetFrame, AcquisitionBarFrame)

MethSetFrame::MethSetFrame() = default;
MethSetFrame::~MethSetFrame() = default;

void MethSetFrame::ArrangeBars() {}
