#include "ReviewPlotView3D.h"

IMPLEMENT_DYNCREATE(ReviewPlotView3D, CView)

ReviewPlotView3D::ReviewPlotView3D() = default;
ReviewPlotView3D::~ReviewPlotView3D() = default;

void ReviewPlotView3D::OnDraw(CDC*) {}
