/*
 * Keeps the graphics on the spectrum plot in step with the document's list of spectra. A
 * spectrum's SpectrumViewable record points at its graphic through plotObject, while the drawable
 * owns the graphic; a null pointer means the spectrum is not drawn. OnUpdate turns hints into
 * adding, removing or rearranging graphics, and on a change of entry it also has
 * SpectrumExtraction replace the spectra themselves. Code that removes a graphic for good must
 * also clear plotObject, or the record would point at a deleted object.
 */
#include "CSpecRevPlotView.h"

#include "GrSpectrum.h"
#include "SpectrumExtraction.h"
#include "SpectrumViewable.h"

#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/SpectraMarker.h>
#include <views/DrawDef2D.h>
#include <views/SRDrawable.h>

IMPLEMENT_DYNCREATE(CSpecRevPlotView, PlotView2D)

CSpecRevPlotView::CSpecRevPlotView() = default;
CSpecRevPlotView::~CSpecRevPlotView() = default;

ReviewDoc* CSpecRevPlotView::review() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

SRDrawable* CSpecRevPlotView::drawable() const
{
    // The unchecked cast relies on OnCreate having installed an SRDrawable.
    return static_cast<SRDrawable*>(GetDrawable());
}

int CSpecRevPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    SetDrawable(std::make_unique<SRDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

void CSpecRevPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    useReviewDrawDef();
    nameAxis();
    RefreshSpectra();
}

void CSpecRevPlotView::useReviewDrawDef()
{
    // The document can replace its definition, so the pointers are compared and the new one is set
    // if they differ. OnDraw calls this too, so that drawing does not start with a former
    // definition.
    ReviewDoc* doc = review();
    if (doc != nullptr && doc->m_pSpecRevDef && GetDrawDef() != doc->m_pSpecRevDef.get())
        SetDrawDef(doc->m_pSpecRevDef.get());
}

void CSpecRevPlotView::nameAxis()
{
    const ReviewDoc* doc = review();
    const Chrom3D* data = doc != nullptr ? doc->CurrentData3D() : nullptr;
    // Without data the axis gets the wavelength name; the mass name needs MS data.
    GetDrawable()->xAxisTitle = Resources::string(data != nullptr && data->dataType == ChromDB::kMS
                                                      ? IDS_CONTOUR_MASS_AXIS
                                                      : IDS_CONTOUR_WAVELENGTH_AXIS);
}

CString CSpecRevPlotView::GraphicText(const Spectrum& spectrum, const CString& label)
{
    CString text;
    if (spectrum.retentionTime != Spectrum::kNoTime)
        text.Format("%.3f", spectrum.retentionTime);
    if (!label.IsEmpty()) {
        if (!text.IsEmpty())
            text += " ";
        text += label;
    }
    if (spectrum.GetType() == Spectrum::kMS) {
        // From the first dash on, the description is added; without a dash, the whole of it. A
        // time of 1.23456, the label "A" and the description "MS - 5 ions" give "1.235 A - 5
        // ions".
        const int dash = spectrum.description.Find('-');
        text += " " + (dash >= 0 ? spectrum.description.Mid(dash) : spectrum.description);
    }
    return text;
}

void CSpecRevPlotView::addGraphic(Spectrum& spectrum)
{
    SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
    // A spectrum that already has a graphic is left alone, so a repeated hint does not draw it
    // twice.
    if (record == nullptr || record->plotObject != nullptr)
        return;
    std::unique_ptr<Grob> grob;
    if (spectrum.GetType() == Spectrum::kUV) {
        auto pda = std::make_unique<GrPdaSpectrum>();
        pda->SetSpectrum(&spectrum, record->hitNumber, record->uvHitValue);
        grob = std::move(pda);
    } else {
        auto sticks = std::make_unique<GrRqlSpectrum>();
        sticks->SetSpectrum(&spectrum, record->hitNumber, record->msHitValue);
        grob = std::move(sticks);
    }
    grob->SetTitle(GraphicText(spectrum, record->GetLabel()));
    grob->SetPen(DrawDef2D::PoolPen(record->pen));
    // The pointer must be stored before the move below, which hands the graphic to the drawable
    // and leaves grob null.
    record->plotObject = grob.get();
    GetDrawable()->AddGrob(std::move(grob));
}

void CSpecRevPlotView::removeGraphic(Spectrum& spectrum)
{
    SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
    if (record == nullptr || record->plotObject == nullptr)
        return;
    GetDrawable()->DeleteGrob(record->plotObject);
    // Clearing the pointer lets addGraphic draw the spectrum again later.
    record->plotObject = nullptr;
}

