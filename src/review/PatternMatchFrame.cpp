#include "PatternMatchFrame.h"

IMPLEMENT_DYNCREATE(PatternMatchFrame, AcquisitionBarFrame)

PatternMatchFrame::PatternMatchFrame() = default;
PatternMatchFrame::~PatternMatchFrame() = default;

void PatternMatchFrame::ArrangeBars() {}
