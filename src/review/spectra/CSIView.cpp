/*
 * Provides run-time creation; drawing and input come unchanged from PlotView2D.
 */
#include "CSIView.h"

IMPLEMENT_DYNCREATE(CSIView, PlotView2D)

CSIView::CSIView() = default;
CSIView::~CSIView() = default;
