/*
 * Draws the traces of the review's main entry and ties mouse, menu, printing and spectrum markers
 * to them. Document hints arrive in OnUpdate, which rebuilds the drawable through ShowMainEntry
 * and fits the view again. A right press stores a pick, the popup menu builds its items from that
 * pick, and the chosen command passes the picked time to the frame, which owns the marker records.
 * Marker windows are owned here and are placed anew after the plot's layout changes. The
 * document's mass-analysis definition is shared state: zooming, printing and property changes read
 * or write it directly.
 */
#include "MassAnalysisPlotView.h"

#include "MassAnalysisData.h"
#include "MassAnalysisFrame.h"
#include "MassAnalysisSpectraMarker.h"

#include <algorithm>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/contour_ids.h>
#include <resources/massanalysis_ids.h>
#include <resources/review_ids.h>
#include <review/ChromCurve.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/ReviewDropTarget.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DefMassAnalysis.h>
#include <views/GrChrom.h>
#include <views/MassAnalysisDrawable.h>
#include <views/PlotInteractor2D.h>

IMPLEMENT_DYNCREATE(MassAnalysisPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(MassAnalysisPlotView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &MassAnalysisPlotView::OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &MassAnalysisPlotView::OnUpdatePrint)
ON_COMMAND(PlotView2D::ID_PLOT_FULLVIEW, &MassAnalysisPlotView::OnFullViewCommand)
ON_COMMAND(PlotView2D::ID_PLOT_ZOOMOUT, &MassAnalysisPlotView::OnZoomOutCommand)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_ZOOMOUT, &MassAnalysisPlotView::OnUpdateZoomOut)
ON_COMMAND(ID_MSA_WHOLE_RANGE, &MassAnalysisPlotView::OnWholeRange)
ON_UPDATE_COMMAND_UI(ID_MSA_WHOLE_RANGE, &MassAnalysisPlotView::OnUpdateWholeRange)
END_MESSAGE_MAP()

namespace {

// The peaks' start and end marks, on screen in the mode that asks for them: a short tick at each.
constexpr int kLimitTick = 6;

} // namespace

MassAnalysisPlotView::MassAnalysisPlotView() = default;
// Defined here because the header only forward-declares the marker and drop target classes, and
// destroying the unique_ptr members needs the complete types.
MassAnalysisPlotView::~MassAnalysisPlotView() = default;

ReviewDoc* MassAnalysisPlotView::review() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

// The mouse handlers, the popup menu and the print commands ask this first. A view without a
// document counts as not busy.
bool MassAnalysisPlotView::busy() const
{
    const ReviewDoc* doc = review();
    return doc != nullptr && doc->m_bBusy != 0;
}

// The pointer is borrowed from the document and is null without a document or with a definition of
// another kind, so callers test it each time instead of keeping it.
DefMassAnalysis* MassAnalysisPlotView::definition() const
{
    const ReviewDoc* doc = review();
    return doc != nullptr ? dynamic_cast<DefMassAnalysis*>(doc->m_pMassAnalysisDef.get()) : nullptr;
}

MassAnalysisFrame* MassAnalysisPlotView::frame() const
{
    return dynamic_cast<MassAnalysisFrame*>(GetParentFrame());
}

// The cast has no runtime check and holds because OnCreate installs a MassAnalysisDrawable;
// setting a drawable of another class would break every caller. It yields null as long as no
// drawable is set.
MassAnalysisDrawable* MassAnalysisPlotView::Drawable() const
{
    return static_cast<MassAnalysisDrawable*>(GetDrawable());
}

int MassAnalysisPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The drawable goes in before the base creates its part, so it is already in place for
    // whatever runs during creation.
    SetDrawable(std::make_unique<MassAnalysisDrawable>());
    if (PlotView2D::OnCreate(lpcs) == -1)
        return -1;
    // Registration needs the window, so it follows the successful base call. The member keeps the
    // drop target for as long as the view lives.
    m_dropTarget = ReviewDropTarget::RegisterOn(*this);
    return 0;
}

void MassAnalysisPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    if (DefMassAnalysis* def = definition()) {
        // This writes into the document's own definition, so stacked display replaces whatever
        // mode it held. The definition is set before the traces are loaded and fitted below.
        def->displayMode = DrawDef2D::DisplayStacks;
        SetDrawDef(def);
    }
    ShowMainEntry();
    FullView();
}

void MassAnalysisPlotView::ShowMainEntry()
{
    MassAnalysisDrawable* drawable = Drawable();
    ReviewDoc* doc = review();
    if (drawable == nullptr)
        return;
    // A non-null main implies a document, which is why *doc is used further down without another
    // test.
    RvData* main = doc != nullptr && doc->m_pCurrentEntry != nullptr ? massanalysis::MainEntry(*doc) : nullptr;
    if (main == nullptr || main->m_pChrom == nullptr) {
        drawable->ShowNothing();
        return;
    }
    std::unique_ptr<GrChrom> result;
    // Data that is not a 2D chromatogram leaves trace and result null; the drawable then gets id 0
    // and at most a total trace.
    const auto* trace = dynamic_cast<const Chrom2D*>(main->m_pChrom);
    if (trace != nullptr) {
        result = massanalysis::TraceGraphic(*trace, trace->channel);
        if (main->m_pResult != nullptr) {
            result->SetPeaks(ReviewDoc::GraphicPeaks(trace, main->m_pResult->peaks));
            // The selection is taken over only if it is a valid index: with 3 peaks, 0 to 2 pass,
            // while -1 or 3 leave the graphic's own default.
            if (main->m_nSelPeak >= 0 && main->m_nSelPeak < int(main->m_pResult->peaks.size()))
                result->selectedPeak = main->m_nSelPeak;
        }
    }
    // The total-ion trace of MS data, unless the entry shows it already.
    std::vector<std::pair<std::unique_ptr<GrChrom>, quint32>> totals;
    if (auto* ms = dynamic_cast<Chrom3DMS*>(massanalysis::DataOf(*doc, main))) {
        // The definition doubles as the recipe for computing the trace and as the key for
        // recognising it, so the entry's trace must match in kind, value and width to count as the
        // total.
        const Chan2DDerived tic = ms->TotalIonDefinition(Resources::string(IDS_EXTRACT_TIC));
        const auto* derived = dynamic_cast<const Chrom2DDerived*>(trace);
        const bool shownAlready = derived != nullptr && derived->definition.kind == tic.kind &&
                                  derived->definition.value == tic.value && derived->definition.width == tic.width;
        if (shownAlready) {
            // The entry's graphic moves into the totals under its own id, which leaves result null
            // for SetResult. The trace thus appears once, as a total, and not a second time as the
            // result.
            totals.emplace_back(std::move(result), trace->id);
        } else if (std::unique_ptr<Chrom2DDerived> computed = massanalysis::ComputeTrace(*ms, tic)) {
            // A computed total carries the id of the MS data, since it has no chromatogram of its
            // own in the entry. If the computation yields nothing, no total is added.
            totals.emplace_back(massanalysis::TraceGraphic(*computed, tic.name), ms->id);
        }
        // The moved graphic still holds the peaks set above, but now sits among the totals, so
        // their drawing is switched on here. back() is valid because shownAlready has just added
        // an element.
        if (shownAlready && main->m_pResult != nullptr)
            totals.back().first->drawPeaks = true;
    }
    drawable->SetResult(std::move(result), trace != nullptr ? trace->id : 0, std::move(totals));
}

// Markers come last because the definition can change the plot's layout, and their boxes must
// follow it.
void MassAnalysisPlotView::ApplyDocumentDefinition()
{
    if (DefMassAnalysis* def = definition(); def != nullptr && GetDrawable() != nullptr)
        SetDrawDef(def, 0);
    Redraw();
    placeMarkers();
}

