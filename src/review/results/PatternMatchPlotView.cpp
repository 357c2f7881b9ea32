/*
 * Draws the current entry's chromatogram with one mark per sweep time and lays the picked region
 * over it. showSweep feeds the drawable from the document, and OnDraw adds the pick from
 * m_pickedTime on each paint, so moving the pick needs a repaint but no new data. A click on a
 * mark and the form's row choice both end in SetPickedTime. The popup commands write the time
 * range into the shared plot definition and then reset the view to it.
 */
#include "PatternMatchPlotView.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/patternmatch_ids.h>
#include <review/ChromCurve.h>
#include <review/PatternPopupMenu.h>
#include <review/PatternRegion.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/ReviewSweep.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrCurve.h>
#include <views/Grob.h>
#include <views/PatternDrawable.h>
#include <views/PlotInteractor2D.h>

IMPLEMENT_DYNCREATE(PatternMatchPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(PatternMatchPlotView, PlotView2D)
ON_WM_CREATE()
ON_COMMAND(ID_PATTERN_PLOT_POPUP_AUTO_X, &PatternMatchPlotView::OnAutomaticX)
ON_COMMAND(ID_PATTERN_PLOT_POPUP_ZOOM_X, &PatternMatchPlotView::OnKeepX)
ON_COMMAND(ID_FILE_PRINT, &PatternMatchPlotView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_PATTERN_PLOT_POPUP_AUTO_X, &PatternMatchPlotView::OnUpdateAutomaticX)
ON_UPDATE_COMMAND_UI(ID_PATTERN_PLOT_POPUP_ZOOM_X, &PatternMatchPlotView::OnUpdateKeepX)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &PatternMatchPlotView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

const char* const kReplacedReferenceCode = "M02";

} // namespace

PatternMatchPlotView::PatternMatchPlotView() = default;
PatternMatchPlotView::~PatternMatchPlotView() = default;

int PatternMatchPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The drawable is set before the base creates the window, so whatever the base does on
    // creation already finds it.
    SetDrawable(std::make_unique<PatternDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

ReviewDoc* PatternMatchPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

PatternDrawable* PatternMatchPlotView::GetPatternDrawable() const
{
    return dynamic_cast<PatternDrawable*>(GetDrawable());
}

void PatternMatchPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    // The definition goes in before the sweep, so the first curve is drawn with the review's
    // settings.
    takeDefinition();
    showSweep();
}

void PatternMatchPlotView::takeDefinition()
{
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pPatternPlotDef)
        SetDrawDef(doc->m_pPatternPlotDef.get(), 0);
}

void PatternMatchPlotView::showSweep()
{
    PatternDrawable* drawable = GetPatternDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr)
        return;
    reviewsweep::Ensure(*doc, doc->m_pCurrentEntry);
    const SweepTool* sweep = reviewsweep::Usable(*doc);
    // The current entry is read only once a sweep is usable. A chromatogram of another type, or
    // one without values, clears the plot just as a missing sweep does.
    auto* chrom = sweep != nullptr ? dynamic_cast<Chrom2D*>(doc->m_pCurrentEntry->m_pChrom) : nullptr;
    if (chrom == nullptr || chrom->values.empty()) {
        drawable->SetSweep(nullptr, {});
    } else {
        std::vector<PatternDrawable::Mark> marks;
        const ProcMeth* method = doc->m_pProcMeth;
        // Each time gets a mark, named or not, so a mark's index is also its index in the sweep,
        // which PickRegion passes on to ActivateRegion.
        for (std::size_t i = 0; i < sweep->times.size(); ++i)
            marks.push_back({sweep->times[i], method != nullptr && i < method->patternRegions.size()
                                                  ? method->patternRegions[i].name
                                                  : CString()});
        drawable->SetSweep(ChromCurve(*chrom), std::move(marks));
        const Result* result = doc->m_pCurrentEntry->m_pResult;
        // Follows SetSweep because the title belongs to the grob of the curve just set.
        if (result != nullptr && result->HasProcessingCode(kReplacedReferenceCode))
            drawable->GetGrob(0)->SetTitle(Resources::string(IDS_PATTERN_M02_TITLE));
    }
    Redraw();
}

void PatternMatchPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint == reviewhint::kEntryChanged.code || lHint == reviewhint::kCurrentEntry.code) {
        // The picked time belongs to the entry shown before, so it is dropped here; rereading the
        // definitions below keeps it.
        m_pickedTime = kNoTime;
        showSweep();
    } else if (lHint == reviewhint::kDefinitionsRead.code) {
        takeDefinition();
        showSweep();
    }
}

void PatternMatchPlotView::SetPickedTime(double time)
{
    m_pickedTime = time;
    // The pick is painted by OnDraw and not held by the drawable, so a repaint without erasing the
    // background is enough.
    Invalidate(FALSE);
}

