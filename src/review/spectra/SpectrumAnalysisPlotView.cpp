/*
 * Fills and drives the stacked spectra of the mass-analysis window. Peak times from the main
 * entry's result and times handed in for extractions go through spectraAt, which reads the PDA and
 * MS data, and the drawable receives the resulting curves and sticks. Switches and look live in
 * the document's DefMassAnalysis, so a change is written there and then applied to the drawable. A
 * selection made here is stored in the main entry or passed to the frame, and hints bring peak and
 * precision changes back through OnUpdate. Printing borrows the same drawable and definition for
 * one page.
 */
#include "SpectrumAnalysisPlotView.h"

#include "MassAnalysisData.h"
#include "MassAnalysisFrame.h"
#include "SpectrumAnalysisPlotPropSheet.h"

#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom3D.h>
#include <model/data/MSSpectrum.h>
#include <model/data/Result.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/contour_ids.h>
#include <resources/massanalysis_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/ReviewDropTarget.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefMassAnalysis.h>
#include <views/GrStick.h>
#include <views/SADrawable.h>

IMPLEMENT_DYNCREATE(SpectrumAnalysisPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(SpectrumAnalysisPlotView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// The spectra at a time as the plot shows it: the UV spectrum of the entry's PDA data, the mass spectrum
// of the MS data the chromatogram (0: none) leads to; the name is the channel the spectra came from.
SADrawable::Spectra spectraAt(ReviewDoc& doc, const RvData* main, double shownTime, quint32 chromId,
                              CString& name)
{
    // Each data set is read at its own time, because the offsets may differ: a shown time of 3.2
    // with an offset of 0.5 reads the data at 2.7. Either spectrum may stay null, when there is no
    // suitable data or nothing can be extracted.
    SADrawable::Spectra spectra;
    const Chrom3D* own = massanalysis::DataOf(doc, main);
    if (own != nullptr && own->dataType == ChromDB::kPDA) {
        name = own->channel;
        if (std::unique_ptr<UVSpectrum> uv =
                UVSpectrum::Extract(*own, shownTime - own->timeOffset, own->timeOffset)) {
            spectra.uv = std::make_unique<GrCurve>();
            spectra.uv->Init(uv->x, uv->y);
        }
    }
    // This comes second, so when both sources exist the name ends up as the MS channel. The data
    // id is set even when no spectrum comes out at that time.
    if (const Chrom3D* ms = massanalysis::MsSourceOf(doc, main, chromId)) {
        name = ms->channel;
        spectra.msDataId = ms->id;
        if (std::unique_ptr<MSSpectrum> spectrum =
                MSSpectrum::Extract(*ms, shownTime - ms->timeOffset, ms->timeOffset)) {
            spectra.ms = std::make_unique<GrStick>();
            spectra.ms->Init(spectrum->x, spectrum->y);
        }
    }
    return spectra;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ReviewDropTarget, and the unique_ptr member needs the complete type to destroy it.
SpectrumAnalysisPlotView::SpectrumAnalysisPlotView() = default;
SpectrumAnalysisPlotView::~SpectrumAnalysisPlotView() = default;

// Null when the view has no document or one of another class; callers test for it.
ReviewDoc* SpectrumAnalysisPlotView::review() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

bool SpectrumAnalysisPlotView::busy() const
{
    const ReviewDoc* doc = review();
    return doc != nullptr && doc->m_bBusy != 0;
}

// The definition belongs to the document, so changes made through this pointer are seen by
// whatever else reads the document's definition.
DefMassAnalysis* SpectrumAnalysisPlotView::definition() const
{
    const ReviewDoc* doc = review();
    return doc != nullptr ? dynamic_cast<DefMassAnalysis*>(doc->m_pMassAnalysisDef.get()) : nullptr;
}

MassAnalysisFrame* SpectrumAnalysisPlotView::frame() const
{
    return dynamic_cast<MassAnalysisFrame*>(GetParentFrame());
}

SADrawable* SpectrumAnalysisPlotView::Drawable() const
{
    return static_cast<SADrawable*>(GetDrawable());
}

// The drawable is in place before the base class creates the window. The drop target is registered
// only after that succeeded, since it is registered on this window; -1 reports the failure to the
// framework.
int SpectrumAnalysisPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    SetDrawable(std::make_unique<SADrawable>());
    if (PlotView2D::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget = ReviewDropTarget::RegisterOn(*this);
    return 0;
}

// The definition goes in before the data, so the peak spectra arrive at a drawable that already
// knows which kinds to show.
void SpectrumAnalysisPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    ApplyDefinition();
    RefreshData();
}

void SpectrumAnalysisPlotView::ApplyDefinition()
{
    DefMassAnalysis* def = definition();
    SADrawable* drawable = Drawable();
    if (def != nullptr && drawable != nullptr) {
        // The rows are always stacked in this pane. The mode is written into the document's
        // definition itself, so an edited look that carries another mode is put back here.
        def->spectrumDef.displayMode = DrawDef2D::DisplayStacks;
        SetDrawDef(&def->spectrumDef, 0);
        drawable->SetShown(def->showUv, def->showMs, def->showPeakSpectra,
                           def->spectrumViewMode == DefMassAnalysis::ViewSelected);
    }
    Redraw();
}

// Reached from the sheet's Apply button and again on OK. The look is stored first, because
// ApplyDefinition, the frame and the decimals sent below all take it from the document's
// definition.
void SpectrumAnalysisPlotView::ApplyNewDefinition(const DrawDef2D& edited)
{
    DefMassAnalysis* def = definition();
    if (def == nullptr)
        return;
    // A caller may pass the stored definition itself, which then needs no copying.
    if (&edited != &def->spectrumDef)
        def->spectrumDef = edited;
    ApplyDefinition();
    if (MassAnalysisFrame* owner = frame())
        owner->RefreshPlotDefinition();
    // With a null sender this view gets the hint too. Its decimals already equal the stored ones
    // by then, so OnUpdate does not apply the definition a second time.
    if (ReviewDoc* doc = review())
        doc->UpdateAllViews(nullptr, reviewhint::kMassPrecision, def->spectrumDef.msDecimals);
}

bool SpectrumAnalysisPlotView::EditSpectrumProperties()
{
    const DefMassAnalysis* def = definition();
    if (def == nullptr)
        return false;
    // The sheet edits a clone, so leaving it without OK drops the edits not yet applied. What
    // Apply has already stored stays, even though the answer is then false.
    std::unique_ptr<DrawDef2D> copy = def->spectrumDef.Clone();
    SpectrumAnalysisPlotPropSheet sheet(this, *copy);
    if (sheet.DoModal() != IDOK)
        return false;
    ApplyNewDefinition(*copy);
    return true;
}

// Rebuilds one set of spectra per peak, in the order of the result's peaks, so that the drawable's
// peak index and m_nSelPeak mean the same peak. Without a current entry or a result the list goes
// in empty and replaces the earlier spectra.
void SpectrumAnalysisPlotView::RefreshData()
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return;
    CWaitCursor wait;
    std::vector<std::pair<double, SADrawable::Spectra>> apex;
    RvData* main = doc->m_pCurrentEntry != nullptr ? massanalysis::MainEntry(*doc) : nullptr;
    // Stays -1 when the stored selection is outside the peaks, for example index 4 after a result
    // shrank to 3 peaks.
    int selected = -1;
    if (main != nullptr && main->m_pResult != nullptr) {
        CString name;
        for (const Peak& peak : main->m_pResult->peaks)
            apex.emplace_back(peak.retentionTime, spectraAt(*doc, main, peak.retentionTime, 0, name));
        if (main->m_nSelPeak >= 0 && main->m_nSelPeak < int(main->m_pResult->peaks.size()))
            selected = main->m_nSelPeak;
    }
    drawable->SetPeakSpectra(std::move(apex));
    drawable->SelectViewportByRealPeakIndex(selected);
    Redraw();
}

// The extraction is added even when no spectrum could be read at that time, so the caller still
// gets an id to move, select or delete it by.
int SpectrumAnalysisPlotView::AddExtraction(double time, quint32 chromId)
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return -1;
    RvData* main = doc->m_pCurrentEntry != nullptr ? massanalysis::MainEntry(*doc) : nullptr;
    CString name;
    SADrawable::Spectra spectra = spectraAt(*doc, main, time, chromId, name);
    const int id = drawable->AddExtraction(time, std::move(spectra), name);
    Redraw();
    return id;
}