void MassAnalysisPlotView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = review();
    MassAnalysisDrawable* drawable = Drawable();
    if (doc == nullptr)
        return;
    CWaitCursor wait;
    if (lHint == reviewhint::kNoResult) {
        if (drawable != nullptr)
            drawable->ShowNothing();
        Redraw();
    } else if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kCurrentEntry) {
        // Two forms of these hints mean that nothing is left to show: an entry change without a
        // hint object, and a current-entry hint while the document has no current entry. Both
        // clear the plot and stop before the frame is touched.
        if ((lHint == reviewhint::kEntryChanged && pHint == nullptr) ||
            (lHint == reviewhint::kCurrentEntry && doc->m_pCurrentEntry == nullptr)) {
            if (drawable != nullptr)
                drawable->ShowNothing();
            Redraw();
            return;
        }
        ShowMainEntry();
        if (MassAnalysisFrame* owner = frame()) {
            owner->RefreshExtractionBar();
            // The markers' times belong to the traces shown before, so they go when another entry
            // is loaded.
            owner->RemoveAllSpectrumMarkers();
        }
        FullView();
    } else if (lHint == reviewhint::kSelectedPeak) {
        RvData* main = massanalysis::MainEntry(*doc);
        // The index is checked against the current peaks, so a selection that does not fit them
        // leaves the drawable's selection alone and only causes a redraw.
        if (drawable != nullptr && main != nullptr && main->m_pResult != nullptr && main->m_nSelPeak >= 0 &&
            main->m_nSelPeak < int(main->m_pResult->peaks.size()))
            drawable->SetSelectedPeak(main->m_nSelPeak);
        Redraw();
    } else if (auto* decimals = reviewhint::kMassPrecision.Read(lHint, pHint)) {
        // The comparison stops needless work: PropertiesUpdate sends this hint to all views, this
        // one included, after the definition already holds the value. With 4 decimals stored and 4
        // sent, nothing happens; with 3 sent, the definition is changed and applied.
        if (DefMassAnalysis* def = definition(); def != nullptr && drawable != nullptr && decimals->value != def->msDecimals) {
            def->msDecimals = decimals->value;
            ApplyDocumentDefinition();
        }
    }
}

void MassAnalysisPlotView::OnDraw(CDC* pDC)
{
    PlotView2D::OnDraw(pDC);
    // Marker lines and peak limits are screen aids, so printing and non-raster targets get the
    // plain plot only.
    if (pDC->IsPrinting() || !pDC->IsRasterTarget())
        return;
    for (const auto& marker : m_markers)
        marker->DrawLine(pDC);
    if (const DefMassAnalysis* def = definition(); def != nullptr && def->spectrumViewMode == DefMassAnalysis::ViewAllWithLimits)
        drawPeakLimits(pDC);
}

void MassAnalysisPlotView::drawPeakLimits(CDC* dc) const
{
    const MassAnalysisDrawable* drawable = Drawable();
    if (drawable == nullptr)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    // Each mark is centred on the baseline value at the peak's start or end. With a baseline point
    // at y = 100, the tick runs from 94 towards 106. World and area come from the caller, since
    // each stack has its own scale.
    const auto marks = [&](const GrChrom& chrom, const CRect& area, const WorldRect& world) {
        const MDC mdc(dc, area, world);
        for (const GrPeak& peak : chrom.GetPeaks())
            for (const auto& [time, value] : {std::pair{peak.start, peak.baselineStart}, std::pair{peak.end, peak.baselineEnd}}) {
                // Times outside the visible range are skipped so that no tick lands beside the
                // plot; a time exactly on the edge is still drawn.
                if (time < world.left || time > world.right)
                    continue;
                const CPoint at = mdc.WorldToLogical(time, value);
                dc->MoveTo(at.x, at.y - kLimitTick);
                dc->LineTo(at.x, at.y + kLimitTick);
            }
    };
    for (int i = 0; i < drawable->GetStackCount(); ++i)
        if (const auto* chrom = dynamic_cast<const GrChrom*>(drawable->GetStackGraphic(i)))
            marks(*chrom, drawable->GetStackRect(i), drawable->GetStackWorld(i));
    // Without stacks the traces share one plot area and one world, so the ticks of all visible
    // traces use the same mapping.
    if (drawable->GetStackCount() == 0)
        for (const auto& trace : drawable->Traces())
            if (trace.graphic->IsVisible())
                marks(*trace.graphic, drawable->GetPlotArea(), drawable->GetWorld());
    // The old pen must be selected back before the local pen is destroyed at the end of the
    // function.
    dc->SelectObject(old);
}

