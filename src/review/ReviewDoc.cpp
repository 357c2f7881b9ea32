/*
 * Sets up the review document's state at log-on, decides which commands get through while a long
 * one runs, and gives the review's windows shared ways to find, order and question the views. The
 * constructor leaves only markers for unset values; OnLogOn creates the method set, the spare
 * results and the table definitions and then tells the application. While m_bBusy is set, OnCmdMsg
 * stands between the menus and the handlers. Questions to the views travel as update hints whose
 * payload brings the answer back.
 */
#include "ReviewDoc.h"

#include "ReviewHints.h"

#include <algorithm>
#include <dialogs/PMTableDefs.h>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageQueue.h>
#include <iterator>
#include <model/data/Method.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/Result.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/calibsaveas_ids.h>
#include <resources/common_ids.h>
#include <resources/gpc_ids.h>
#include <resources/integrate_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/resultsave_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewcal_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/reviewhandoff_ids.h>
#include <resources/reviewlayout_ids.h>
#include <resources/reviewrun_ids.h>
#include <resources/reviewsave_ids.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

IMPLEMENT_DYNCREATE(ReviewDoc, MDocument)

BEGIN_MESSAGE_MAP(ReviewDoc, MDocument)
ON_COMMAND(ID_CLEAR_REVIEW, &ReviewDoc::OnClearReview)
ON_COMMAND(ID_REVIEW_UNDO, &ReviewDoc::OnUndo)
ON_UPDATE_COMMAND_UI(ID_REVIEW_UNDO, &ReviewDoc::OnUpdateUndo)
ON_COMMAND(ID_REVIEW_REDO, &ReviewDoc::OnRedo)
ON_UPDATE_COMMAND_UI(ID_REVIEW_REDO, &ReviewDoc::OnUpdateRedo)
ON_COMMAND(ID_METHOD_SET_OPTIONS, &ReviewDoc::OnMethSetOptions)
ON_COMMAND(ID_PREVIOUS_2D_CHROMATOGRAM, &ReviewDoc::OnPrevious2DChrom)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_2D_CHROMATOGRAM, &ReviewDoc::OnUpdatePrevious2DChrom)
ON_COMMAND(ID_NEXT_2D_CHROMATOGRAM, &ReviewDoc::OnNext2DChrom)
ON_UPDATE_COMMAND_UI(ID_NEXT_2D_CHROMATOGRAM, &ReviewDoc::OnUpdateNext2DChrom)
ON_COMMAND(ID_PREVIOUS_PEAK, &ReviewDoc::OnPreviousPeak)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_PEAK, &ReviewDoc::OnUpdatePreviousPeak)
ON_COMMAND(ID_NEXT_PEAK, &ReviewDoc::OnNextPeak)
ON_UPDATE_COMMAND_UI(ID_NEXT_PEAK, &ReviewDoc::OnUpdateNextPeak)
ON_COMMAND(ID_PREVIOUS_ENTRY, &ReviewDoc::OnPreviousEntry)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_ENTRY, &ReviewDoc::OnUpdatePreviousEntry)
ON_COMMAND(ID_NEXT_ENTRY, &ReviewDoc::OnNextEntry)
ON_UPDATE_COMMAND_UI(ID_NEXT_ENTRY, &ReviewDoc::OnUpdateNextEntry)
ON_COMMAND(ID_PREVIOUS_3D_CHROMATOGRAM, &ReviewDoc::OnPrevious3DChrom)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_3D_CHROMATOGRAM, &ReviewDoc::OnUpdatePrevious3DChrom)
ON_COMMAND(ID_NEXT_3D_CHROMATOGRAM, &ReviewDoc::OnNext3DChrom)
ON_UPDATE_COMMAND_UI(ID_NEXT_3D_CHROMATOGRAM, &ReviewDoc::OnUpdateNext3DChrom)
ON_COMMAND(ID_NEXT_INJECTION, &ReviewDoc::OnNextInjection)
ON_UPDATE_COMMAND_UI(ID_NEXT_INJECTION, &ReviewDoc::OnUpdateNextInjection)
ON_COMMAND(ID_PREVIOUS_INJECTION, &ReviewDoc::OnPreviousInjection)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_INJECTION, &ReviewDoc::OnUpdatePreviousInjection)
ON_COMMAND(ID_REVIEW_INTEGRATE, &ReviewDoc::OnIntegrate)
ON_UPDATE_COMMAND_UI(ID_REVIEW_INTEGRATE, &ReviewDoc::OnUpdateIntegrate)
ON_COMMAND(ID_APPLY_PROC_METHOD, &ReviewDoc::OnApplyProcMethod)
ON_UPDATE_COMMAND_UI(ID_APPLY_PROC_METHOD, &ReviewDoc::OnUpdateApplyProcMethod)
ON_COMMAND(ID_REFRESH_NAVIGATOR, &ReviewDoc::OnRefreshNavigator)
ON_UPDATE_COMMAND_UI(ID_REFRESH_NAVIGATOR, &ReviewDoc::OnUpdateRefreshNavigator)
ON_COMMAND(ID_OPEN_PROC_METHOD, &ReviewDoc::OnOpenProcMethod)
ON_COMMAND(ID_REVERT_PROC_METHOD, &ReviewDoc::RevertProcMethod)
ON_UPDATE_COMMAND_UI(ID_REVERT_PROC_METHOD, &ReviewDoc::OnUpdateRevertProcMethod)
ON_COMMAND(ID_ADD_PATTERN_REGIONS, &ReviewDoc::AddPatternRegionsFromSweep)
ON_UPDATE_COMMAND_UI(ID_ADD_PATTERN_REGIONS, &ReviewDoc::OnUpdateAddPatternRegions)
ON_COMMAND(ID_REVIEW_NEW_METHOD_SET, &ReviewDoc::NewMethodSet)
ON_COMMAND(ID_OPEN_METHOD_SET, &ReviewDoc::OpenMethodSet)
ON_COMMAND(ID_REVERT_METHOD_SET, &ReviewDoc::RevertMethodSet)
ON_UPDATE_COMMAND_UI(ID_REVERT_METHOD_SET, &ReviewDoc::OnUpdateRevertMethodSet)
ON_COMMAND(ID_PROCESS_INJECTION, &ReviewDoc::OnProcess)
ON_UPDATE_COMMAND_UI(ID_PROCESS_INJECTION, &ReviewDoc::OnUpdateProcess)
ON_COMMAND(ID_REFRESH_CHROMATOGRAMS, &ReviewDoc::OnRefreshAcquiredData)
ON_UPDATE_COMMAND_UI(ID_REFRESH_CHROMATOGRAMS, &ReviewDoc::OnUpdateRefreshAcquiredData)
ON_COMMAND(ID_STORE_REVIEW_PREFS_NOW, &ReviewDoc::OnSavePreferences)
ON_UPDATE_COMMAND_UI(ID_STORE_REVIEW_PREFS_NOW, &ReviewDoc::OnUpdateSavePreferences)
ON_COMMAND(ID_RESET_REVIEW_PREFS, &ReviewDoc::OnResetPreferences)
ON_UPDATE_COMMAND_UI(ID_RESET_REVIEW_PREFS, &ReviewDoc::OnUpdateResetPreferences)
ON_COMMAND(ID_NEW_PROC_METHOD, &ReviewDoc::OnNewProcMethod)
ON_UPDATE_COMMAND_UI(ID_NEW_PROC_METHOD, &ReviewDoc::OnUpdateNewProcMethod)
ON_COMMAND(ID_SAVE_RESULTS, &ReviewDoc::OnSaveResults)
ON_UPDATE_COMMAND_UI(ID_SAVE_RESULTS, &ReviewDoc::OnUpdateSaveResults)
ON_COMMAND(ID_NAME_DISTRIBUTION, &ReviewDoc::OnNameDistribution)
ON_UPDATE_COMMAND_UI(ID_NAME_DISTRIBUTION, &ReviewDoc::OnUpdateNameDistribution)
ON_COMMAND(ID_SAVE_ALL_RESULTS, &ReviewDoc::OnSaveAllResults)
ON_UPDATE_COMMAND_UI(ID_SAVE_ALL_RESULTS, &ReviewDoc::OnUpdateSaveAllResults)
ON_COMMAND(ID_SAVE_CALIBRATION, &ReviewDoc::OnSaveCalibration)
ON_UPDATE_COMMAND_UI(ID_SAVE_CALIBRATION, &ReviewDoc::OnUpdateSaveCalibration)
ON_COMMAND(ID_SAVE_CALIBRATION_AS, &ReviewDoc::OnSaveCalibrationAs)
ON_UPDATE_COMMAND_UI(ID_SAVE_CALIBRATION_AS, &ReviewDoc::OnUpdateSaveCalibrationAs)
ON_COMMAND(ID_STORE_DERIVED_CHANNEL, &ReviewDoc::OnStoreDerivedChannel)
ON_UPDATE_COMMAND_UI(ID_STORE_DERIVED_CHANNEL, &ReviewDoc::OnUpdateStoreDerivedChannel)
ON_COMMAND(ID_SAVE_PROC_METHOD, &ReviewDoc::OnSaveProcMethod)
ON_UPDATE_COMMAND_UI(ID_SAVE_PROC_METHOD, &ReviewDoc::OnUpdateSaveProcMethod)
ON_COMMAND(ID_SAVE_PROC_METHOD_AS, &ReviewDoc::OnSaveProcMethodAs)
ON_UPDATE_COMMAND_UI(ID_SAVE_PROC_METHOD_AS, &ReviewDoc::OnUpdateSaveProcMethodAs)
ON_COMMAND(ID_SAVE_METHOD_SET, &ReviewDoc::OnSaveMethodSet)
ON_UPDATE_COMMAND_UI(ID_SAVE_METHOD_SET, &ReviewDoc::OnUpdateSaveMethodSet)
ON_COMMAND(ID_SAVE_METHOD_SET_AS, &ReviewDoc::OnSaveMethodSetAs)
ON_UPDATE_COMMAND_UI(ID_SAVE_METHOD_SET_AS, &ReviewDoc::OnUpdateSaveMethodSetAs)
ON_COMMAND(ID_CALIBRATE, &ReviewDoc::OnCalibrate)
ON_UPDATE_COMMAND_UI(ID_CALIBRATE, &ReviewDoc::OnUpdateCalibrate)
ON_COMMAND(ID_QUANTITATE, &ReviewDoc::OnQuantitate)
ON_UPDATE_COMMAND_UI(ID_QUANTITATE, &ReviewDoc::OnUpdateQuantitate)
ON_COMMAND(ID_QUANTITATE_STANDARD, &ReviewDoc::OnQuantitateStandard)
ON_UPDATE_COMMAND_UI(ID_QUANTITATE_STANDARD, &ReviewDoc::OnUpdateQuantitateStandard)
ON_COMMAND(ID_RECALCULATE_CURVE, &ReviewDoc::OnRecalculateCurve)
ON_UPDATE_COMMAND_UI(ID_RECALCULATE_CURVE, &ReviewDoc::OnUpdateRecalculateCurve)
ON_COMMAND(ID_CLEAR_CALIBRATION, &ReviewDoc::OnClearCalibration)
ON_UPDATE_COMMAND_UI(ID_CLEAR_CALIBRATION, &ReviewDoc::OnUpdateClearCalibration)
ON_COMMAND(ID_REVERT_CALIBRATION, &ReviewDoc::OnRevertCalibration)
ON_UPDATE_COMMAND_UI(ID_REVERT_CALIBRATION, &ReviewDoc::OnUpdateRevertCalibration)
ON_COMMAND(ID_PROC_METHOD_WIZARD, &ReviewDoc::OnProcMethWizard)
ON_UPDATE_COMMAND_UI(ID_PROC_METHOD_WIZARD, &ReviewDoc::OnUpdateProcMethWizard)
ON_COMMAND(ID_EDIT_MANUAL_COEFFICIENTS, &ReviewDoc::OnEditManualCoefficients)
ON_UPDATE_COMMAND_UI(ID_EDIT_MANUAL_COEFFICIENTS, &ReviewDoc::OnUpdateEditManualCoefficients)
ON_COMMAND(ID_SELECT_CALIBRATION, &ReviewDoc::OnSelectCalibration)
ON_UPDATE_COMMAND_UI(ID_SELECT_CALIBRATION, &ReviewDoc::OnUpdateSelectCalibration)
ON_COMMAND(ID_FILL_COMPONENTS_FROM_PEAKS, &ReviewDoc::OnFillComponentsFromPeaks)
ON_UPDATE_COMMAND_UI(ID_FILL_COMPONENTS_FROM_PEAKS, &ReviewDoc::OnUpdateFillComponentsFromPeaks)
ON_COMMAND(ID_COMPONENT_TABLE_ACTION, &ReviewDoc::OnComponentTableCommand)
ON_UPDATE_COMMAND_UI(ID_COMPONENT_TABLE_ACTION, &ReviewDoc::OnUpdateComponentTableCommand)
ON_COMMAND(ID_COMPONENT_TABLE_ACTION2, &ReviewDoc::OnComponentTableCommand2)
ON_UPDATE_COMMAND_UI(ID_COMPONENT_TABLE_ACTION2, &ReviewDoc::OnUpdateComponentTableCommand2)
ON_COMMAND(ID_TAKE_GPC_PEAK_TIME, &ReviewDoc::OnTakeGpcPeakTime)
ON_UPDATE_COMMAND_UI(ID_TAKE_GPC_PEAK_TIME, &ReviewDoc::OnUpdateTakeGpcPeakTime)
ON_COMMAND(ID_NEXT_COMPONENT, &ReviewDoc::OnNextComponent)
ON_UPDATE_COMMAND_UI(ID_NEXT_COMPONENT, &ReviewDoc::OnUpdateNextComponent)
ON_COMMAND(ID_PREVIOUS_COMPONENT, &ReviewDoc::OnPreviousComponent)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_COMPONENT, &ReviewDoc::OnUpdatePreviousComponent)
ON_COMMAND(ID_MANUAL_INTEGRATION_OPTION, &ReviewDoc::OnToggleManualIntegrationOption)
ON_UPDATE_COMMAND_UI(ID_MANUAL_INTEGRATION_OPTION, &ReviewDoc::OnUpdateToggleManualIntegrationOption)
ON_COMMAND(ID_TRACK_MARKER, &ReviewDoc::OnToggleMarkerTracking)
ON_UPDATE_COMMAND_UI(ID_TRACK_MARKER, &ReviewDoc::OnUpdateToggleMarkerTracking)
ON_COMMAND(ID_PROCESS_GPC, &ReviewDoc::OnProcessGpc)
ON_UPDATE_COMMAND_UI(ID_PROCESS_GPC, &ReviewDoc::OnUpdateProcessGpc)
ON_COMMAND(ID_PROCESS_GPCV, &ReviewDoc::OnProcessGpcViscometry)
ON_UPDATE_COMMAND_UI(ID_PROCESS_GPCV, &ReviewDoc::OnUpdateProcessGpcViscometry)
ON_COMMAND(ID_PROCESS_GPC_LS, &ReviewDoc::OnProcessGpcLightScattering)
ON_UPDATE_COMMAND_UI(ID_PROCESS_GPC_LS, &ReviewDoc::OnUpdateProcessGpcLightScattering)
ON_COMMAND(ID_PROCESS_GPCV_LS, &ReviewDoc::OnProcessGpcViscometryLightScattering)
ON_UPDATE_COMMAND_UI(ID_PROCESS_GPCV_LS, &ReviewDoc::OnUpdateProcessGpcViscometryLightScattering)
ON_COMMAND(ID_PROCESS_LS, &ReviewDoc::OnProcessLightScattering)
ON_UPDATE_COMMAND_UI(ID_PROCESS_LS, &ReviewDoc::OnUpdateProcessLightScattering)
ON_COMMAND(ID_LS_CALIBRATION_WIZARD, &ReviewDoc::OnLSCalibrationWizard)
ON_UPDATE_COMMAND_UI(ID_LS_CALIBRATION_WIZARD, &ReviewDoc::OnUpdateLSCalibrationWizard)
ON_COMMAND(ID_REPORT_STORED_RESULTS, &ReviewDoc::OnReportStoredResults)
ON_UPDATE_COMMAND_UI(ID_REPORT_STORED_RESULTS, &ReviewDoc::OnUpdateReportStoredResults)
ON_COMMAND(ID_SAVE_ALL_AND_REPORT, &ReviewDoc::OnSaveAllAndReport)
ON_UPDATE_COMMAND_UI(ID_SAVE_ALL_AND_REPORT, &ReviewDoc::OnUpdateSaveAllAndReport)
ON_COMMAND(ID_REVIEW_SAMPLE_SET_WINDOW, &ReviewDoc::OnOpenSampleSetTable)
ON_UPDATE_COMMAND_UI(ID_REVIEW_SAMPLE_SET_WINDOW, &ReviewDoc::OnUpdateOpenSampleSetTable)
ON_COMMAND(ID_SET_REFERENCE_CHROMATOGRAM, &ReviewDoc::SetReferenceChromatogram)
ON_UPDATE_COMMAND_UI(ID_SET_REFERENCE_CHROMATOGRAM, &ReviewDoc::OnUpdateSetReferenceChromatogram)
ON_COMMAND(ID_EDIT_ACQUISITION_METHOD, &ReviewDoc::EditInstrumentMethod)
ON_UPDATE_COMMAND_UI(ID_EDIT_ACQUISITION_METHOD, &ReviewDoc::OnUpdateEditInstrumentMethod)
ON_COMMAND(ID_SHOW_RESULT_AUDIT, &ReviewDoc::ShowResultAudit)
ON_UPDATE_COMMAND_UI(ID_SHOW_RESULT_AUDIT, &ReviewDoc::OnUpdateShowResultAudit)
ON_COMMAND(ID_EDIT_FIND, &ReviewDoc::FindInResultAudit)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &ReviewDoc::OnUpdateFindInResultAudit)
END_MESSAGE_MAP()