// The spectra are read anew at the new time, and the drawable's answer is passed on as the id; the
// caller should go on with that one.
int SpectrumAnalysisPlotView::MoveExtraction(int extractionId, double time, quint32 chromId)
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return -1;
    RvData* main = doc->m_pCurrentEntry != nullptr ? massanalysis::MainEntry(*doc) : nullptr;
    CString name;
    SADrawable::Spectra spectra = spectraAt(*doc, main, time, chromId, name);
    const int id = drawable->MoveExtraction(extractionId, time, std::move(spectra), name);
    Redraw();
    return id;
}

void SpectrumAnalysisPlotView::DeleteExtraction(int extractionId)
{
    if (SADrawable* drawable = Drawable()) {
        drawable->DeleteExtraction(extractionId);
        Redraw();
    }
}

void SpectrumAnalysisPlotView::SelectExtraction(int extractionId)
{
    if (SADrawable* drawable = Drawable()) {
        drawable->SelectViewportByExtractionId(extractionId);
        Redraw();
    }
}

void SpectrumAnalysisPlotView::SetVisibleRange(double from, double to)
{
    if (SADrawable* drawable = Drawable()) {
        drawable->SetVisibleRange(from, to);
        Redraw();
    }
}

// Reacts to three kinds of news: another or changed entry rebuilds the peak spectra, a selected
// peak moves the viewport, and new mass decimals are stored and applied.
void SpectrumAnalysisPlotView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return;
    if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kCurrentEntry) {
        RefreshData();
    } else if (lHint == reviewhint::kSelectedPeak) {
        // Only the drawable is touched here and no hint is sent, so a selection announced by
        // SelectAtPoint or Step does not go round in a circle.
        RvData* main = massanalysis::MainEntry(*doc);
        if (main != nullptr && main->m_pResult != nullptr && main->m_nSelPeak >= 0 &&
            main->m_nSelPeak < int(main->m_pResult->peaks.size())) {
            drawable->SelectViewportByRealPeakIndex(main->m_nSelPeak);
            Redraw();
        }
    } else if (auto* decimals = reviewhint::kMassPrecision.Read(lHint, pHint)) {
        // Equal decimals are ignored, which also ends the round started by ApplyNewDefinition.
        if (DefMassAnalysis* def = definition();
            def != nullptr && decimals->value != def->spectrumDef.msDecimals) {
            def->spectrumDef.msDecimals = decimals->value;
            ApplyDefinition();
        }
    }
}

