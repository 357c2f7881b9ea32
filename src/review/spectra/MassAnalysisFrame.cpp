#include "MassAnalysisFrame.h"

IMPLEMENT_DYNCREATE(MassAnalysisFrame, AcquisitionBarFrame)

MassAnalysisFrame::MassAnalysisFrame() = default;
MassAnalysisFrame::~MassAnalysisFrame() = default;

void MassAnalysisFrame::RefreshBars() {}