namespace {

// The smallest int, which no list position can equal, so 0 stays usable as a real position.
constexpr int kNoPosition = int(0x80000000);
// Marks a zoom value that has not been set; 0 would not do, being an ordinary coordinate.
constexpr double kUnsetZoom = -50000.0;
constexpr int kSpareResultType3 = 1;
constexpr int kSpareResultType4 = 4;

// Commands that work while the document is busy: reading acquired data, the options a long command may
// consult, the audit viewer and its find.
constexpr UINT kCommandsWhileBusy[] = {22568, 22711, 22712, 22743, 22943, 23284, 57636};
// Update handlers that leave their items as they are while busy (the navigator's next injection and
// its refill), and those that never look at the flag.
constexpr UINT kItemsLeftWhileBusy[] = {22659, 23279};
// Both ids also stand in kCommandsWhileBusy, so their commands run too. The other five commands
// listed there still run when sent, but their menu items are greyed while busy.
constexpr UINT kItemsIgnoringBusy[] = {23284, 57636};

// The array's length is deduced, so an id can be added to a list without keeping a count in step.
template <std::size_t N> bool listed(UINT id, const UINT (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace

ReviewDoc::ReviewDoc() : m_nReselectPos(kNoPosition), m_lastItemText("zz")
{
    // Every slot starts out as unset, so a value that was stored can be told from one that never
    // was.
    m_zoom.fill(kUnsetZoom);
    m_methSetName = Resources::string(IDS_TEMPLATE_METHOD_SET);
    // The spare entry's result belongs to a member of the document, not to the entry; the flag
    // keeps code that drops an entry's result, such as the undo stack's, from deleting it.
    m_spareEntry.m_bResultBorrowed = 1;
}

ReviewDoc::~ReviewDoc()
{
    ReleaseLibrarySpectra();
    // The smart pointer member frees this result, so the entry lets go of it before the members
    // are destroyed.
    m_spareEntry.m_pResult = nullptr;
}

// Returns the addresses of the pointers, not the tables, so that OnLogOn can fill all of them in
// one loop. A new table member must be added here and the count raised with it: too small a count
// does not compile, while too large a one leaves a null address that the loop would write through.
std::array<std::unique_ptr<DefTable>*, 43> ReviewDoc::tableDefs()
{
    return {&m_pChan2DTableDefs,           &m_pChan3DTableDefs,           &m_pPeakPdaTableDefs,
            &m_pPeakMsTableDefs,           &m_pPeakLcTableDefs,           &m_pPeakCeTableDefs,
            &m_pPeakGpcTableDefs,          &m_pPeakGpcvTableDefs,         &m_pPeakSubTableDefs,
            &m_pPeakLcSubTableDefs,        &m_pPeakLcLsTableDefs,         &m_pPeakPdaLsTableDefs,
            &m_pFractionTableDefs,         &m_pFullResultTableDefs,       &m_pFullSubResultTableDefs,
            &m_pPurityTableDefs,           &m_pMatchMsTableDefs,          &m_pMatchPdaTableDefs,
            &m_pSrMatchPdaTableDefs,       &m_pSrMatchMsTableDefs,        &m_pSrMsPointTableDefs,
            &m_pSrPdaPointTableDefs,       &m_pSrPdaSpectraTableDefs,     &m_pSrMsSpectraTableDefs,
            &m_pResultLcCurveTableDefs,    &m_pResultGpcCurveTableDefs,   &m_pResultGpcDistTableDefs,
            &m_pResultGpcvPeakTableDefs,   &m_pResultGpcvResultTableDefs, &m_pPeakGpcLsTableDefs,
            &m_pPeakGpcvLsTableDefs,       &m_pResultGpcvDistTableDefs,   &m_pResultGpcLsDistTableDefs,
            &m_pResultGpcvLsDistTableDefs, &m_pResultLcLsDistTableDefs,   &m_pCalLcIndPtTableDefs,
            &m_pCalGpcIndPtTableDefs,      &m_pCalLcAvgPtTableDefs,       &m_pCalLcPtInfTableDefs,
            &m_pCalGpcPtInfTableDefs,      &m_pCalSelCalibTableDefs,      &m_pPatMatchOBTableDefs,
            &m_pPatMatchIntervalTableDefs};
}

void ReviewDoc::OnLogOn()
{
    MDocument::OnLogOn();
    CWaitCursor wait;
    ShellApp* app = ShellApp::Get();
    // The application object can be absent; the document is then still set up in full, but no
    // menus are pruned and nobody is notified.
    if (app != nullptr)
        app->PruneMenusForOptions();
    makeLayouts();
    // Each log-on starts with a new, untitled method set marked as fresh. The name comes from the
    // same resource string that IsUntitledMethodName compares with, so this set is recognised as
    // untitled.
    m_pMethSet = std::make_unique<MethSet>();
    m_pMethSet->SetName(Resources::string(AFX_IDS_UNTITLED));
    m_bMethSetFresh = 1;
    LoadMethSetOptions();
    m_pCurrentEntry = nullptr;
    m_pSpareResult3D3 = Result::Make(kSpareResultType3);
    m_pSpareResult3D4 = Result::Make(kSpareResultType4);
    // The spare entry borrows the first of the two spare results; the second is only created here.
    m_spareEntry.m_pResult = m_pSpareResult3D3.get();
    // Offset 0 and scale 1 leave a pattern where it is and as large as it is.
    m_patternOffset = 0.0;
    m_patternScale = 1.0;
    // Assigning frees the table of an earlier log-on, so a plain pointer to one must not be kept
    // across this loop.
    for (std::unique_ptr<DefTable>* def : tableDefs())
        *def = std::make_unique<DefTable>();
    LoadReviewPlotDefs();
    if (app != nullptr) {
        // The notices come last because SendMessage runs the frame's handler before it returns.
        // The handler gets this document as its parameter and may use anything created above.
        app->NoteReviewLoggedOn();
        if (CFrameWnd* review = app->ReviewFrame(); review != nullptr && review->GetSafeHwnd() != nullptr)
            review->SendMessage(WM_REVIEW_LOGGED_ON, 0, reinterpret_cast<LPARAM>(this));
    }
}

BOOL ReviewDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // The class is looked up by name at run time. If no such class is registered, or the frame is
    // of another kind, the base class decides; frames derived from the named class are refused as
    // well.
    const CRuntimeClass* reviewFrame = CRuntimeClass::FromName("ExtractFrame");
    if (pFrame != nullptr && reviewFrame != nullptr && pFrame->IsKindOf(reviewFrame))
        return FALSE;
    return MDocument::CanCloseFrame(pFrame);
}

BOOL ReviewDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The busy rules concern only real commands and menu updates. A call with pHandlerInfo merely
    // asks who would handle the id and runs nothing, so it passes, as do other notification codes.
    if (m_bBusy == 0 || pHandlerInfo != nullptr || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI))
        return MDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Handling messages during a long command can reset the pointer; an argument of 0 brings the
    // wait cursor back without changing its count.
    CWinApp::DoWaitCursorStatic(0);
    AFX_CMDHANDLERINFO info{};
    // With a handler record passed in, the base class only searches the message map and doesn't
    // call the handler. CN_COMMAND is asked for even when an update came in, so one test settles
    // whether the id is the document's own. The qualified call also keeps this override from
    // calling itself.
    if (!CCmdTarget::OnCmdMsg(nID, CN_COMMAND, nullptr, &info)) // not one of the document's commands
        return MDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_COMMAND) {
        if (listed(nID, kCommandsWhileBusy))
            return MDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // TRUE reports the command as handled, which also ends the search for another handler
        // further along the route.
        return TRUE; // the command does nothing while a long command runs
    }
    if (listed(nID, kItemsIgnoringBusy))
        return MDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // For an update, pExtra is the menu item. While busy, 22659 keeps the look it had, 57636 has
    // already gone to its own handler above, and an id in none of the lists is greyed.
    if (!listed(nID, kItemsLeftWhileBusy))
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    // The item's regular update handler is skipped; it could enable the item again.
    return TRUE;
}

