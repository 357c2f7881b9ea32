/*
 * Shows a selected peak's spectrum, its current library hit and the difference of the two in three
 * stacked plots. Fill does the work: it clears the plots, finds entry, peak and data, and stops
 * early with whatever could be drawn when a piece is missing. The variant decides between PDA and
 * MS data, the kind of hit and the draw definition. OnInitialUpdate must create the plots first,
 * so the other methods test the top plot or return. Document hints lead back to Fill, directly or
 * through applyDrawDefs when the definitions have changed.
 */
#include "TripleView.h"

#include "MatchSpectra.h"

#include <algorithm>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/ScrollBars.h>
#include <model/data/Chrom3D.h>
#include <model/data/Spectrum.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrCurve.h>
#include <views/PlotControl.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>
#include <views/PlotView2D.h>

IMPLEMENT_DYNCREATE(TripleView, CView)

BEGIN_MESSAGE_MAP(TripleView, CView)
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_COMMAND(PlotView2D::ID_PLOT_FULLVIEW, &TripleView::OnFullView)
ON_COMMAND(PlotView2D::ID_PLOT_ZOOMOUT, &TripleView::OnZoomOut)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_FULLVIEW, &TripleView::OnUpdateFullView)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_ZOOMOUT, &TripleView::OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

// The x and y extent of a spectrum's points.
WorldRect tripleExtent(const Spectrum& spectrum)
{
    // The first point seeds the rectangle, so the spectrum must have points; Fill tests for an
    // empty one before it calls. The loop stops at the shorter of the two vectors.
    WorldRect r{spectrum.x.front(), spectrum.raw.front(), spectrum.x.front(), spectrum.raw.front()};
    for (std::size_t i = 0; i < spectrum.x.size() && i < spectrum.raw.size(); ++i) {
        r.left = std::min(r.left, spectrum.x[i]);
        r.right = std::max(r.right, spectrum.x[i]);
        r.bottom = std::min(r.bottom, spectrum.raw[i]);
        r.top = std::max(r.top, spectrum.raw[i]);
    }
    return r;
}

void tripleAdd(PlotDrawable2D& plot, std::vector<double> x, std::vector<double> y, int pen, const CString& title)
{
    auto curve = std::make_unique<GrCurve>();
    curve->Init(std::move(x), std::move(y));
    curve->SetPen(pen);
    curve->SetTitle(title);
    plot.AddGrob(std::move(curve));
}

void tripleAdd(PlotDrawable2D& plot, const Spectrum& spectrum, int pen, const CString& title)
{
    // Passing the vectors by value copies them, so the curve stays valid after Fill's local
    // spectra are gone.
    tripleAdd(plot, spectrum.x, spectrum.raw, pen, title);
}

} // namespace

TripleView::TripleView() : m_variant(kMsVariant) {}
TripleView::~TripleView() = default;

// Nothing is painted here, as the plots are child windows of the view.
void TripleView::OnDraw(CDC*) {}

ReviewDoc* TripleView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

bool TripleView::busy() const
{
    ReviewDoc* doc = document();
    // A view without a document counts as busy, which keeps its commands disabled.
    return doc == nullptr || doc->m_bBusy != 0;
}

DrawDef2D* TripleView::variantDef() const
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return nullptr;
    switch (m_variant) {
    case kPdaVariant: return doc->m_pPdaTripleDef.get();
    case kMsCombinedVariant: return doc->m_pMsCombinedTripleDef.get();
    default: return doc->m_pMsTripleDef.get();
    }
}

void TripleView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    for (std::size_t p = 0; p < m_plots.size(); ++p) {
        m_plots[p] = std::make_unique<PlotControl>();
        // The 10 by 10 rectangle is only a placeholder; the OnSize call at the end gives the plots
        // their real places.
        m_plots[p]->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, kFirstPlotId + UINT(p));
    }
    // The mass decimals are taken over from the match definition before applyDrawDefs runs,
    // because the lower plots get clones made there and would otherwise keep the old value.
    if (ReviewDoc* doc = document())
        for (DrawDef2D* def : {doc->m_pMsTripleDef.get(), doc->m_pMsCombinedTripleDef.get()})
            if (def != nullptr && doc->m_pMsMatchDef != nullptr)
                def->msDecimals = doc->m_pMsMatchDef->msDecimals;
    applyDrawDefs();
    OnSize(0, client.Width(), client.Height());
}

void TripleView::applyDrawDefs()
{
    // The top plot uses the document's definition itself, the lower two use clones that the view
    // holds, since the plots are given plain pointers. A later change to the document's definition
    // therefore reaches the lower plots only when this runs again. Fill then rebuilds the curves.
    DrawDef2D* def = variantDef();
    if (def == nullptr || !m_plots[kTop])
        return;
    m_plots[kTop]->SetDrawDef(def);
    m_middleDef = def->Clone();
    m_plots[kMiddle]->SetDrawDef(m_middleDef.get());
    m_bottomDef = def->Clone();
    m_plots[kBottom]->SetDrawDef(m_bottomDef.get());
    Fill();
}