// ---- Printing

void MassAnalysisPlotView::OnUpdatePrint(CCmdUI* ui)
{
    ui->Enable(!busy());
}

std::vector<PlotLegendLine> MassAnalysisPlotView::PrintLegend() const
{
    std::vector<PlotLegendLine> lines;
    ReviewDoc* doc = review();
    const DefMassAnalysis* def = definition();
    const MassAnalysisDrawable* drawable = Drawable();
    if (doc == nullptr || def == nullptr || drawable == nullptr || !def->legend ||
        doc->m_pCurrentEntry == nullptr)
        return lines;
    const RvData* main = massanalysis::MainEntry(*doc);
    int row = -1;
    // The row is used only after FindChrom has succeeded; an entry missing from the 2D rows gives
    // an empty legend.
    if (main == nullptr || main->m_pResult == nullptr || !doc->m_rows2D.FindChrom(main->m_pChromDB, &row))
        return lines;
    const CString info = ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], def, main->m_pResult, nullptr);
    for (const MassAnalysisDrawable::Trace& trace : drawable->Traces()) {
        const GrChrom& graphic = *trace.graphic;
        // The id may name a 2D chromatogram or 3D data, because a computed total carries the id of
        // its MS data. Traces found in neither list get no line.
        const bool ofReview =
            doc->m_rows2D.FindChromId(trace.chromId) || doc->m_rows3D.FindChromId(trace.chromId);
        // In overlay mode only highlighted traces are listed; in the other modes each visible
        // trace of the review is.
        if (!graphic.IsVisible() || !ofReview ||
            (def->displayMode == DrawDef2D::DisplayOverlay && !graphic.IsHighlighted()))
            continue;
        lines.push_back({info, graphic.IsHighlighted() ? graphic.highlightPen : graphic.GetPen()});
    }
    return lines;
}

BOOL MassAnalysisPlotView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The page range is fixed to a single page before the base prepares the job, so the base
    // already finds it set.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    return PlotView2D::OnPreparePrinting(pInfo);
}

void MassAnalysisPlotView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (DefMassAnalysis* def = definition()) {
        // The flag lives in the shared definition, so its value is saved here and OnEndPrinting
        // must put it back; otherwise the labels would stay off on screen after printing.
        m_savedCurveLabels = def->curveLabels;
        def->curveLabels = false;
    }
    // The legend is collected once for the job, and OnPrint reads this stored copy.
    m_legend = PrintLegend();
    PlotView2D::OnBeginPrinting(pDC, pInfo);
}

void MassAnalysisPlotView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetDrawable() == nullptr || GetDrawDef() == nullptr)
        return;
    // The title and legend are drawn first, as the inner call's result tells PrintInto where the
    // traces go.
    PrintInto(pDC, PrintTitleAndLegend(pDC, pInfo->m_rectDraw, GetDrawDef(), Resources::string(IDS_MSA_TITLE),
                                       m_legend));
}

void MassAnalysisPlotView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(pDC, pInfo);
    if (DefMassAnalysis* def = definition())
        def->curveLabels = m_savedCurveLabels;
}

void MassAnalysisPlotView::PropertiesUpdate()
{
    DefMassAnalysis* def = definition();
    if (def == nullptr)
        return;
    // The spectra keep their own limits, fields and mass decimals; the look follows the traces.
    def->spectrumDef.CopyParams(*def);
    if (MassAnalysisFrame* owner = frame())
        owner->RefreshSpectrumDefinition();
    // The null sender leaves no view out, so this view gets the hint as well; OnUpdate ignores it
    // there because the definition already has these decimals.
    if (ReviewDoc* doc = review())
        doc->UpdateAllViews(nullptr, reviewhint::kMassPrecision, def->msDecimals);
}