CView* ReviewDoc::FindViewOfClass(const CRuntimeClass* viewClass) const
{
    const CRuntimeClass* second = CRuntimeClass::FromName("CChromView2");
    // A CChromView2 may count as a CChromView too, so a search for the first kind has to pass over
    // the second. A search for CChromView2 itself has another class name and is not affected.
    const bool skipSecond =
        second != nullptr && viewClass != nullptr && CString(viewClass->m_lpszClassName) == "CChromView";
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // This also moves pos on, so the continue statements below cannot loop on the same view.
        CView* view = GetNextView(pos);
        if (!view->IsKindOf(viewClass))
            continue;
        if (skipSecond && view->IsKindOf(second))
            continue;
        return view;
    }
    return nullptr;
}

POSITION ReviewDoc::PutPrimaryViewsFirst()
{
    // A copy is needed because the document's own list is taken apart and rebuilt below. With X
    // and Y as other views, the order X, CChromView2, Y, CChromView becomes CChromView,
    // CChromView2, X, Y.
    std::vector<CView*> views;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        views.push_back(GetNextView(pos));
    std::vector<CView*> ordered;
    for (const char* name : {"CChromView", "CChromView2"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        CView* primary = cls != nullptr ? FindViewOfClass(cls) : nullptr;
        // Guards against one view answering to both names, which would register it twice.
        if (primary != nullptr && std::find(ordered.begin(), ordered.end(), primary) == ordered.end())
            ordered.push_back(primary);
    }
    // Without a primary view there is nothing to move, and the registrations are left alone.
    if (ordered.empty())
        return GetFirstViewPosition();
    // The remaining views follow in the order they had among themselves.
    for (CView* view : views)
        if (std::find(ordered.begin(), ordered.end(), view) == ordered.end())
            ordered.push_back(view);
    // Re-registering the views must not close a document that is briefly without views.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // All views are removed before the first is added back, because AddView appends at the end;
    // that way the list takes on exactly the new order.
    for (CView* view : views)
        RemoveView(view);
    for (CView* view : ordered)
        AddView(view);
    // Puts back the earlier value, not simply TRUE, since the document may have had the flag off
    // before.
    m_bAutoDelete = autoDelete;
    // Positions obtained before the call are no longer valid after the rebuild, so callers must go
    // on from this one.
    return GetFirstViewPosition();
}

void ReviewDoc::PumpMessages(int count)
{
    // The document is between two steps of a load: a call served now would see it half loaded.
    const IncomingCallGate::Hold loading;
    // Handles at most count messages. A round that finds the queue empty is used up without
    // waiting, since pumping an empty queue would block until the next message came.
    for (int i = 0; i < count; ++i) {
        if (!AfxPeekMessage())
            continue;
        // A false answer means the quit message was taken out of the queue. It is posted again so
        // that the application's main loop sees it and ends; the hold on incoming calls is
        // released on this way out too.
        if (!AfxPumpMessage()) {
            PostQuitMessage(0);
            return;
        }
    }
}

bool ReviewDoc::ViewsAgree(UpdateHint<int> query)
{
    // The answer starts as yes, so a document without views agrees. A view refuses by writing 0;
    // as all of them share this one value, a view that agrees must leave it alone or it would
    // overrule an earlier refusal.
    CHintPayload<int> answer(1);
    // The null sender means that no view is left out of the question.
    UpdateAllViews(nullptr, query, answer);
    // A view may have opened a message box to ask the user, which replaces the wait cursor of a
    // running command.
    CWinApp::DoWaitCursorStatic(0);
    return answer.value != 0;
}

bool ReviewDoc::IsUntitledMethodName(const CString& name)
{
    const CString untitled = Resources::string(AFX_IDS_UNTITLED);
    // Compares only the beginning, so a name with something added counts as well: with the string
    // "Untitled", both "Untitled" and "Untitled2" match. The test for an empty string matters
    // because an empty prefix would match every name.
    return !untitled.IsEmpty() && name.Left(untitled.GetLength()) == untitled;
}

std::vector<Method*> ReviewDoc::MethodsForEdit() const
{
    // The method set comes first when there is one, then the cached processing methods in cache
    // order. The pointers are borrowed, so the list must not be kept once the cache or the method
    // set changes; before log-on has created a method set, it holds cached methods only.
    std::vector<Method*> methods;
    if (m_pMethSet)
        methods.push_back(m_pMethSet.get());
    for (int i = 0; i < m_procMethCache.GetSize(); ++i)
        methods.push_back(m_procMethCache[i]);
    return methods;
}