void PatternMatchPlotView::OnDraw(CDC* pDC)
{
    // The base paints first, so that the pick lies on top of the curve.
    PlotView2D::OnDraw(pDC);
    const PatternDrawable* drawable = GetPatternDrawable();
    const ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr || !drawable->HasData() || m_pickedTime == kNoTime)
        return;
    const SweepTool* sweep = reviewsweep::Usable(*doc);
    const DrawDef2D* def = GetDrawDef();
    if (sweep == nullptr || def == nullptr)
        return;
    MDC mdc(pDC, drawable->GetPlotArea(), drawable->GetWorld());
    // RestoreDC at the end undoes the clipping and also takes the local pen out of the device
    // context before the pen is destroyed.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&drawable->GetPlotArea());
    PatternDrawable::AnnotatePickedTime(mdc, m_pickedTime, def->Pen(DrawDef2D::PenHighlight));
    CPen pen(PS_SOLID, 1, def->markerColour);
    pDC->SelectObject(&pen);
    const double width = doc->m_patternRegionWidth;
    // The region is centred on the pick: with a time of 5.0 and a width of 0.4 it starts at 4.8
    // and reaches 5.2.
    patternregion::Draw(mdc, m_pickedTime - 0.5 * width, m_pickedTime - 0.5 * width, width);
    pDC->RestoreDC(saved);
}

void PatternMatchPlotView::OnLButtonDown(UINT flags, CPoint point)
{
    const PatternDrawable* drawable = GetPatternDrawable();
    if (drawable != nullptr && drawable->HasData() && drawable->GetPlotArea().PtInRect(point)) {
        // No device context is needed, since this mapping only converts the click to plot
        // coordinates.
        const MDC mdc(nullptr, drawable->GetPlotArea(), drawable->GetWorld());
        // The leading :: names the global type; inside this class plain PickRegion is the member
        // function.
        const ::PickRegion pick = Grob::CalcPickRegion(mdc, point);
        if (const int mark = drawable->MarkIn(pick.xa, pick.xb); mark >= 0) {
            PickRegion(mark);
            return;
        }
    }
    // Clicks that hit no mark go to the base class, which keeps its own mouse handling working.
    PlotView2D::OnLButtonDown(flags, point);
}

void PatternMatchPlotView::PickRegion(int mark)
{
    ReviewDoc* doc = document();
    reviewsweep::Window window{};
    // When the region cannot be activated, the earlier pick stays as it was.
    if (doc == nullptr || !reviewsweep::ActivateRegion(*doc, mark, &window))
        return;
    SetPickedTime(window.time);
}

void PatternMatchPlotView::PropertiesUpdate()
{
    ReviewDoc* doc = document();
    if (doc == nullptr || !doc->m_pPatternPlotDef)
        return;
    // Carries settings changed on this plot over to the review's chromatogram and alignment
    // definitions, skipping one that is not there.
    for (const auto& def : {doc->m_pPatternChromDef.get(), doc->m_pPatternAlignDef.get()})
        if (def != nullptr)
            def->CopyParams(*doc->m_pPatternPlotDef);
}

int PatternMatchPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    const ReviewDoc* doc = document();
    // Without a usable sweep no menu is opened and -1 is returned.
    if (doc == nullptr || reviewsweep::Usable(*doc) == nullptr)
        return -1;
    PrependPatternPopup(menu, IDR_PATTERN_PLOT_POPUP);
    menu.EnableMenuItem(ID_PATTERN_PLOT_POPUP_ZOOM_X, GetDrawable()->IsZoomed() ? MF_ENABLED : MF_GRAYED);
    return PlotView2D::ExecutePopupMenu(screenPoint, menu);
}

void PatternMatchPlotView::OnAutomaticX()
{
    DrawDef2D* def = GetDrawDef();
    if (def == nullptr)
        return;
    // Both limits become automatic, and the default world must be recalculated from them before
    // FullView returns to it.
    def->xMin = def->xMax = DrawDef2D::kAutomatic;
    SetDrawDef(def, 1);
    GetDrawable()->RecalcDefaultWorld();
    GetInteractor()->FullView();
    Redraw();
}

void PatternMatchPlotView::OnKeepX()
{
    DrawDef2D* def = GetDrawDef();
    if (def == nullptr || !GetDrawable()->IsZoomed())
        return;
    // The limits are read while the zoom is still in place, as FullView ends it. Zoomed to 2 to 6,
    // the definition gets xMin 2 and xMax 6, and the full view then spans that range.
    def->xMin = GetDrawable()->GetWorld().left;
    def->xMax = GetDrawable()->GetWorld().right;
    SetDrawDef(def, 1);
    GetDrawable()->RecalcDefaultWorld();
    GetInteractor()->FullView();
    Redraw();
}

void PatternMatchPlotView::OnUpdateAutomaticX(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && reviewsweep::Usable(*doc) != nullptr);
}

void PatternMatchPlotView::OnUpdateKeepX(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    // Matches the zoom test in OnKeepX, so the command is offered when it would have an effect.
    ui->Enable(doc != nullptr && reviewsweep::Usable(*doc) != nullptr && GetDrawable()->IsZoomed());
}

void PatternMatchPlotView::OnPrintCommand()
{
    PrintPlot();
}

void PatternMatchPlotView::OnUpdateNotBusy(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}
