/*
 * Draws nothing of its own; the framework can create this view by its runtime class.
 */
#include "NoiseAndDriftFormView.h"

IMPLEMENT_DYNCREATE(NoiseAndDriftFormView, CView)

NoiseAndDriftFormView::NoiseAndDriftFormView() = default;
NoiseAndDriftFormView::~NoiseAndDriftFormView() = default;

void NoiseAndDriftFormView::OnDraw(CDC*) {}
