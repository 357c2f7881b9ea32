#include "MethSetFrame.h"

IMPLEMENT_DYNCREATE(MethSetFrame, CMDIChildWnd)

MethSetFrame::MethSetFrame() = default;
MethSetFrame::~MethSetFrame() = default;

void MethSetFrame::ArrangeBars() {}
