/*
 * Keeps a contour plot in step with the document's current 3D data and with the views beside it.
 * Hints arrive in OnUpdate, which attaches data anew, changes the visible range or just places the
 * markers again. Zooms made here leave through ViewUpdate as a window stored in the document plus
 * a hint; zooms made elsewhere arrive through applyZoom, and m_zoomSyncActive keeps the two from
 * answering each other. m_shown and m_data are set and cleared together, so a null m_data means
 * that no graphic is in the plot.
 */
#include "CContourView.h"

#include "CChromView.h"
#include "Data3DGrid.h"
#include "SpectraMarkerLines.h"

#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/reviewlayout_ids.h>
#include <review/ChromMarker.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/SpectraMarker.h>
#include <review/spectra/PlotLegendPrint.h>
#include <views/Contour.h>
#include <views/DefContour.h>
#include <views/GrChrom.h>
#include <views/MSContour.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>

// Only commands need entries here: creation, sizing and the mouse buttons reach the class through
// overridden virtual functions.
IMPLEMENT_DYNCREATE(CContourView, PlotView2D)

BEGIN_MESSAGE_MAP(CContourView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CContourView::OnUpdateIdle)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CContourView::OnUpdateIdle)
ON_COMMAND(PlotView2D::ID_PLOT_FULLVIEW, &CContourView::OnFullViewCommand)
ON_COMMAND(PlotView2D::ID_PLOT_ZOOMOUT, &CContourView::OnZoomOutCommand)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_FULLVIEW, &CContourView::OnUpdateIdle)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_ZOOMOUT, &CContourView::OnUpdateZoomOutIdle)
END_MESSAGE_MAP()

namespace {

// Marks a time without a limit. It is compared exactly and shared with the chromatogram views
// through the document's zoom window, so both sides must use the same value and no offset may be
// applied to it.
constexpr double kUnset = -50000.0;
// Scrolling and the reason only this view acts on stay here; the others reach the chromatogram views.
constexpr int kScroll = PlotView2D::ReasonScroll, kLocalOnly = 6;
// The reason travels to the other views as a plain number inside the zoom hint, so these values
// must agree with those the chromatogram view tests.
constexpr int kResize = PlotView2D::ReasonResize, kWindowSet = 7;

// The single-value channels a chromatogram marker shows: one wavelength or mass, not a maximum plot.
bool hasValueMarker(const RvData& entry)
{
    // A value of 0 means no marker even for the two accepted kinds. The cast requires a derived 2D
    // trace, which positionMarkers later asks for the 3D data it came from.
    const Chan2DDerived* channel = entry.m_pDerivedChan;
    return channel != nullptr && channel->value != 0.0 &&
           (channel->kind == Chan2DDerived::kSingle || channel->kind == Chan2DDerived::kLegacy) &&
           dynamic_cast<const Chrom2DDerived*>(entry.m_pChromDB) != nullptr;
}

} // namespace

CContourView::CContourView() : m_pda(std::make_unique<Contour>()), m_ms(std::make_unique<MSContour>()) {}

// The members are destroyed after this body but before the base class, so the plot has to let go
// of the graphic first. Releasing the returned pointer leaves the deletion to m_pda or m_ms;
// otherwise the graphic would be deleted twice.
CContourView::~CContourView()
{
    // The plot owns what it shows; the two graphics are this view's.
    if (m_shown != nullptr && GetDrawable() != nullptr)
        GetDrawable()->RemoveGrob(m_shown, false).release();
}

ReviewDoc* CContourView::review() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

// A view without a document counts as busy, which also disables its commands and mouse input.
bool CContourView::busy() const
{
    const ReviewDoc* doc = review();
    return doc == nullptr || doc->m_bBusy != 0;
}

int CContourView::OnCreate(LPCREATESTRUCT lpcs)
{
    return PlotView2D::OnCreate(lpcs);
}

void CContourView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    GetDrawable()->xAxisTitle = Resources::string(IDS_AXIS_TIME);
    GetDrawable()->yAxisTitle = Resources::string(IDS_CONTOUR_WAVELENGTH_AXIS);
    // A starting definition for PDA data; showCurrentData replaces it when the current data has a
    // definition of its own kind.
    if (ReviewDoc* doc = review(); doc != nullptr && doc->m_pPdaContourDef)
        SetDrawDef(doc->m_pPdaContourDef.get());
    showCurrentData(false);
}

