// The chromatogram views zoom in step: whichever the user zooms keeps the document's zoom window (times
// without the entry's offset) and tells the others, which apply it without telling anyone again.
#include "CChromView.h"

#include <model/data/ChromDB.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/PlotInteractor2D.h>

namespace {

constexpr double kUnset = -50000.0;
// Scrolling and the reason only this view acts on never reach the other views; a resize and a window
// set from outside reach them, but add nothing to their zoom history.
constexpr int kScroll = PlotView2D::ReasonScroll, kLocalOnly = 6;
constexpr int kResize = PlotView2D::ReasonResize, kWindowSet = 7;

} // namespace

double CChromView::currentOffset() const
{
    ReviewDoc* doc = review();
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    return entry != nullptr && entry->m_pChromDB != nullptr ? entry->m_pChromDB->timeOffset : 0.0;
}

void CChromView::ViewUpdate(int reason)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || reason == kScroll || reason == kLocalOnly || m_zoomSyncActive)
        return;
    if (reason == ReasonFullView) {
        doc->m_zoom.fill(kUnset);
    } else {
        const WorldRect& world = GetPlot()->GetWorld();
        const double offset = currentOffset();
        const auto less = [offset](double t) { return t == kUnset ? kUnset : t - offset; };
        doc->m_zoom[0] = less(world.left);
        doc->m_zoom[2] = less(world.right);
        doc->m_zoom[1] = world.bottom;
        doc->m_zoom[3] = world.top;
    }
    doc->UpdateAllViews(this, reviewhint::kZoom, reason);
}

void CChromView::applyZoom(int reason)
{
    ReviewDoc* doc = review();
    PlotInteractor2D* interactor = GetInteractor();
    if (doc == nullptr || interactor == nullptr)
        return;
    m_zoomSyncActive = true;
    if (reason == ReasonZoomOut) {
        ZoomOut();
    } else if (reason == ReasonFullView) {
        FullView();
    } else if (reason == ReasonZoomIn || reason == kResize || reason == kWindowSet) {
        const double from = doc->m_zoom[0], to = doc->m_zoom[2];
        // Zooming in needs both times; the others keep the present bound for an unset one.
        if (reason != ReasonZoomIn || (from != kUnset && to != kUnset)) {
            WorldRect world = GetPlot()->GetWorld();
            const double offset = currentOffset();
            if (from != kUnset)
                world.left = from + offset;
            if (to != kUnset)
                world.right = to + offset;
            interactor->ZoomIn(world, reason == ReasonZoomIn);
            Redraw();
        }
    }
    m_zoomSyncActive = false;
}