void MassAnalysisPlotView::OnSize(UINT type, int cx, int cy)
{
    PlotView2D::OnSize(type, cx, cy);
    if (GetDrawable() != nullptr && cx > 0 && cy > 0) {
        CRect bounds = GetDrawable()->GetBoundingRect();
        // The plot gives up 24 pixels at the top for the marker boxes, but keeps a height of at
        // least one. A rectangle from 0 to 400 starts at 24 afterwards; one from 0 to 10 starts at
        // 9.
        bounds.top = std::min(bounds.top + kMarkerRoomAbove, bounds.bottom - 1);
        GetDrawable()->SetBoundingRect(bounds);
        Redraw();
    }
    placeMarkers();
}

// Works in a fixed order: draw once to get the layout, move the markers to match it, then
// invalidate so that their lines are painted at the new places. Without a window the drawing and
// the invalidation are skipped.
void MassAnalysisPlotView::placeMarkers()
{
    if (GetDrawable() != nullptr && IsWindow()) {
        // The markers' places follow the plot's layout, which the next drawing makes.
        CClientDC dc(this);
        GetDrawable()->Draw(&dc);
        // The drawing above served the layout only, so the drawable is marked to be drawn again
        // for the real paint.
        GetDrawable()->SetRedraw();
    }
    for (const auto& marker : m_markers)
        marker->UpdatePosition();
    if (IsWindow())
        Invalidate(FALSE);
}

void MassAnalysisPlotView::ViewUpdate(int reason)
{
    placeMarkers();
    // Markers follow the plot on every update, but the spectra get the new time range only for
    // reasons other than scrolling.
    if (reason == ReasonScroll)
        return;
    if (MassAnalysisFrame* owner = frame(); owner != nullptr && GetDrawable() != nullptr)
        owner->SetSpectrumTimeRange(GetDrawable()->GetWorld().left, GetDrawable()->GetWorld().right);
}

void MassAnalysisPlotView::OnFullViewCommand()
{
    FullView();
}

void MassAnalysisPlotView::OnZoomOutCommand()
{
    ZoomOut();
}

void MassAnalysisPlotView::OnWholeRange()
{
    if (DefMassAnalysis* def = definition()) {
        // Unlike the plain full view, this also drops the fixed time limits from the definition.
        // The changed definition has to be applied before FullView, or the view would be fitted
        // with the old limits.
        def->fixedLeft = def->fixedRight = DefMassAnalysis::kUnsetTime;
        ApplyDocumentDefinition();
        FullView();
    }
}

void MassAnalysisPlotView::OnUpdateWholeRange(CCmdUI* ui)
{
    ReviewDoc* doc = review();
    const RvData* main = doc != nullptr ? massanalysis::MainEntry(*doc) : nullptr;
    ui->Enable(main != nullptr && main->m_pResult != nullptr);
}

WorldRect MassAnalysisPlotView::GetVisibleTimeRange() const
{
    return GetDrawable() != nullptr ? GetDrawable()->GetWorld() : WorldRect{0, 0, 0, 0};
}

// ---- Markers

MassAnalysisSpectraMarker* MassAnalysisPlotView::CreateMarker(MassAnalysisSpectraMarkerData* record)
{
    auto marker = std::make_unique<MassAnalysisSpectraMarker>();
    // A marker whose window cannot be created is destroyed on return and never enters the list.
    // The record is borrowed and later found by its address, so it must stay at that address while
    // the marker exists.
    if (!marker->Create(this, record))
        return nullptr;
    m_markers.push_back(std::move(marker));
    Invalidate(FALSE);
    // The view keeps ownership; the returned pointer stays valid while the vector grows, because
    // the vector moves only the unique_ptrs, and ends with DeleteMarker.
    return m_markers.back().get();
}

MassAnalysisSpectraMarker* MassAnalysisPlotView::MarkerOf(const MassAnalysisSpectraMarkerData* record) const
{
    for (const auto& marker : m_markers)
        if (marker->Record() == record)
            return marker.get();
    return nullptr;
}

void MassAnalysisPlotView::DeleteMarker(MassAnalysisSpectraMarkerData* record)
{
    const auto it = std::find_if(m_markers.begin(), m_markers.end(), [record](const auto& m) { return m->Record() == record; });
    if (it == m_markers.end())
        return;
    (*it)->DestroyWindow();
    // Erasing frees the marker object once its window is gone, so pointers from CreateMarker or
    // MarkerOf are dead from here on. The record itself is left to its owner.
    m_markers.erase(it);
    Invalidate(FALSE);
}