void TripleView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitialUpdate has made the plots.
    if (!m_plots[kTop])
        return;
    // Thirds of the height; the upper two overlap the next by a pixel so that their borders meet.
    const int third = cy / 3;
    // The bottom plot takes what the division leaves over. With a height of 302 a third is 100:
    // the top covers 0 to 101, the middle 100 to 201, and the bottom starts at 200 with a height
    // of 102.
    m_plots[kTop]->MoveWindow(0, 0, cx, third + 1, TRUE);
    m_plots[kMiddle]->MoveWindow(0, third, cx, third + 1, TRUE);
    m_plots[kBottom]->MoveWindow(0, 2 * third, cx, cy - 2 * third, TRUE);
}

int TripleView::HitCount() const
{
    ReviewDoc* doc = document();
    RvData* entry = doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
    // The combined variant shows no hits, and -1 tells that apart from a count of 0; Fill likewise
    // looks up no hit for it.
    if (m_variant == kMsCombinedVariant)
        return -1;
    return entry != nullptr ? matchspectra::HitCount(*entry) : 0;
}

BOOL TripleView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Each wheel message becomes one line of scrolling, whatever the size of its delta.
    SendMessage(WM_VSCROLL, zDelta <= 0 ? SB_LINEDOWN : SB_LINEUP);
    return TRUE;
}

void TripleView::redrawAll()
{
    // The default world has to be recalculated from the new curves and scaling rectangle before it
    // is set as the visible one. This also ends any zoom. The plots are not tested here, so
    // callers must know they exist.
    for (const auto& plot : m_plots) {
        plot->GetDrawable()->RecalcDefaultWorld();
        plot->GetDrawable()->SetWorld(plot->GetDrawable()->GetDefaultWorld());
        plot->Redraw();
    }
}