DrawDef2D* CContourView::definitionFor(const Chrom3D* data) const
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return nullptr;
    return IsMsData(data) ? doc->m_pMsContourDef.get() : doc->m_pPdaContourDef.get();
}

// Returns to the state with nothing shown. The graphic leaves the plot before it loses its data,
// and the released pointer stays owned by this view. Callers make sure that the drawable exists.
void CContourView::detach()
{
    if (m_shown != nullptr)
        GetDrawable()->RemoveGrob(m_shown, false).release();
    m_shown = nullptr;
    m_data = nullptr;
    m_pda->Detach();
    m_ms->Detach();
}

void CContourView::showCurrentData(bool force)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || GetDrawable() == nullptr)
        return;
    Chrom3D* data = doc->CurrentData3D();
    // The same data already in the plot needs no new attachment, so the present zoom survives.
    // With nothing shown, the full path runs even if both data pointers are null.
    if (!force && data == m_data && m_shown != nullptr) {
        positionMarkers();
        Invalidate(FALSE);
        return;
    }
    detach();
    // The document makes its definitions anew at every log-on: the plot never keeps one it dropped.
    if (DrawDef2D* def = definitionFor(data))
        SetDrawDef(def, 1);
    // Null or empty data leaves the plot without a graphic and both pointers null, so the next
    // call tries again instead of taking the short way out.
    if (data != nullptr && !data->values.empty()) {
        Contour* graphic = IsMsData(data) ? m_ms.get() : m_pda.get();
        graphic->Attach(GridOf3D(*data));
        graphic->SetTitle(data->channel);
        GetDrawable()->yAxisTitle =
            Resources::string(IsMsData(data) ? IDS_CONTOUR_MASS_AXIS : IDS_CONTOUR_WAVELENGTH_AXIS);
        GetDrawable()->AddGrob(graphic);
        m_shown = graphic;
        m_data = data;
    }
    // The title is built from m_data and the definition in use, so both must be in place before
    // this call.
    updateInformationText();
    GetDrawable()->RecalcDefaultWorld();
    // The full view belongs to the new data alone. Without the flag, ViewUpdate would clear the
    // document's zoom window and send the chromatogram views to full view as well.
    m_zoomSyncActive = true;
    FullView();
    m_zoomSyncActive = false;
    positionMarkers();
}

void CContourView::updateInformationText()
{
    ReviewDoc* doc = review();
    PlotDrawable2D* plot = GetDrawable();
    // Cleared first, so that the title stays empty when there is no data, the legend is off or no
    // information fields are chosen.
    plot->title.Empty();
    const DrawDef2D* def = GetDrawDef();
    if (doc != nullptr && m_data != nullptr && def != nullptr && def->legend && !def->infoFields.empty())
        plot->title = doc->BuildChromInfoTextWithSampleInfo(m_data, def, nullptr, nullptr);
}

void CContourView::PropertiesUpdate()
{
    ReviewDoc* doc = review();
    if (doc == nullptr || !doc->m_pPdaContourDef || !doc->m_pMsContourDef)
        return;
    // The two definitions show the same information: the one in use hands its settings to the other.
    DrawDef2D* used = GetDrawDef();
    // If the PDA definition is in use, the MS one receives the settings; in the remaining cases
    // the PDA one does. With no definition in use, nothing is copied.
    DrawDef2D* other =
        used == doc->m_pPdaContourDef.get() ? doc->m_pMsContourDef.get() : doc->m_pPdaContourDef.get();
    if (used != nullptr && other != used) {
        other->legend = used->legend;
        other->infoFields = used->infoFields;
    }
    updateInformationText();
    Redraw();
    doc->UpdateAllViews(this, reviewhint::kContourDefinition, used);
}

void CContourView::OnDraw(CDC* pDC)
{
    PlotView2D::OnDraw(pDC);
    // The marker lines are drawn on screen only, after the plot so that they lie on top of it.
    if (!pDC->IsPrinting()) {
        drawMarkers(pDC);
        if (const ReviewDoc* doc = review(); doc != nullptr && m_data != nullptr)
            DrawSpectraMarkers(pDC, *GetDrawable(), *doc);
    }
}

