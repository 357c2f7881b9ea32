#include "CalibFrame.h"

IMPLEMENT_DYNCREATE(CalibFrame, AcquisitionBarFrame)

CalibFrame::CalibFrame() = default;
CalibFrame::~CalibFrame() = default;

void CalibFrame::ArrangeBars() {}
