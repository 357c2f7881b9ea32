#include "PatternMatchFrame.h"

IMPLEMENT_DYNCREATE(PatternMatchFrame, CMDIChildWnd)

PatternMatchFrame::PatternMatchFrame() = default;
PatternMatchFrame::~PatternMatchFrame() = default;

void PatternMatchFrame::ArrangeBars() {}