void CContourView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // The information line heads the page rather than the plot.
    PlotDrawable2D& plot = *GetDrawable();
    // The title is taken out of the plot while printing, since it goes into the heading lines
    // instead, and is put back afterwards. PrintLegendLines returns what PrintInto takes as its
    // place on the page, so the heading has to be printed first.
    const CString information = plot.title;
    std::vector<CString> lines;
    if (m_data != nullptr)
        lines.push_back(m_data->channel);
    if (!information.IsEmpty())
        lines.push_back(information);
    plot.title.Empty();
    PrintInto(dc, PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), lines));
    plot.title = information;
}

void CContourView::OnSize(UINT type, int cx, int cy)
{
    PlotView2D::OnSize(type, cx, cy);
    if (GetDrawable() == nullptr || cx <= 0 || cy <= 0)
        return;
    // The plot gives up 64 pixels at the right and 24 below for the marker boxes: a client area of
    // 640 by 480 leaves 576 by 456. A window narrower than the reserved room still gets a width of
    // 1 rather than a negative one.
    GetDrawable()->SetBoundingRect(
        CRect(0, 0, std::max(cx - kMarkerRoomRight, 1), std::max(cy - kMarkerRoomBelow, 1)));
    Redraw();
    positionMarkers();
}

ChromMarker* CContourView::MarkerFor(RvData& entry)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || !hasValueMarker(entry))
        return nullptr;
    // An entry keeps its marker in m_pWindow, so repeated calls return the same one instead of
    // making a second.
    if (auto* marker = dynamic_cast<ChromMarker*>(entry.m_pWindow))
        return marker;
    auto* marker = new ChromMarker;
    // Only a marker whose window was created is entered in the entry and the document; a failed
    // one is deleted at once and the caller gets null.
    if (!marker->Create(this, entry.m_pDerivedChan->value, doc)) {
        delete marker;
        return nullptr;
    }
    marker->entry = &entry;
    marker->colourIndex = entry.m_pGraphic != nullptr ? entry.m_pGraphic->GetPen() : DrawDef2D::PoolPen(0);
    entry.m_pWindow = marker;
    doc->m_chromMarkers.Add(marker);
    return marker;
}

// Makes the missing chromatogram markers first, then places or hides all that have a window. It
// can be called after each change of data, range or size, since existing markers are reused.
void CContourView::positionMarkers()
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    for (int i = 0; i < doc->m_entries.GetSize(); ++i)
        if (hasValueMarker(*doc->m_entries[i]))
            MarkerFor(*doc->m_entries[i]);
    for (int i = 0; i < doc->m_chromMarkers.GetSize(); ++i) {
        auto* marker = dynamic_cast<ChromMarker*>(doc->m_chromMarkers.GetAt(i));
        if (marker == nullptr || !marker->IsWindow())
            continue;
        // A marker shows over the data its channel was taken from.
        const auto* trace = marker->entry != nullptr
                                ? dynamic_cast<const Chrom2DDerived*>(marker->entry->m_pChromDB)
                                : nullptr;
        // Data is matched by pointer. A marker from another 3D data set is hidden, not destroyed,
        // and can show again when its own data returns.
        if (m_data != nullptr && trace != nullptr && trace->GetChromL3D() == m_data)
            marker->UpdatePosition();
        else
            marker->ShowWindow(SW_HIDE);
    }
    // The spectrum markers' boxes sit under this plot; their lines move in the chromatogram plot too.
    CView* chromatograms = doc->FindViewOfClass(RUNTIME_CLASS(CChromView));
    for (const auto& marker : doc->m_spectraMarkers) {
        // Without data, existing boxes are hidden and no new ones are made. Otherwise each marker
        // gets its box on this plot before the chromatogram plot is named as its second one.
        if (m_data == nullptr) {
            if (marker->IsWindow())
                marker->ShowWindow(SW_HIDE);
        } else if (marker->Create(this)) {
            marker->SetSecondPlot(chromatograms);
        }
    }
}

