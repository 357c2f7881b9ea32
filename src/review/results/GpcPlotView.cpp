/*
 * Plots the molar-mass distribution of the peak selected in the review. showPeak finds the peak
 * through distslices, gets its distribution from the virtual distributionOf, copies it into
 * columns and gives it to the GpcDistDrawable created in OnCreate. Subclasses choose the plot
 * definition through `definition`, and LsGpcPlotView replaces the distribution with the
 * light-scattering one. Document hints lead back to showPeak, or to takeDefinition when
 * definitions were read.
 */
#include "GpcPlotView.h"

#include "DistributionSlices.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultLS.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/GpcDistDrawable.h>

IMPLEMENT_DYNAMIC(GpcPlotView, PlotView2D)
IMPLEMENT_DYNAMIC(LsGpcPlotView, GpcPlotView)

BEGIN_MESSAGE_MAP(GpcPlotView, PlotView2D)
ON_WM_CREATE()
ON_COMMAND(ID_FILE_PRINT, &GpcPlotView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &GpcPlotView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

// The slice columns share one index and the distribution columns another; the two groups may
// differ in length.
GpcDistDrawable::Peak plotPeak(const Dists& dists)
{
    GpcDistDrawable::Peak peak;
    for (const GpcSliceRow& s : dists.slices) {
        peak.times.push_back(s.time);
        peak.molarMasses.push_back(s.molarMass);
        peak.intrinsicViscosities.push_back(s.intrinsicViscosity);
        peak.radii.push_back(s.radius);
    }
    for (const GpcDistPoint& p : dists.points) {
        peak.log10M.push_back(p.log10M);
        peak.differential.push_back(p.differential);
        peak.cumulative.push_back(p.cumulative);
    }
    return peak;
}

} // namespace

int GpcPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The drawable is set before the base class handles creation; GetGpcDrawable finds it by its
    // type afterwards.
    SetDrawable(std::make_unique<GpcDistDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

ReviewDoc* GpcPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

GpcDistDrawable* GpcPlotView::GetGpcDrawable() const
{
    return dynamic_cast<GpcDistDrawable*>(GetDrawable());
}

const Dists* GpcPlotView::distributionOf(const Result* result, int peak) const
{
    return distslices::DistributionOf(result, peak);
}

const Dists* LsGpcPlotView::distributionOf(const Result* result, int peak) const
{
    // This test also covers a null result, which DistributionOf answers with null, so the
    // dereference below is sound. The light-scattering curve is thus shown only for a peak that
    // carries the GPC distribution.
    if (distslices::DistributionOf(result, peak) == nullptr)
        return nullptr;
    const auto* ls = dynamic_cast<const ResultLS*>(result->GetLsResult());
    return ls != nullptr && !ls->dists.IsEmpty() ? &ls->dists : nullptr;
}

void GpcPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    takeDefinition();
    showPeak();
}

void GpcPlotView::PropertiesUpdate()
{
    showPeak();
}

void GpcPlotView::takeDefinition()
{
    if (ReviewDoc* doc = document())
        if (DrawDef2D* def = definition(*doc))
            SetDrawDef(def, 0);
}

void GpcPlotView::showPeak()
{
    GpcDistDrawable* drawable = GetGpcDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr)
        return;
    DrawDef2D* def = definition(*doc);
    // The old peak is cleared first, so an entry without a distribution leaves an empty plot
    // instead of the previous curve.
    drawable->SetPeak(nullptr, def);
    RvData* main = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    const Result* result = main != nullptr ? main->m_pResult : nullptr;
    m_peak = distslices::PeakIndex(doc->m_pCurrentEntry, main);
    // A selected peak without the distribution gives way to the first one that has it: with peak 0
    // selected and the distribution on peak 2, peak 2 is drawn. With no valid selection m_peak
    // stays -1 and nothing is drawn. The GPC test is used here even for the light-scattering view,
    // so both views settle on the same peak.
    if (result != nullptr && m_peak >= 0 && distslices::DistributionOf(result, m_peak) == nullptr)
        for (int i = 0; i < int(result->peaks.size()); ++i)
            if (distslices::DistributionOf(result, i) != nullptr) {
                m_peak = i;
                break;
            }
    if (const Dists* dists = result != nullptr ? distributionOf(result, m_peak) : nullptr) {
        const GpcDistDrawable::Peak peak = plotPeak(*dists);
        drawable->SetPeak(&peak, def);
    }
    Redraw();
}

void GpcPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kSelectedPeak:
    case reviewhint::kCurrentEntry:
        showPeak();
        return;
    // New definitions change the look only, so the peak is not looked up again.
    case reviewhint::kDefinitionsRead:
        takeDefinition();
        Redraw();
        return;
    default:
        return;
    }
}

void GpcPlotView::OnPrintCommand()
{
    PrintPlot();
}

void GpcPlotView::OnUpdateNotBusy(CCmdUI* ui)
{
    // Printing is offered only while a document is attached and not busy.
    ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}