void MassAnalysisPlotView::SelectMarker(MassAnalysisSpectraMarkerData* record)
{
    // The flags of all other records are cleared first, which keeps at most one marker of this
    // view selected. A record without a marker here therefore ends with none selected.
    for (const auto& marker : m_markers)
        if (MassAnalysisSpectraMarkerData* other = marker->Record(); other != nullptr && other != record)
            other->selected = 0;
    if (MassAnalysisSpectraMarker* marker = MarkerOf(record)) {
        record->selected = 1;
        marker->BringWindowToTop();
    }
    Invalidate(FALSE);
}

LRESULT MassAnalysisPlotView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MassAnalysisSpectraMarker::kSelectMessage || message == MassAnalysisSpectraMarker::kMovedMessage ||
        message == MassAnalysisSpectraMarker::kRemoveMessage) {
        // The pointer comes from a message and may outlive its marker, so it is only compared by
        // address with the owned markers until a match is found.
        auto* marker = reinterpret_cast<MassAnalysisSpectraMarker*>(lParam);
        MassAnalysisFrame* owner = frame();
        // A marker removed meanwhile has no window here any more.
        const bool ours = std::any_of(m_markers.begin(), m_markers.end(), [marker](const auto& m) { return m.get() == marker; });
        if (owner != nullptr && ours) {
            if (message == MassAnalysisSpectraMarker::kSelectMessage)
                owner->SelectSpectrumMarker(marker);
            else if (message == MassAnalysisSpectraMarker::kMovedMessage)
                owner->MoveSpectrumMarker(marker);
            else
                owner->RemoveSpectrumMarker(marker);
        }
        // The marker messages count as handled even if the marker is unknown or there is no frame;
        // they do not reach the base class.
        return 1;
    }
    return PlotView2D::WindowProc(message, wParam, lParam);
}

// ---- Picks and the menu

bool MassAnalysisPlotView::PickAt(CPoint point)
{
    // The old pick is dropped first, so a miss leaves an empty pick and the menu cannot act on an
    // earlier trace.
    m_pick = Pick{};
    MassAnalysisDrawable* drawable = Drawable();
    if (drawable == nullptr)
        return false;
    const MassAnalysisDrawable::Trace* trace = drawable->FindPickedChromGrob(drawable->PickGrob(nullptr, point));
    if (trace == nullptr)
        return false;
    m_pick.picked = true;
    m_pick.total = trace->kind == MassAnalysisDrawable::TraceKind::Total;
    m_pick.extracted = trace->kind == MassAnalysisDrawable::TraceKind::Extracted;
    // This is a borrowed pointer into the drawable's traces, valid only while that trace exists.
    // RunMenuCommand therefore clears the pick after removing the trace.
    m_pick.graphic = trace->graphic;
    m_pick.chromId = trace->chromId;
    // The mapping is made for the clicked point, so in stacked display the time is read in the
    // scale of the plot that was hit.
    m_pick.time = drawable->MakeMDC(nullptr, point).LogicalToWorldX(point.x);
    m_pick.label = trace->graphic->GetTitle();
    return true;
}

void MassAnalysisPlotView::OnLButtonDown(UINT flags, CPoint point)
{
    if (busy())
        return;
    // A left press ends any earlier pick, so the menu needs a new right press on a trace.
    m_pick = Pick{};
    SetFocus();
    PlotView2D::OnLButtonDown(flags, point);
}

void MassAnalysisPlotView::OnRButtonDown(UINT flags, CPoint point)
{
    if (busy())
        return;
    SetFocus();
    // The pick is taken before the base handles the press, so it is ready when the menu is built.
    PickAt(point);
    PlotView2D::OnRButtonDown(flags, point);
}

void MassAnalysisPlotView::OnRButtonUp(UINT flags, CPoint point)
{
    if (!busy())
        PlotView2D::OnRButtonUp(flags, point);
}

void MassAnalysisPlotView::OnMouseMove(UINT flags, CPoint point)
{
    if (!busy())
        PlotView2D::OnMouseMove(flags, point);
}