void CSpecRevPlotView::RefreshSpectra()
{
    ReviewDoc* doc = review();
    if (doc == nullptr || GetDrawable() == nullptr)
        return;
    // The graphics of listed spectra are taken out in list order and owned by kept while the rest
    // are deleted. If the plot holds A, X, B and the list is B, A, then X is deleted and the plot
    // ends up as B, A. The objects stay the same, so the plotObject pointers remain valid.
    std::vector<std::unique_ptr<Grob>> kept;
    for (const auto& spectrum : doc->m_spectra)
        if (SpectrumViewable* record = SpectrumViewable::Of(spectrum.get()); record && record->plotObject)
            kept.push_back(GetDrawable()->RemoveGrob(record->plotObject, false));
    // What is left drew spectra the list no longer holds.
    GetDrawable()->DeleteAllGrobs();
    for (auto& grob : kept)
        GetDrawable()->AddGrob(std::move(grob));
    nameAxis();
    GetDrawable()->RecalcDefaultWorld();
    Redraw();
}

void CSpecRevPlotView::ArrangeStackFor(Grob* grob)
{
    if (GetDrawable() == nullptr)
        return;
    // Sets the highlight on the given graphic and takes it off the others; their order is not
    // changed. Null matches none, so it clears the marking.
    for (int i = 0; i < GetDrawable()->GetGrobCount(); ++i)
        GetDrawable()->GetGrob(i)->SetHighlight(GetDrawable()->GetGrob(i) == grob);
    Redraw();
}

void CSpecRevPlotView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    // Read yields a value just for its own hint, so at most one branch runs. Branches that reach
    // the end share the final Redraw.
    if (auto* shown = reviewhint::kSpectrumShown.Read(lHint, pHint); shown && shown->value) {
        addGraphic(*shown->value);
        GetDrawable()->RecalcDefaultWorld();
    } else if (auto* hidden = reviewhint::kSpectrumHidden.Read(lHint, pHint); hidden && hidden->value) {
        removeGraphic(*hidden->value);
        GetDrawable()->RecalcDefaultWorld();
    } else if (auto* moved = reviewhint::kSpectraMarkerMoved.Read(lHint, pHint); moved && moved->value) {
        // The marker's spectrum is taken again where it lies now, shown as it was.
        SpectrumExtraction spectra(*doc);
        SpectraMarker& marker = *moved->value;
        // Removal comes first because its result tells whether the spectrum was shown, and the new
        // extraction needs that.
        marker.shown = spectra.RemoveMarkerSpectrum(marker, GetNULL_IDENT()) ? 1 : 0;
        spectra.ExtractMarkerSpectrum(marker, marker.shown != 0);
    } else if (lHint == reviewhint::kCurrentEntry) {
        // Another entry: the spectra taken from the entry before give way to the new entry's, unless
        // the review keeps the spectra of every data set.
        SpectrumExtraction spectra(*doc);
        // A value of 0 clears the marker spectra and the listed kinds without naming a data set.
        // Otherwise the current data's id is passed and just the marker spectra and kinds 1 and 2
        // are removed, which leaves those of other data sets in the list.
        if (doc->m_nCurrentDataOnly == 0) {
            spectra.RemoveAllMarkerSpectra(GetNULL_IDENT());
            for (int kind : {0, 1, 2, 5, 6})
                spectra.RemoveSpectraOfKind(kind, GetNULL_IDENT(), nullptr);
        } else if (const Chrom3D* data = spectra.CurrentData()) {
            spectra.RemoveAllMarkerSpectra(data->id);
            for (int kind : {1, 2})
                spectra.RemoveSpectraOfKind(kind, data->id, nullptr);
        }
        // Library hits go in both cases, as they belong to the entry left behind.
        spectra.RemoveSpectraOfKind(SpectrumViewable::kLibraryHit, GetNULL_IDENT(), nullptr);
        if (spectra.CurrentData() != nullptr)
            spectra.ExtractAllMarkerSpectra();
        doc->UpdateAllViews(nullptr, reviewhint::kSpectraChanged); // the plot refreshes with the others
    } else if (lHint == reviewhint::kSpectraChanged) {
        // RefreshSpectra redraws by itself, so this branch returns before the final Redraw.
        RefreshSpectra();
        return;
    } else if (lHint == reviewhint::kDefinitionsRead) {
        useReviewDrawDef();
    } else if (auto* decimals = reviewhint::kMassPrecision.Read(lHint, pHint); decimals && doc->m_pSpecRevDef) {
        // The number of decimals is written into the document's own definition, not into a copy
        // held by the view.
        doc->m_pSpecRevDef->msDecimals = decimals->value;
        useReviewDrawDef();
    } else {
        return;
    }
    Redraw();
}

void CSpecRevPlotView::OnDraw(CDC* pDC)
{
    useReviewDrawDef();
    PlotView2D::OnDraw(pDC);
}

void CSpecRevPlotView::OnLButtonDblClk(UINT flags, CPoint point)
{
    const ReviewDoc* doc = review();
    if (doc != nullptr && doc->m_bBusy != 0)
        return;
    // Each double click switches between the normalised and the plain y axis; a busy document
    // ignores it.
    drawable()->NormalizeYAxis(!drawable()->IsNormalized());
    Redraw();
    PlotView2D::OnLButtonDblClk(flags, point);
}