bool SpectrumAnalysisPlotView::SelectAtPoint(CPoint point)
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return false;
    // Peaks are tried before extractions. Index 0 is a valid hit, hence the test against 0 and not
    // for truth.
    if (const int peak = drawable->FindRealPeakIndex(point); peak >= 0) {
        drawable->SelectViewportByRealPeakIndex(peak);
        RvData* main = massanalysis::MainEntry(*doc);
        // The other views are told only when the peak really changes; clicking the selected peak
        // again just redraws.
        if (main != nullptr && main->m_nSelPeak != peak) {
            CWaitCursor wait;
            main->m_nSelPeak = peak;
            doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &main->m_nSelPeak);
        }
        Redraw();
        return true;
    }
    if (const int id = drawable->FindExtractionId(point); id >= 0) {
        drawable->SelectViewportByExtractionId(id);
        if (MassAnalysisFrame* owner = frame())
            owner->SelectMarkerOfExtraction(id);
        Redraw();
        return true;
    }
    return false;
}

// Follows the same search as Step, so it answers true exactly when Step would find a peak or an
// extraction to go to.
bool SpectrumAnalysisPlotView::CanStep(int direction) const
{
    const SADrawable* drawable = Drawable();
    if (drawable == nullptr)
        return false;
    return (direction < 0 ? drawable->FindPreviousRealPeakIndex() : drawable->FindNextRealPeakIndex()) >= 0 ||
           (direction < 0 ? drawable->FindPreviousExtractionId() : drawable->FindNextExtractionId()) >= 0;
}

bool SpectrumAnalysisPlotView::Step(int direction)
{
    SADrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr || doc == nullptr)
        return false;
    // A peak in the wanted direction wins over an extraction; extractions are looked at only when
    // no peak is left there. Any direction that is not negative counts as forward.
    const int peak =
        direction < 0 ? drawable->FindPreviousRealPeakIndex() : drawable->FindNextRealPeakIndex();
    bool stepped = false;
    if (peak >= 0) {
        drawable->SelectViewportByRealPeakIndex(peak);
        RvData* main = massanalysis::MainEntry(*doc);
        if (main != nullptr && main->m_nSelPeak != peak) {
            CWaitCursor wait;
            main->m_nSelPeak = peak;
            doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &main->m_nSelPeak);
        }
        stepped = true;
    } else if (const int id =
                   direction < 0 ? drawable->FindPreviousExtractionId() : drawable->FindNextExtractionId();
               id >= 0) {
        drawable->SelectViewportByExtractionId(id);
        if (MassAnalysisFrame* owner = frame())
            owner->SelectMarkerOfExtraction(id);
        stepped = true;
    }
    Redraw();
    return stepped;
}

bool SpectrumAnalysisPlotView::CanStepGroup(int direction) const
{
    const SADrawable* drawable = Drawable();
    return drawable != nullptr &&
           (direction < 0 ? drawable->HasPreviousSpectraGroup() : drawable->HasNextSpectraGroup());
}

void SpectrumAnalysisPlotView::StepGroup(int direction)
{
    if (SADrawable* drawable = Drawable()) {
        if (direction < 0)
            drawable->PreviousSpectraGroup();
        else
            drawable->NextSpectraGroup();
        Redraw();
    }
}

