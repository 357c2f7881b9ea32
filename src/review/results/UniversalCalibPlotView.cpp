/*
 * Draws through GpcPlotView with its own plot definition and narrows which results have a
 * distribution.
 */
#include "UniversalCalibPlotView.h"

#include <model/data/Result.h>
#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(UniversalCalibPlotView, GpcPlotView)

UniversalCalibPlotView::UniversalCalibPlotView() = default;
UniversalCalibPlotView::~UniversalCalibPlotView() = default;

DrawDef2D* UniversalCalibPlotView::definition(ReviewDoc& doc) const
{
    return doc.m_pUniversalCalibPlotDef.get();
}

const Dists* UniversalCalibPlotView::distributionOf(const Result* result, int peak) const
{
    // The result is dereferenced unchecked, so callers must pass one; null means no distribution
    // to plot.
    return result->GetLsResult() != nullptr ? GpcPlotView::distributionOf(result, peak) : nullptr;
}