void CContourView::drawMarkers(CDC* dc)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || m_data == nullptr)
        return;
    // Visibility decides which lines are drawn, so a marker hidden by positionMarkers loses its
    // line as well as its box.
    for (int i = 0; i < doc->m_chromMarkers.GetSize(); ++i)
        if (auto* marker = dynamic_cast<ChromMarker*>(doc->m_chromMarkers.GetAt(i));
            marker != nullptr && marker->IsWindow() && marker->IsWindowVisible())
            marker->DrawLine(dc);
}

void CContourView::ViewUpdate(int reason)
{
    // The markers move for each reason, scrolling included, and therefore before the test that
    // keeps some reasons from the other views.
    positionMarkers();
    ReviewDoc* doc = review();
    if (doc == nullptr || reason == kScroll || reason == kLocalOnly || m_zoomSyncActive)
        return;
    if (reason == ReasonFullView) {
        doc->m_zoom.fill(kUnset);
    } else {
        const WorldRect& world = GetDrawable()->GetWorld();
        // Stored times are free of this data's offset, so each view can add its own. With an
        // offset of 0.5, a left edge of 2.0 is stored as 1.5; a view whose entry has an offset of
        // 0.2 then shows 1.7.
        const double offset = m_data != nullptr ? m_data->timeOffset : 0.0;
        doc->m_zoom[0] = world.left - offset;
        doc->m_zoom[2] = world.right - offset;
        doc->m_zoom[1] = world.bottom;
        doc->m_zoom[3] = world.top;
    }
    doc->UpdateAllViews(this, reviewhint::kZoom, reason);
}

void CContourView::applyZoom(int reason)
{
    ReviewDoc* doc = review();
    PlotInteractor2D* interactor = GetInteractor();
    if (doc == nullptr || interactor == nullptr || m_shown == nullptr)
        return;
    // Set after the last early return and cleared at the single way out, so the flag cannot stay
    // on and silence later zooms made by the user.
    m_zoomSyncActive = true;
    if (reason == ReasonZoomOut) {
        ZoomOut();
    } else if (reason == ReasonFullView) {
        FullView();
    } else if (reason == ReasonZoomIn || reason == kResize || reason == kWindowSet) {
        const double from = doc->m_zoom[0], to = doc->m_zoom[2];
        // A zoom in needs both times, while a resize or a set window may leave one unset. With an
        // offset of 0.5, a start of 1.5 and an unset end, the left edge becomes 2.0 and the right
        // edge stays.
        if (reason != ReasonZoomIn || (from != kUnset && to != kUnset)) {
            // The times only: the wavelength or mass range stays this plot's own.
            WorldRect world = GetDrawable()->GetWorld();
            const double offset = m_data != nullptr ? m_data->timeOffset : 0.0;
            if (from != kUnset)
                world.left = from + offset;
            if (to != kUnset)
                world.right = to + offset;
            // A bound kept from this plot can lie before the new start: a start of 5.0 against a
            // kept end of 4.0 gives no valid range, and the plot is left as it was.
            if (world.right > world.left) {
                interactor->ZoomIn(world, reason == ReasonZoomIn);
                Redraw();
            }
        }
    }
    m_zoomSyncActive = false;
    positionMarkers();
}

void CContourView::followChromRange()
{
    ReviewDoc* doc = review();
    DrawDef2D* def = GetDrawDef();
    if (doc == nullptr || def == nullptr || !doc->m_pChromDef)
        return;
    const DrawDef2D& chrom = *doc->m_pChromDef;
    const RvData* current = doc->m_pCurrentEntry;
    const double offset = current != nullptr && current->m_pChromDB != nullptr ? current->m_pChromDB->timeOffset : 0.0;
    // An unset limit passes through unchanged; with an offset taken off, it would no longer equal
    // kUnset and would count as a real time.
    const auto less = [offset](double t) { return t == kUnset ? kUnset : t - offset; };
    def->xMin = less(chrom.xMin);
    def->xMax = less(chrom.xMax);
    SetDrawDef(def, 1);
    GetDrawable()->RecalcDefaultWorld();
    // A zoomed plot keeps its window and only its default range changes; an unzoomed one moves to
    // the new range at once.
    if (!GetDrawable()->IsZoomed())
        GetDrawable()->SetWorld(GetDrawable()->GetDefaultWorld());
    Redraw();
    positionMarkers();
}