void SpectrumAnalysisPlotView::OnLButtonDown(UINT, CPoint point)
{
    if (busy())
        return;
    SelectAtPoint(point);
}

void SpectrumAnalysisPlotView::OnRButtonDown(UINT flags, CPoint point)
{
    if (busy())
        return;
    // Both picks are read before SelectAtPoint changes the selected viewport, and are kept in the
    // members for ExecutePopupMenu. A miss resets the values, so nothing remains from an earlier
    // press.
    SADrawable* drawable = Drawable();
    wavelengthPicked = drawable != nullptr && drawable->WavelengthAtPoint(point, pickedWavelength);
    if (!wavelengthPicked)
        pickedWavelength = 0.0;
    massPicked = drawable != nullptr && drawable->MassAtPoint(point, pickedMass, pickedMsDataId);
    if (!massPicked) {
        pickedMass = 0.0;
        pickedMsDataId = 0;
    }
    SelectAtPoint(point);
    PlotView2D::OnRButtonDown(flags, point);
}

// Returns -1 for what was dealt with here and when the view is busy; other choices go back to the
// caller.
int SpectrumAnalysisPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    if (busy())
        return -1;
    if (wavelengthPicked || massPicked) {
        CString text = Resources::string(IDS_CONTOUR_EXTRACT_CHANNEL);
        CString value;
        // A wavelength has priority over a mass, here and when the command runs. A wavelength of
        // 254 reads 254.0, a mass of 500.126 reads 500.13.
        value.Format(wavelengthPicked ? "%.1f" : "%.2f", wavelengthPicked ? pickedWavelength : pickedMass);
        // Both insertions go to position 0, so the one made last, the extract command, ends up on
        // top with the separator below it.
        menu.InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
        menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_CONTOUR_EXTRACT_CHANNEL, text + value);
    }
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    if (chosen == int(ID_PLOT_PROPERTIES)) {
        EditSpectrumProperties();
        return -1;
    }
    if (chosen == int(ID_CONTOUR_EXTRACT_CHANNEL)) {
        if (MassAnalysisFrame* owner = frame()) {
            if (wavelengthPicked)
                owner->ExtractWavelengthChannel(pickedWavelength);
            else
                owner->ExtractMassChannel(pickedMass, pickedMsDataId);
        }
        return -1;
    }
    return chosen;
}

// ---- Printing

std::vector<PlotLegendLine> SpectrumAnalysisPlotView::PrintLegend() const
{
    std::vector<PlotLegendLine> lines;
    ReviewDoc* doc = review();
    const DefMassAnalysis* def = definition();
    if (doc == nullptr || def == nullptr || !def->spectrumDef.legend || doc->m_pCurrentEntry == nullptr)
        return lines;
    const RvData* main = massanalysis::MainEntry(*doc);
    int row = -1;
    // The text is built from the chromatogram's row in the review, so an entry without such a row
    // prints no legend.
    if (main != nullptr && main->m_pResult != nullptr && doc->m_rows2D.FindChrom(main->m_pChromDB, &row))
        lines.push_back(
            {ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], &def->spectrumDef, main->m_pResult, nullptr),
             DrawDef2D::PenAxis});
    return lines;
}

BOOL SpectrumAnalysisPlotView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The plot takes exactly one page, and the range is set before the base class prepares the
    // job.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    return PlotView2D::OnPreparePrinting(pInfo);
}

void SpectrumAnalysisPlotView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The legend is built once per print job; OnPrint reads it, and OnEndPrinting drops it.
    m_legend = PrintLegend();
    PlotView2D::OnBeginPrinting(pDC, pInfo);
}

void SpectrumAnalysisPlotView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    DefMassAnalysis* def = definition();
    if (GetDrawable() == nullptr || def == nullptr)
        return;
    // The paper shows every kind of spectrum; afterwards the screen shows them all when it showed any.
    const bool anyShown = def->showUv || def->showMs || def->showPeakSpectra;
    // The switches are changed in the document's definition because ApplyDefinition reads them
    // from there; the second ApplyDefinition below brings the drawable back to the screen's
    // settings.
    def->showUv = def->showMs = def->showPeakSpectra = true;
    ApplyDefinition();
    // The title and legend are printed first, as the argument is evaluated, and their result tells
    // PrintInto where the spectra go.
    PrintInto(pDC, PrintTitleAndLegend(pDC, pInfo->m_rectDraw, &def->spectrumDef,
                                       Resources::string(IDS_MSA_TITLE), m_legend));
    def->showUv = def->showMs = def->showPeakSpectra = anyShown;
    ApplyDefinition();
}

void SpectrumAnalysisPlotView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(pDC, pInfo);
}
