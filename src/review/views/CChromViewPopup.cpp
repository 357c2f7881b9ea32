// The chromatogram's popup menu: over the current chromatogram the processing method's integration events
// are added at the clicked time, changed or deleted where the mouse points, a spectrum of 3D data is
// extracted at the clicked time, and over the selected peak the peak is deleted or named. Every command
// asks the open method fields to be taken first and leaves the method marked changed.
#include "CChromView.h"
#include "ExtractFrame.h"
#include "GrEvent.h"
#include "IntegrationEventDlg.h"

#include <dialogs/LcIntFormView.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/chromedit_ids.h>
#include <resources/contour_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/MDC.h>

namespace {

// Each item goes in at position 0 and pushes the earlier ones down, so a group is built from its
// last line to its first, starting with the separator below it.
void insertTop(CMenu& menu, UINT id, const CString& text, UINT flags = 0)
{
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | flags, id, text);
}

void separatorTop(CMenu& menu)
{
    menu.InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
}

} // namespace

bool CChromView::eventsEditable() const
{
    ReviewDoc* doc = review();
    ProcMethParams decoded;
    return doc != nullptr && m_showEvents && !PMModFlags::LockedAndHasPriv() &&
           doc->GetCurrentIntParam(decoded) != nullptr;
}

// Returns -1 when events may not be edited, the point is outside the plot area or no mark is hit.
// eventsEditable fails without a document, which is why doc needs no test of its own.
int CChromView::eventAt(CPoint point)
{
    ReviewDoc* doc = review();
    ProcMethParams decoded;
    const IntParam* params = eventsEditable() ? doc->GetCurrentIntParam(decoded) : nullptr;
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    if (params == nullptr || !mdc.GetPlotArea().PtInRect(point))
        return -1;
    GrEvent events;
    events.SetEvents(&params->events);
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    return events.Picked(mdc, GetDrawDef(), region) ? events.pickedEvent : -1;
}

// Builds the menu from what lies under the mouse and returns the command left for the caller to
// run, or -1 when there is none, whether because no menu was shown or because runPopup has already
// handled the choice.
int CChromView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    ReviewDoc* doc = review();
    RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    if (entry == nullptr || doc->m_bBusy != 0)
        return -1;
    if (entry->m_pChromDB != nullptr) {
        // Committing an open table edit can shift the current chromatogram. The clicked point
        // would then stand for another time than the user saw, so the menu is given up.
        const double offset = currentOffset();
        if (!doc->ViewsAgree(reviewhint::kCommitTableEdits) || offset != currentOffset())
            return -1;
    }
    CPoint point = screenPoint;
    ScreenToClient(&point);
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    const bool inPlot = mdc.GetPlotArea().PtInRect(point);
    const double time = mdc.LogicalToWorldX(point.x);
    // Kept in a member because runPopup needs the event after the menu closes, when the mouse has
    // moved away from it.
    m_hoverEvent = eventAt(point);

    GrChrom* graphic = graphicOf(*entry);
    bool curvePicked = false, peakPicked = false;
    if (graphic != nullptr && inPlot) {
        // Picked leaves its findings in the graphic's own flags, so they are read only right after
        // this call; outside the plot both locals stay false.
        PickRegion region = Grob::CalcPickRegion(mdc, point);
        graphic->Picked(mdc, GetDrawDef(), region);
        curvePicked = graphic->pickedCurve || graphic->pickedPeak;
        peakPicked = graphic->pickedPeak;
    }
    const bool data3D = doc->CurrentData3D() != nullptr;

    bool inserted = false;
    if (entry->m_pChromDB != nullptr && eventsEditable()) {
        // Without an event under the mouse, Modify and Delete stay in the menu but grayed, while
        // Add needs only a time.
        const UINT hover = m_hoverEvent < 0 ? MF_GRAYED : 0;
        // Inserted in reverse, the group reads Add, Modify, Delete, separator, followed by the
        // items the menu came with.
        separatorTop(menu);
        insertTop(menu, ID_CHROM_DELETE_EVENT, Resources::string(IDS_CHROM_DELETE_EVENT), hover);
        insertTop(menu, ID_CHROM_MODIFY_EVENT, Resources::string(IDS_CHROM_MODIFY_EVENT), hover);
        insertTop(menu, ID_CHROM_ADD_EVENT, Resources::string(IDS_CHROM_ADD_EVENT));
        inserted = true;
    }
    if (curvePicked && data3D) {
        // The event items have already brought a separator; a second one is needed only when they
        // are absent.
        if (!inserted)
            separatorTop(menu);
        insertTop(menu, ID_CONTOUR_EXTRACT_SPECTRUM, Resources::format(IDS_CONTOUR_EXTRACT_SPECTRUM, time));
        inserted = true;
    }
    const bool peakMenu = peakPicked && entry->m_pResult != nullptr && entry->m_nSelPeak >= 0 &&
                          entry->m_nSelPeak < int(entry->m_pResult->peaks.size());
    if (peakMenu) {
        // The peak's own commands come first, the items built so far after them.
        CMenu peak;
        // Owns the submenu that items points to, so it has to live until the copying is done.
        CMenu resource;
        peak.CreatePopupMenu();
        if (const CMenu* items = resource.LoadMenu(IDR_CHROM_PEAK_POPUP) ? resource.GetSubMenu(0) : nullptr)
            for (UINT i = 0; i < items->GetMenuItemCount(); ++i)
                peak.AppendMenu(MF_STRING, items->GetMenuItemID(int(i)),
                                items->GetMenuString(i, MF_BYPOSITION));
        const bool gpc =
            doc->m_pProcMeth != nullptr && doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC));
        if (!gpc && !PMModFlags::LockedAndHasPriv())
            peak.AppendMenu(MF_STRING, ID_CHROM_NAME_PEAK, Resources::string(IDS_CHROM_NAME_PEAK));
        peak.AppendMenu(MF_SEPARATOR);
        // The items are copied one by one into the new menu. An id of 0 marks a separator, and the
        // grayed state is carried over so that Modify and Delete stay disabled when no event was
        // hit.
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(int(i));
            if (id == 0)
                peak.AppendMenu(MF_SEPARATOR);
            else
                peak.AppendMenu(MF_STRING | (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED), id,
                                menu.GetMenuString(i, MF_BYPOSITION));
        }
        inserted = true;
        return runPopup(screenPoint, peak, time);
    }
    if (!inserted)
        return -1;
    return runPopup(screenPoint, menu, time);
}

