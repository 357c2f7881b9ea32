/*
 * Turns the review document's update hints into review entries, plots and bar updates, and binds
 * the chromatogram commands to their handlers. OnUpdate tests the hints one after another and lets
 * the first match act; what no branch takes goes to CView. A change of the current entry selects
 * the processing method and calibration before the plot is filled again. The graphics belong to
 * m_graphics while plots hold plain pointers to them, so a graphic must be withdrawn from the
 * plots before it is freed.
 */
#include "CChromView.h"

#include "CChromView2.h"
#include "ExtractFrame.h"

#include <framework/ui/windows/AfxIds.h>
#include <model/data/Chrom2D.h>
#include <resources/chromedit_ids.h>
#include <resources/reviewbars_ids.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/ChromDrawable.h>
#include <views/GrChrom.h>
#include <views/PlotTrackerView.h>

IMPLEMENT_DYNCREATE(CChromView, PlotView2D)

BEGIN_MESSAGE_MAP(CChromView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_COMMAND(ID_CHROM_PLOT_PROPERTIES, &CChromView::OnPlotProperties)
ON_COMMAND_RANGE(ID_CHROM_MOVE_PEAK_BOUNDS, ID_CHROM_BASELINE_POINT, &CChromView::OnGestureCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_CHROM_MOVE_PEAK_BOUNDS, ID_CHROM_BASELINE_POINT, &CChromView::OnUpdateGesture)
ON_COMMAND(ID_CHROM_DELETE_PEAK, &CChromView::OnDeletePeak)
ON_UPDATE_COMMAND_UI(ID_CHROM_DELETE_PEAK, &CChromView::OnUpdateDeletePeak)
ON_COMMAND(ID_CHROM_NAME_PEAK, &CChromView::OnNamePeak)
ON_UPDATE_COMMAND_UI(ID_CHROM_NAME_PEAK, &CChromView::OnUpdateNamePeak)
ON_COMMAND(ID_EVENT_OVERLAY, &CChromView::OnToggleEvents)
ON_UPDATE_COMMAND_UI(ID_EVENT_OVERLAY, &CChromView::OnUpdateToggleEvents)
ON_COMMAND(ID_COMPONENT_OVERLAY, &CChromView::OnToggleComponents)
ON_UPDATE_COMMAND_UI(ID_COMPONENT_OVERLAY, &CChromView::OnUpdateToggleComponents)
ON_COMMAND(ID_LC_COMPONENT_OVERLAY, &CChromView::OnToggleNaming)
ON_UPDATE_COMMAND_UI(ID_LC_COMPONENT_OVERLAY, &CChromView::OnUpdateToggleNaming)
END_MESSAGE_MAP()

CChromView::CChromView()
{
    // GetPlot casts the drawable statically to ChromDrawable, so no other kind may be set here.
    SetDrawable(std::make_unique<ChromDrawable>());
}

CChromView::~CChromView()
{
    // m_graphics is freed only after this body ends, so the views can still let go of each graphic
    // here. A CChromView2 makes none, which leaves the loop empty for it.
    for (const std::unique_ptr<GrChrom>& graphic : m_graphics)
        withdrawFromViews(graphic.get());
    unplotAll();
}

void CChromView::chooseMethodFor(RvData* previous)
{
    ReviewDoc* doc = review();
    RvData* entry = doc->m_pCurrentEntry;
    if (entry == nullptr)
        return;
    PMModFlags* flags = doc->m_pModFlags;
    // Leaving an entry without a stored result ends the loaded-results mode in the document's
    // shared flags, not just for this call.
    if (flags != nullptr && flags->m_nKind == PMModFlags::kOfLoadedResults && previous != nullptr &&
        previous->m_bStoredResult == 0)
        flags->m_nKind = PMModFlags::kOpened;
    int mode = flags != nullptr ? flags->m_nKind : int(PMModFlags::kOpened);
    // The entry's own stored result overrides the flags, but only in the local mode. Going from a
    // stored entry to an unstored one with the flags at kOfLoadedResults, the test above leaves
    // the flags alone and mode becomes kOpened here.
    if (entry->m_bStoredResult != 0)
        mode = PMModFlags::kOfLoadedResults;
    else if (mode == PMModFlags::kOfLoadedResults)
        mode = PMModFlags::kOpened;
    // The method is selected first because the calibration selection takes its result.
    doc->SelectCalibrationForEntry(doc->SelectProcMethodForEntry(mode, entry, previous));
}

ReviewDoc* CChromView::review() const
{
    // Null without a document or with one of another class.
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

void CChromView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The branches below use review() unchecked, so a view on another kind of document must stop
    // here.
    if (review() == nullptr)
        return CView::OnUpdate(pSender, lHint, pHint);
    if (auto* zoom = reviewhint::kZoom.Read(lHint, pHint)) {
        // The sender already shows the new range, so only the other views follow. The hint ends
        // here either way and does not reach the bars.
        if (pSender != this)
            applyZoom(zoom->value);
        return;
    }
    // The zeroed-baseline view draws the graphics the primary view makes; it makes no entries itself.
    if (IsKindOf(RUNTIME_CLASS(CChromView2))) {
        if (reviewhint::kCurrentEntry.Read(lHint, pHint) != nullptr)
            plotEntries();
        else if (auto* leaving = reviewhint::kEntryLeaving.Read(lHint, pHint))
            plotEntries(leaving->value);
        else if (reviewhint::kEntryChanged.Read(lHint, pHint) != nullptr)
            Redraw();
        else
            CView::OnUpdate(pSender, lHint, pHint);
        // Going on would make a second entry for each chromatogram or result the document
        // announces.
        return;
    }
    if (answerParameterHint(lHint, pHint)) {
        return;
    } else if (auto* chrom = reviewhint::kChromFetched.Read(lHint, pHint)) {
        makeChromEntry(chrom->value);
    } else if (auto* fetched = reviewhint::kResultFetched.Read(lHint, pHint)) {
        makeResultEntry(fetched->value, false);
    } else if (auto* sub = reviewhint::kSubResult.Read(lHint, pHint)) {
        makeResultEntry(sub->value, true);
    } else if (auto* derived = reviewhint::kDerivedChannelEntry.Read(lHint, pHint)) {
        makeDerivedEntry(derived->value);
    } else if (auto* toShow = reviewhint::kDerivedChannelToShow.Read(lHint, pHint)) {
        makeDerivedEntry(toShow->value);
    } else if (auto* renamed = reviewhint::kDerivedChannelRenamed.Read(lHint, pHint)) {
        if (renamed->value != nullptr)
            followRenamedChannel(*renamed->value);
    } else if (auto* inRow = reviewhint::kResultInRow.Read(lHint, pHint)) {
        showResultInRow(inRow->value);
    } else if (auto* component = reviewhint::kComponentSelected.Read(lHint, pHint)) {
        review()->SelectCalCurveByName(component->value);
    } else if (auto* leaving = reviewhint::kEntryLeaving.Read(lHint, pHint)) {
        dropGraphics(leaving->value);
    } else if (auto* changed = reviewhint::kEntryChanged.Read(lHint, pHint)) {
        review()->ShowEntryPeaks(changed->value);
        Redraw();
    } else if (auto* current = reviewhint::kCurrentEntry.Read(lHint, pHint)) {
        // The hint carries the entry being left; the new one is read from the document.
        chooseMethodFor(current->value);
        plotEntries();
    } else if (auto* method = reviewhint::kMethodChanged.Read(lHint, pHint)) {
        review()->MarkEntriesOfMethod(method->value, false);
    } else if (auto* redraw = reviewhint::kQueryRedrawUnlessZoomed.Read(lHint, pHint)) {
        // The answer goes back in the hint itself: a zoomed plot writes 0, otherwise the sender's
        // value stands.
        if (GetPlot()->IsZoomed())
            redraw->value = 0;
    } else if (lHint == reviewhint::kSampleSetsStored.code) {
        review()->ClearResultsExceptIntegration();
    } else if (lHint == reviewhint::kDefinitionsRead) {
        useReviewDrawDef();
    } else {
        CView::OnUpdate(pSender, lHint, pHint);
    }
    // The review window's bars learn of the document's changes here: the extraction bar lists what suits
    // the current data, the integration bar shows the current parameters and checks its fields.
    auto* frame = dynamic_cast<ExtractFrame*>(GetParentFrame());
    if (frame == nullptr)
        return;
    auto* changed = reviewhint::kEntryChanged.Read(lHint, pHint);
    auto* current = reviewhint::kCurrentEntry.Read(lHint, pHint);
    if (changed != nullptr || current != nullptr)
        frame->GetExtractionBar().OnUpdateFromDocument(changed != nullptr ? changed->value : current->value);
    frame->GetIntegrationBar().OnUpdateFromDocument(lHint, pHint);
}
