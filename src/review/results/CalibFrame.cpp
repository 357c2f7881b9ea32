#include "CalibFrame.h"

IMPLEMENT_DYNCREATE(CalibFrame, CMDIChildWnd)

CalibFrame::CalibFrame() = default;
CalibFrame::~CalibFrame() = default;

void CalibFrame::ArrangeBars() {}