std::vector<MassAnalysisPlotView::Item> MassAnalysisPlotView::MenuItems() const
{
    std::vector<Item> items;
    const MassAnalysisDrawable* drawable = Drawable();
    if (!m_pick.picked || drawable == nullptr)
        return items;
    // A picked total offers a spectrum from itself. For another trace, each total gets its own
    // item, since any of them can supply the spectrum; without totals, one general item remains.
    if (m_pick.total) {
        items.push_back({ID_MSA_ADD_MARKER_ON_TRACE, Resources::format(IDS_MSA_SPECTRUM_OF_TRACE, m_pick.time, m_pick.label)});
    } else if (const auto totals = drawable->TotalTraces(); !totals.empty()) {
        // The command carries the total's place: the second total gets 100 + 1 = 101, which
        // RunMenuCommand turns back into index 1.
        for (std::size_t i = 0; i < totals.size(); ++i)
            items.push_back({kTotalTraceItems + unsigned(i),
                             Resources::format(IDS_MSA_SPECTRUM_OF_TRACE, m_pick.time, totals[i]->graphic->GetTitle())});
    } else {
        items.push_back({ID_CONTOUR_EXTRACT_SPECTRUM, Resources::format(IDS_CONTOUR_EXTRACT_SPECTRUM, m_pick.time)});
    }
    if (m_pick.total)
        items.push_back({ID_MSA_REMOVE_TOTAL_TRACE, Resources::format(IDS_MSA_REMOVE_TOTAL, m_pick.label)});
    else if (m_pick.extracted)
        items.push_back({ID_MSA_REMOVE_EXTRACTED_TRACE, Resources::format(IDS_MSA_REMOVE_EXTRACTED, m_pick.label)});
    return items;
}

bool MassAnalysisPlotView::RunMenuCommand(unsigned command)
{
    MassAnalysisDrawable* drawable = Drawable();
    MassAnalysisFrame* owner = frame();
    if (!m_pick.picked || drawable == nullptr)
        return false;
    auto* graphic = static_cast<GrChrom*>(const_cast<void*>(m_pick.graphic));
    // The list is fetched again to resolve the item's place, so the totals must be the same, in
    // the same order, as when MenuItems numbered them.
    const auto totals = drawable->TotalTraces();
    if (command == ID_CONTOUR_EXTRACT_SPECTRUM) {
        // Without totals there is no particular trace to name, so the frame gets id 0.
        if (owner != nullptr)
            owner->AddSpectrumMarker(m_pick.time, 0);
    } else if (command == ID_MSA_ADD_MARKER_ON_TRACE) {
        if (owner != nullptr)
            owner->AddSpectrumMarker(m_pick.time, m_pick.chromId);
    } else if (command >= kTotalTraceItems && command < kTotalTraceItems + totals.size()) {
        if (owner != nullptr)
            owner->AddSpectrumMarker(m_pick.time, totals[command - kTotalTraceItems]->chromId);
    } else if (command == ID_MSA_REMOVE_TOTAL_TRACE) {
        drawable->RemoveTIC(graphic);
        // The pick still points to the removed graphic, so it is emptied before anything can use
        // it again.
        m_pick = Pick{};
        Redraw();
    } else if (command == ID_MSA_REMOVE_EXTRACTED_TRACE) {
        drawable->DeleteXIC(graphic);
        m_pick = Pick{};
        Redraw();
    } else {
        return false;
    }
    return true;
}

int MassAnalysisPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    // Off a trace, or while the review is busy, no menu opens at all, not even the base's own
    // items.
    if (busy() || !m_pick.picked)
        return -1;
    const std::vector<Item> items = MenuItems();
    menu.InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
    // Each insertion goes to position 0, so the loop runs backwards: for items A and B, B goes in
    // first and A above it. The result is A, B, the separator, then the base's entries.
    for (std::size_t i = items.size(); i-- > 0;)
        menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, items[i].command, items[i].text);
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    // A command carried out here is reported as -1, so the caller does not run it a second time;
    // other choices are passed on unchanged.
    if (chosen > 0 && RunMenuCommand(unsigned(chosen)))
        return -1;
    return chosen;
}