void TripleView::Fill()
{
    if (!m_plots[kTop] || variantDef() == nullptr)
        return;
    PlotDrawable2D& top = *m_plots[kTop]->GetDrawable();
    PlotDrawable2D& middle = *m_plots[kMiddle]->GetDrawable();
    PlotDrawable2D& bottom = *m_plots[kBottom]->GetDrawable();
    // Clearing comes before any of the early returns, so no curve or scale of the previous peak
    // can remain.
    for (PlotDrawable2D* plot : {&top, &middle, &bottom}) {
        plot->DeleteAllGrobs();
        plot->SetScalingRect(WorldRect{0, 0, 0, 0});
    }
    // Only the lowest plot carries the x axis title, as the three are stacked.
    top.xAxisTitle = middle.xAxisTitle = CString();
    bottom.xAxisTitle =
        Resources::string(m_variant == kPdaVariant ? IDS_CONTOUR_WAVELENGTH_AXIS : IDS_CONTOUR_MASS_AXIS);

    // The document needs no test, since variantDef has already answered non-null.
    ReviewDoc* doc = document();
    RvData* entry = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    const Peak* peak = entry != nullptr ? matchspectra::SelectedPeak(*entry) : nullptr;
    const Chrom3D* data =
        peak != nullptr ? matchspectra::DataOf(*entry, m_variant == kPdaVariant ? ChromDB::kPDA : ChromDB::kMS)
                        : nullptr;
    const std::unique_ptr<Spectrum> peakSpectrum =
        data != nullptr ? matchspectra::PeakSpectrum(*data, *peak) : nullptr;
    if (peak != nullptr && data != nullptr && (peakSpectrum == nullptr || peakSpectrum->x.empty())) {
        // A peak whose apex lies outside the data has no spectrum of its own: an empty plot says so.
        tripleAdd(top, {}, {}, DrawDef2D::PoolPen(0), Resources::string(IDS_TRIPLE_NO_PEAK_SPECTRUM));
        redrawAll();
        return;
    }
    // Only a missing peak or missing data gets this far without a spectrum, and the plots stay
    // empty. Below this point `entry`, `peak` and `data` are all set.
    if (peakSpectrum == nullptr) {
        redrawAll();
        return;
    }
    const CString peakTitle = peak->name.IsEmpty()
                                  ? Resources::format(IDS_TRIPLE_PEAK_NUMBER, entry->m_nSelPeak + 1)
                                  : peak->name;
    tripleAdd(top, *peakSpectrum, DrawDef2D::PoolPen(0), peakTitle);

    // At most one of the two is set; the combined variant sets neither and so ends with the peak
    // alone.
    const UVMatch* uvMatch = m_variant == kPdaVariant ? matchspectra::CurrentUvHit(*entry) : nullptr;
    const MSMatch* msMatch = m_variant == kMsVariant ? matchspectra::CurrentMsHit(*entry) : nullptr;
    const WorldRect peakExtent = tripleExtent(*peakSpectrum);
    if (uvMatch == nullptr && msMatch == nullptr) {
        // The peak alone; the empty plots below keep its extent, so a hit chosen later reads in place.
        middle.SetScalingRect(peakExtent);
        bottom.SetScalingRect(peakExtent);
        redrawAll();
        return;
    }
    CString hitTitle;
    std::unique_ptr<Spectrum> hit;
    if (uvMatch != nullptr) {
        auto& values = const_cast<UVMatch&>(*uvMatch).computed;
        hitTitle =
            Resources::format(IDS_TRIPLE_UV_HIT, entry->m_nSel5 + 1, *values.Of(UVMatch::kFields, 31571),
                              *values.Of(UVMatch::kFields, 31572));
        hit = matchspectra::ScaledHit(*uvMatch);
    } else {
        auto& values = const_cast<MSMatch&>(*msMatch).computed;
        hitTitle =
            Resources::format(IDS_TRIPLE_MS_HIT, entry->m_nSel5 + 1, int(*values.Of(MSMatch::kFields, 31581)),
                              int(*values.Of(MSMatch::kFields, MSMatch::kReverseMatchField)));
        hit = matchspectra::ScaledHit(*msMatch, *peakSpectrum);
    }
    // The hit is still named, with a note added to its title on an empty curve, and the lower
    // plots keep the peak's extent.
    if (hit == nullptr || hit->x.empty()) {
        hitTitle += Resources::string(IDS_TRIPLE_HIT_MISSING);
        tripleAdd(middle, {}, {}, DrawDef2D::PoolPen(3), hitTitle);
        middle.SetScalingRect(peakExtent);
        bottom.SetScalingRect(peakExtent);
        redrawAll();
        return;
    }
    tripleAdd(middle, *hit, DrawDef2D::PoolPen(3), hitTitle);
    // Top and middle on one scale: whichever of the two spectra reaches further sets it.
    const WorldRect hitExtent = tripleExtent(*hit);
    // For a peak from 200 to 400 and a hit from 210 to 600, both plots run from 200 to 600.
    const WorldRect common{std::min(peakExtent.left, hitExtent.left), std::max(peakExtent.top, hitExtent.top),
                           std::max(peakExtent.right, hitExtent.right),
                           std::min(peakExtent.bottom, hitExtent.bottom)};
    top.SetScalingRect(common);
    middle.SetScalingRect(common);

    // Peak minus hit over the peak's axis, symmetric around the zero line.
    const std::unique_ptr<Spectrum> difference = peakSpectrum->Clone();
    // The merge weights 1 and -1 give peak minus hit. It works on a clone, so the peak's spectrum
    // itself is not altered.
    difference->Merge(hit.get(), 1.0, -1.0);
    // The larger distance from zero counts: a peak from -0.1 to 0.8 gives a scale of -0.8 to 0.8.
    const double reach = std::max(std::abs(peakExtent.top), std::abs(peakExtent.bottom));
    tripleAdd(bottom, *difference, DrawDef2D::PoolPen(0), Resources::string(IDS_TRIPLE_DIFFERENCE));
    tripleAdd(bottom, {common.left, common.right}, {0.0, 0.0}, DrawDef2D::PoolPen(1), CString());
    bottom.SetScalingRect(WorldRect{common.left, reach, common.right, -reach});
    redrawAll();
}

void TripleView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kSelectedPeak:
    case reviewhint::kCurrentHit:
    case reviewhint::kCurrentEntry:
        // These hints change what is shown but not how, so the draw definitions stay and only the
        // curves are rebuilt.
        Fill();
        return;
    case reviewhint::kMassPrecision:
        // Both MS definitions are updated whatever this view's variant, then applied again so that
        // the clones take the new decimals.
        if (auto* decimals = reviewhint::kMassPrecision.Read(lHint, pHint); decimals != nullptr && document()) {
            ReviewDoc* doc = document();
            for (DrawDef2D* def : {doc->m_pMsTripleDef.get(), doc->m_pMsCombinedTripleDef.get()})
                if (def != nullptr)
                    def->msDecimals = decimals->value;
        }
        applyDrawDefs();
        return;
    case reviewhint::kDefinitionsRead:
        applyDrawDefs();
        return;
    default:
        return;
    }
}

void TripleView::OnFullView()
{
    for (const auto& plot : m_plots)
        if (plot)
            plot->GetInteractor()->FullView();
}

void TripleView::OnZoomOut()
{
    for (const auto& plot : m_plots)
        if (plot)
            plot->GetInteractor()->ZoomOut();
}

void TripleView::OnUpdateFullView(CCmdUI* ui)
{
    ui->Enable(m_plots[kTop] && !busy());
}

void TripleView::OnUpdateZoomOut(CCmdUI* ui)
{
    // One zoomed plot is enough to enable the command, which then goes to all three.
    const bool zoomed = std::any_of(m_plots.begin(), m_plots.end(),
                                    [](const auto& plot) { return plot && plot->GetDrawable()->IsZoomed(); });
    ui->Enable(m_plots[kTop] && !busy() && zoomed);
}
