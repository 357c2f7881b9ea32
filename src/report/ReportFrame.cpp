#include "ReportFrame.h"

IMPLEMENT_DYNCREATE(ReportFrame, CMDIChildWnd)

ReportFrame::ReportFrame() = default;
ReportFrame::~ReportFrame() = default;
