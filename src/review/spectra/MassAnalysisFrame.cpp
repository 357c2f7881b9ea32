#include "MassAnalysisFrame.h"

IMPLEMENT_DYNCREATE(MassAnalysisFrame, CMDIChildWnd)

MassAnalysisFrame::MassAnalysisFrame() = default;
MassAnalysisFrame::~MassAnalysisFrame() = default;

void MassAnalysisFrame::RefreshBars() {}
