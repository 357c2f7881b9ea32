#include "Plot3DFrame.h"

#include <resources/Resources.h>
#include <resources/contour_ids.h>

IMPLEMENT_DYNCREATE(Plot3DFrame, AcquisitionBarFrame)

Plot3DFrame::Plot3DFrame() = default;
Plot3DFrame::~Plot3DFrame() = default;

BOOL Plot3DFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

void Plot3DFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_PLOT3D_TITLE));
}