// The limits are taken from whatever definition arrives, the look only from another contour
// definition. Unlike followChromRange, this moves the plot to its default range even if it is
// zoomed.
void CContourView::takePlot3DDefinition(const DrawDef2D& from)
{
    auto* def = dynamic_cast<DefContour*>(GetDrawDef());
    if (def == nullptr)
        return;
    def->xMin = from.xMin;
    def->xMax = from.xMax;
    def->yMin = from.yMin;
    def->yMax = from.yMax;
    if (const auto* contour = dynamic_cast<const DefContour*>(&from))
        def->CopyParams(*contour);
    SetDrawDef(def, 1);
    GetDrawable()->RecalcDefaultWorld();
    GetDrawable()->SetWorld(GetDrawable()->GetDefaultWorld());
    Redraw();
    positionMarkers();
}

void CContourView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || GetDrawable() == nullptr)
        return PlotView2D::OnUpdate(pSender, lHint, pHint);
    // This view's own zoom hint is consumed without effect, since the plot already shows that
    // range.
    if (auto* zoom = reviewhint::kZoom.Read(lHint, pHint)) {
        if (pSender != this)
            applyZoom(zoom->value);
    } else if (reviewhint::kCurrentEntry.Read(lHint, pHint) != nullptr || lHint == reviewhint::kDefinitionsRead) {
        // Newly read definitions force a full attachment: the data may be the same, but the plot
        // must change over to the new definition object.
        showCurrentData(lHint == reviewhint::kDefinitionsRead);
    } else if (auto* leaving = reviewhint::kEntryLeaving.Read(lHint, pHint)) {
        // Lets go of the data when its entry leaves, unless the document still has the same data
        // as its current one.
        if (leaving->value != nullptr && m_data != nullptr && leaving->value->m_pChrom == m_data &&
            doc->CurrentData3D() != m_data) {
            detach();
            Redraw();
        }
    } else if (lHint == reviewhint::kChromTimeRange) {
        followChromRange();
    } else if (auto* def3D = reviewhint::kPlot3DDefinition.Read(lHint, pHint)) {
        if (def3D->value != nullptr)
            takePlot3DDefinition(*def3D->value);
    } else if (lHint == reviewhint::kSmoothingProcessed) {
        // The data pointer can be the same as before, so only a forced call attaches the graphic
        // to the data again.
        showCurrentData(true);
    } else if (reviewhint::kSpectraMarkerAdded.Read(lHint, pHint) != nullptr ||
               reviewhint::kDerivedChannelEntry.Read(lHint, pHint) != nullptr ||
               reviewhint::kEntryChanged.Read(lHint, pHint) != nullptr ||
               reviewhint::kDerivedChannelRenamed.Read(lHint, pHint) != nullptr ||
               reviewhint::kMassPrecision.Read(lHint, pHint) != nullptr) {
        positionMarkers();
        Invalidate(FALSE);
    } else {
        PlotView2D::OnUpdate(pSender, lHint, pHint);
    }
}

void CContourView::OnUpdateIdle(CCmdUI* ui)
{
    ui->Enable(!busy());
}

void CContourView::OnUpdateZoomOutIdle(CCmdUI* ui)
{
    // Zooming out is offered only while the plot is zoomed, in addition to the idle test.
    ui->Enable(!busy() && GetDrawable() != nullptr && GetDrawable()->IsZoomed());
}

void CContourView::OnFullViewCommand()
{
    if (!busy())
        FullView();
}

void CContourView::OnZoomOutCommand()
{
    if (!busy())
        ZoomOut();
}

void CContourView::OnLButtonDown(UINT flags, CPoint point)
{
    // While the document is busy the click ends here, before the focus moves or the base class can
    // act on it.
    if (busy())
        return;
    SetFocus();
    PlotView2D::OnLButtonDown(flags, point);
}

void CContourView::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (busy())
        return;
    SetFocus();
    PlotView2D::OnLButtonDblClk(flags, point);
}

void CContourView::OnRButtonDown(UINT flags, CPoint point)
{
    if (busy())
        return;
    SetFocus();
    PlotView2D::OnRButtonDown(flags, point);
}
