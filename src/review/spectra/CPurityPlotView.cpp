/*
 * Plots purity angle and threshold for the selected peak of a PDA result, and prints them under a
 * legend. The first display and the review's hints lead to showPeak, which finds the peak through
 * the document, turns its purity entries into curves with plotPeak and hands them to the drawable.
 * The definition belongs to the document and is taken separately by takeDefinition. The printed
 * legend lives in m_legend from OnBeginPrinting to OnEndPrinting.
 */
#include "CPurityPlotView.h"

#include "PlotLegendPrint.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ResultPDA.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefPurity.h>
#include <views/PlotInteractor2D.h>
#include <views/PurityDrawable.h>

IMPLEMENT_DYNCREATE(CPurityPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(CPurityPlotView, PlotView2D)
ON_WM_CREATE()
ON_COMMAND(ID_FILE_PRINT, &CPurityPlotView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPurityPlotView::OnUpdateNotBusy)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_FULLVIEW, &CPurityPlotView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

// What the plot shows of a PDA result's peak: its purity entries as curves.
PurityDrawable::Peak plotPeak(const ResultPDA::PeakPurity& purity)
{
    // The three lists run in parallel: index i in times, angles and thresholds belongs to the same
    // purity entry, so a value that is not set must still take its place.
    PurityDrawable::Peak peak;
    const auto value = [](const Purity& row, Purity::Value v) {
        const double x = row.Get(v);
        // An unset value is stored as a special number; turning it into NaN keeps that number from
        // being plotted as if it were measured.
        return x == FieldDef::kUnsetDouble ? std::nan("") : x;
    };
    for (const Purity& row : purity.spectra) {
        peak.times.push_back(row.Get(Purity::kTime));
        peak.angles.push_back(value(row, Purity::kAngle));
        peak.thresholds.push_back(value(row, Purity::kThreshold));
    }
    peak.angle = purity.angle;
    peak.threshold = purity.threshold;
    return peak;
}

} // namespace

CPurityPlotView::CPurityPlotView() = default;
CPurityPlotView::~CPurityPlotView() = default;

int CPurityPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    SetDrawable(std::make_unique<PurityDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

ReviewDoc* CPurityPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

DefPurity* CPurityPlotView::purityDef() const
{
    ReviewDoc* doc = document();
    // The document holds the definition under a more general type, so a missing one or one of
    // another type gives null here.
    return doc != nullptr ? dynamic_cast<DefPurity*>(doc->m_pPdaPurityDef.get()) : nullptr;
}

PurityDrawable* CPurityPlotView::GetPurityDrawable() const
{
    return dynamic_cast<PurityDrawable*>(GetDrawable());
}

void CPurityPlotView::takeDefinition()
{
    DefPurity* def = purityDef();
    if (def == nullptr)
        return;
    // The overlay mode is set again whenever the definition is taken, including after definitions
    // were read, which may bring another mode.
    def->displayMode = DrawDef2D::DisplayOverlay;
    SetDrawDef(def, 0);
}

void CPurityPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    takeDefinition();
    showPeak(false);
}

// A missing entry, a result of another type or a peak without purity clears the curves, so the
// plot does not keep showing the former peak.
void CPurityPlotView::showPeak(bool keepZoom)
{
    PurityDrawable* drawable = GetPurityDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr)
        return;
    RvData* entry = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    // The present range must be read before DisplayPeak and SetWorld change it.
    const WorldRect zoom = drawable->GetWorld();
    const bool zoomed = keepZoom && entry != nullptr && drawable->IsZoomed();
    const auto* result = entry != nullptr ? dynamic_cast<const ResultPDA*>(entry->m_pResult) : nullptr;
    const ResultPDA::PeakPurity* purity = result != nullptr && result->resultType == Result::kPdaResultType
                                              ? result->PurityOf(entry->m_nSelPeak)
                                              : nullptr;
    if (purity != nullptr) {
        const PurityDrawable::Peak peak = plotPeak(*purity);
        drawable->DisplayPeak(&peak, entry->m_nSel4);
    } else {
        drawable->DisplayPeak(nullptr, 0);
    }
    // The range first goes back to the default for the new curves, and the saved zoom is applied
    // on top of it.
    drawable->SetWorld(drawable->GetDefaultWorld());
    if (zoomed)
        GetInteractor()->ZoomIn(zoom, true);
    Redraw();
}

void CPurityPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kSelectedPeak:
    case reviewhint::kCurrentEntry:
        showPeak(false);
        return;
    // Stepping to another spectrum is the one hint that may keep the zoom, if the definition's
    // keepZoom is set. The hints above can bring another peak, for which the old range need not
    // fit.
    case reviewhint::kCurrentSpectrum: {
        const DefPurity* def = purityDef();
        showPeak(def != nullptr && def->keepZoom != 0);
        return;
    }
    case reviewhint::kDefinitionsRead:
        takeDefinition();
        Redraw();
        return;
    default:
        return;
    }
}

void CPurityPlotView::OnLButtonDown(UINT flags, CPoint point)
{
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_bBusy != 0)
        return;
    PlotView2D::OnLButtonDown(flags, point);
}

void CPurityPlotView::OnRButtonDown(UINT flags, CPoint point)
{
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_bBusy != 0)
        return;
    PlotView2D::OnRButtonDown(flags, point);
}

void CPurityPlotView::OnPrintCommand()
{
    PrintPlot();
}

void CPurityPlotView::OnUpdateNotBusy(CCmdUI* ui)
{
    ReviewDoc* doc = document();
    // The command is disabled without a document, whereas the mouse handlers let a press through
    // in that case.
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

void CPurityPlotView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    ReviewDoc* doc = document();
    PurityDrawable* drawable = GetPurityDrawable();
    RvData* entry = doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
    // FindChrom fills in the row; it is used as an index into m_rows2D just when the search has
    // succeeded.
    int row = -1;
    if (entry != nullptr && entry->m_pResult != nullptr &&
        entry->m_pResult->resultType == Result::kPdaResultType &&
        doc->m_rows2D.FindChrom(entry->m_pChromDB, &row)) {
        const DrawDef2D* def = GetDrawDef();
        // Without legend fields the information line is left out, but the purity texts below are
        // still printed.
        if (def != nullptr && !def->legendFields.empty()) {
            PeakPDA peak;
            const PeakPDA* selected = nullptr;
            // The selection may be absent or out of range: with 3 peaks, 0 to 2 are accepted,
            // while -1 and 3 leave selected null.
            if (entry->m_nSelPeak >= 0 && entry->m_nSelPeak < int(entry->m_pResult->peaks.size())) {
                // Copies the general part of the peak into a local PeakPDA, and FillPurity then
                // adds the purity values, so the result itself is not changed. The local is
                // declared outside this block because selected points at it until the text is
                // built.
                static_cast<Peak&>(peak) = entry->m_pResult->peaks[std::size_t(entry->m_nSelPeak)];
                if (const auto* pda = dynamic_cast<const ResultPDA*>(entry->m_pResult))
                    pda->FillPurity(entry->m_nSelPeak, peak);
                selected = &peak;
            }
            m_legend.push_back(
                ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], def, entry->m_pResult, selected));
        }
        // The first text decides for both: if it is empty, neither line is added.
        if (drawable != nullptr && !drawable->GetPurityText1().IsEmpty()) {
            m_legend.push_back(drawable->GetPurityText1());
            m_legend.push_back(drawable->GetPurityText2());
        }
    }
    PlotView2D::OnBeginPrinting(dc, info);
}

// The legend's lines at the top of the page, the plot below them.
void CPurityPlotView::OnPrint(CDC* dc, CPrintInfo* info)
{
    PrintInto(dc, PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), m_legend));
}

void CPurityPlotView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(dc, info);
}
