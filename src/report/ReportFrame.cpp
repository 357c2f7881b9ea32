#include "ReportFrame.h"

IMPLEMENT_DYNCREATE(ReportFrame, AcquisitionBarFrame)

ReportFrame::ReportFrame() = default;
ReportFrame::~ReportFrame() = default;