// Commands that depend on the clicked time or the hovered event run here, since a plain command
// message carries neither. They return -1 so that the caller does not run them a second time.
int CChromView::runPopup(CPoint screenPoint, CMenu& menu, double time)
{
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    switch (chosen) {
    case ID_CHROM_ADD_EVENT:
        addEvent(time);
        return -1;
    case ID_CHROM_MODIFY_EVENT:
        modifyEvent(m_hoverEvent);
        return -1;
    case ID_CHROM_DELETE_EVENT:
        deleteEvent(m_hoverEvent);
        return -1;
    case ID_CONTOUR_EXTRACT_SPECTRUM:
        // The clicked time includes the display offset, the data does not: a click at 5.2 with an
        // offset of 0.2 extracts the spectrum at 5.0.
        if (auto* frame = dynamic_cast<ExtractFrame*>(GetParentFrame()))
            frame->ExtractSpectrumAt(time - currentOffset());
        return -1;
    case ID_CHROM_PEAK_RESULTS:
        // Posted, not sent, so the results window opens only after the popup handling has
        // returned.
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_RESULTS_WINDOW, 0);
        return -1;
    default:
        return chosen; // the peak's own commands and the plot's run through the message map
    }
}

// The views are asked to settle their open method fields before the method is decoded, so the
// order matters: decoding first would miss what they commit. The caller must keep decoded alive
// while it uses the pointer, and its edits reach the method only through eventsChanged.
IntParam* CChromView::eventParams(ProcMethParams& decoded)
{
    ReviewDoc* doc = review();
    if (doc == nullptr || doc->m_bBusy != 0 || !doc->ViewsAgree(reviewhint::kValidateMethodFields))
        return nullptr;
    return doc->GetCurrentIntParam(decoded);
}

void CChromView::addEvent(double time)
{
    CWaitCursor wait;
    ProcMethParams decoded;
    IntParam* params = eventParams(decoded);
    if (params == nullptr || review()->m_pCurrentEntry == nullptr)
        return;
    // The plot can extend left of zero, but a new event is not offered a negative time: a click at
    // -0.3 proposes 0.0.
    AddIntegrationEventDlg dialog(this, *params, time < 0.0 ? 0.0 : time, m_showEvents);
    if (dialog.DoModal() != IDOK)
        return;
    // The -1 stands where modifyEvent passes the index of an existing event; a new one has none.
    dialog.edit.ApplyTo(params->events, -1);
    eventsChanged(decoded, dialog.showEvents);
}

void CChromView::modifyEvent(int index)
{
    CWaitCursor wait;
    ProcMethParams decoded;
    IntParam* params = eventParams(decoded);
    // The hover index may point past the method's events, at a mark that is no event of the method.
    if (params == nullptr || index < 0 || index >= int(params->events.size()))
        return;
    ModIntegrationEventDlg dialog(this, *params, index, m_showEvents);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.edit.ApplyTo(params->events, index);
    eventsChanged(decoded, dialog.showEvents);
}

void CChromView::deleteEvent(int index)
{
    CWaitCursor wait;
    ProcMethParams decoded;
    IntParam* params = eventParams(decoded);
    if (params == nullptr || index < 0 || index >= int(params->events.size()))
        return;
    params->events.erase(params->events.begin() + index);
    SortEventsByTime(params->events);
    eventsChanged(decoded, m_showEvents);
}

// Last step of adding, changing, deleting or dragging an event. Callers come here only with a
// decoded method in hand, so the document and its method exist.
void CChromView::eventsChanged(ProcMethParams& decoded, bool showEvents)
{
    ReviewDoc* doc = review();
    if (showEvents != m_showEvents)
        toggleOverlay(&CChromView::m_showEvents);
    // The edit lives only in the decoded copy until this line; it must come before the updates, or
    // the views would read the old events.
    decoded.Encode(*doc->m_pProcMeth);
    if (doc->m_pModFlags != nullptr)
        doc->m_pModFlags->SetModified(2);
    doc->UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, doc->m_pModFlags);
    doc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, doc->m_pModFlags);
    // This view is left out as the sender and repaints itself at the end.
    doc->UpdateAllViews(this, reviewhint::kIntegrationEvents);
    doc->ViewsAgree(reviewhint::kValidateMethodFields);
    Redraw();
}
