/*
 * Runs the mass-analysis window: a spectra pane stacked with a traces pane, a tool bar and two
 * dialog bars. The panes do not call each other here; the frame carries selections, markers and
 * time ranges between them. Each marker is a record in m_markers whose extractionId ties the
 * marker in the traces to its extraction in the spectra, so both sides have to change together.
 * Display switches and the view mode live in the document's DefMassAnalysis, and a change there is
 * followed by a call for the panes to apply it. Panes and document are looked up at each use and
 * may be null.
 */
#include "MassAnalysisFrame.h"

#include "MassAnalysisPlotView.h"
#include "SpectrumAnalysisPlotView.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethGPC.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/massanalysis_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

IMPLEMENT_DYNCREATE(MassAnalysisFrame, ReviewSideFrame)

BEGIN_MESSAGE_MAP(MassAnalysisFrame, ReviewSideFrame)
ON_MESSAGE(WM_MSA_LOAD_DROPPED_IDS, &MassAnalysisFrame::OnLoadDroppedIds)
ON_COMMAND(ID_MSA_TOOLBAR, &MassAnalysisFrame::OnToggleMassToolBar)
ON_UPDATE_COMMAND_UI(ID_MSA_TOOLBAR, &MassAnalysisFrame::OnUpdateMassToolBar)
ON_COMMAND(ID_MSA_EXTRACTION_BAR, &MassAnalysisFrame::OnToggleExtractionBar)
ON_COMMAND(ID_MSA_SPECTRUM_VIEW_BAR, &MassAnalysisFrame::OnToggleSpectrumViewBar)
ON_UPDATE_COMMAND_UI(ID_MSA_EXTRACTION_BAR, &MassAnalysisFrame::OnUpdateExtractionBar)
ON_UPDATE_COMMAND_UI(ID_MSA_SPECTRUM_VIEW_BAR, &MassAnalysisFrame::OnUpdateSpectrumViewBar)
ON_COMMAND(ID_MSA_PREVIOUS_SPECTRUM, &MassAnalysisFrame::OnPreviousSpectrum)
ON_COMMAND(ID_MSA_NEXT_SPECTRUM, &MassAnalysisFrame::OnNextSpectrum)
ON_UPDATE_COMMAND_UI(ID_MSA_PREVIOUS_SPECTRUM, &MassAnalysisFrame::OnUpdatePreviousSpectrum)
ON_UPDATE_COMMAND_UI(ID_MSA_NEXT_SPECTRUM, &MassAnalysisFrame::OnUpdateNextSpectrum)
ON_COMMAND(ID_MSA_PREVIOUS_GROUP, &MassAnalysisFrame::OnPreviousGroup)
ON_COMMAND(ID_MSA_NEXT_GROUP, &MassAnalysisFrame::OnNextGroup)
ON_UPDATE_COMMAND_UI(ID_MSA_PREVIOUS_GROUP, &MassAnalysisFrame::OnUpdatePreviousGroup)
ON_UPDATE_COMMAND_UI(ID_MSA_NEXT_GROUP, &MassAnalysisFrame::OnUpdateNextGroup)
ON_COMMAND(ID_MSA_SHOW_UV, &MassAnalysisFrame::OnShowUv)
ON_COMMAND(ID_MSA_SHOW_MS, &MassAnalysisFrame::OnShowMs)
ON_COMMAND(ID_MSA_SHOW_PEAK_SPECTRA, &MassAnalysisFrame::OnShowPeakSpectra)
ON_UPDATE_COMMAND_UI(ID_MSA_SHOW_UV, &MassAnalysisFrame::OnUpdateShowUv)
ON_UPDATE_COMMAND_UI(ID_MSA_SHOW_MS, &MassAnalysisFrame::OnUpdateShowMs)
ON_UPDATE_COMMAND_UI(ID_MSA_SHOW_PEAK_SPECTRA, &MassAnalysisFrame::OnUpdateShowPeakSpectra)
ON_COMMAND(ID_MSA_ADD_MARKER, &MassAnalysisFrame::OnAddMarker)
ON_UPDATE_COMMAND_UI(ID_MSA_ADD_MARKER, &MassAnalysisFrame::OnUpdateWithPlot)
ON_COMMAND(ID_MSA_REFRESH, &MassAnalysisFrame::OnRefresh)
ON_UPDATE_COMMAND_UI(ID_MSA_REFRESH, &MassAnalysisFrame::OnUpdateWithPlot)
ON_UPDATE_COMMAND_UI(IDC_MSA_TYPE, &MassAnalysisFrame::OnUpdateExtractionInput)
ON_UPDATE_COMMAND_UI(IDC_MSA_VALUE, &MassAnalysisFrame::OnUpdateExtractionInput)
ON_UPDATE_COMMAND_UI(IDC_MSA_CHANNEL, &MassAnalysisFrame::OnUpdateExtractionInput)
ON_UPDATE_COMMAND_UI(IDC_MSA_EXTRACT, &MassAnalysisFrame::OnUpdateExtract)
ON_UPDATE_COMMAND_UI(IDC_MSA_REMOVE_ALL, &MassAnalysisFrame::OnUpdateRemoveAllTraces)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kMassBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
// The spectra take a fifth of the client area's height, the traces half of it; the splitter shares out
// the rest as the user drags.
constexpr float kSpectraShare = 0.2f;
constexpr float kTracesShare = 0.5f;

} // namespace

MassAnalysisFrame::MassAnalysisFrame() : ReviewSideFrame(true) {}
MassAnalysisFrame::~MassAnalysisFrame() = default;

// The const_cast is there to call GetActiveDocument from a const method. The result is null
// without an active document and also when it is not a ReviewDoc.
ReviewDoc* MassAnalysisFrame::document() const
{
    return dynamic_cast<ReviewDoc*>(const_cast<MassAnalysisFrame*>(this)->GetActiveDocument());
}

// A missing document counts as not idle. The drop methods rely on this: once idle() has held, they
// use document() without a null check.
bool MassAnalysisFrame::idle() const
{
    const ReviewDoc* doc = document();
    return doc != nullptr && doc->m_bBusy == 0;
}

// The pane is found by its class, so the frame stores no view pointer that could outlive the view.
// Callers must expect null, for instance before OnCreateClient has added the pane.
MassAnalysisPlotView* MassAnalysisFrame::PlotView() const
{
    return dynamic_cast<MassAnalysisPlotView*>(m_wndSplitter.GetPane(RUNTIME_CLASS(MassAnalysisPlotView)));
}

SpectrumAnalysisPlotView* MassAnalysisFrame::SpectrumView() const
{
    return dynamic_cast<SpectrumAnalysisPlotView*>(
        m_wndSplitter.GetPane(RUNTIME_CLASS(SpectrumAnalysisPlotView)));
}

// The size comes from the two members that OnSize keeps up to date.
BOOL MassAnalysisFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.cx = m_nWidth;
    cs.cy = m_nHeight;
    return ReviewSideFrame::PreCreateWindow(cs);
}

// The title is fixed, so the base class is not called and the document's name does not appear in
// it.
void MassAnalysisFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_MSA_TITLE));
}

// Returning -1 makes the window's creation fail. That happens when the base class or the tool bar
// fails, whereas a dialog bar that cannot be made is just left out.
int MassAnalysisFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (ReviewSideFrame::OnCreate(lpcs) == -1)
        return -1;
    // The window's own tool bar starts a row of its own, the spectrum-view bar beside it.
    if (!m_wndMassToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kMassToolBarId))
        return -1;
    m_wndMassToolBar.SetBarStyle(m_wndMassToolBar.GetBarStyle() | kMassBarExtras);
    if (!m_wndMassToolBar.LoadToolBar(IDR_MSA_TOOLBAR, FALSE))
        return -1;
    m_wndMassToolBar.SetWindowText(Resources::string(IDS_MSA_TOOLBAR));
    m_wndMassToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMassToolBar, AFX_IDW_DOCKBAR_TOP);
    // The two dialog bars are the window's own; a window without them still shows its panes.
    if (m_wndExtractionBar.Create(this, IDD_MSA_EXTRACTION_BAR, CBRS_BOTTOM, 0)) {
        m_wndExtractionBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockControlBar(&m_wndExtractionBar, AFX_IDW_DOCKBAR_BOTTOM);
    }
    if (m_wndSpectrumViewBar.Create(this, IDD_MSA_SPECTRUM_VIEW_BAR, CBRS_TOP, 0)) {
        m_wndSpectrumViewBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        // This bar is placed relative to the mass tool bar, so it comes after that one has been
        // docked.
        m_wndSpectrumViewBar.DockToTheRightOf(&m_wndMassToolBar);
    }
    return 0;
}

BOOL MassAnalysisFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.Create(this, DynSplitterWnd::kStacked, pContext))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // A client area 800 high gives the spectra 160 and the traces 400. The order of the two calls
    // is the order in which the panes are added to the stack.
    if (m_wndSplitter.AddPane(RUNTIME_CLASS(SpectrumAnalysisPlotView),
                              CSize(width, int(float(client.Height()) * kSpectraShare)), 0) == nullptr ||
        m_wndSplitter.AddPane(RUNTIME_CLASS(MassAnalysisPlotView),
                              CSize(width, int(float(client.Height()) * kTracesShare)), 0) == nullptr)
        return FALSE;
    // Set once both panes exist, because OnSize must not resize the splitter before that.
    m_bPanesCreated = true;
    // The traces' plot answers the window's view commands, as its first view.
    if (MassAnalysisPlotView* plot = PlotView())
        SetActiveView(plot, FALSE);
    return TRUE;
}

void MassAnalysisFrame::OnSize(UINT nType, int cx, int cy)
{
    // A minimized window reports a size of 0 by 0. Skipping it keeps the panes' proportions and
    // the last real width and height.
    if (m_bPanesCreated && cx > 0 && cy > 0) {
        m_wndSplitter.ResizePanes(cx, cy);
        m_nWidth = cx;
        m_nHeight = cy;
    }
    ReviewSideFrame::OnSize(nType, cx, cy);
}

LRESULT MassAnalysisFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window stays where the main window puts it: a caption or border answers as a plain border.
    if (message == WM_NCHITTEST) {
        // The base class decides first and its answer is then mapped. HTRIGHT (11) lies between
        // HTLEFT (10) and HTBOTTOMRIGHT (17) and becomes HTBORDER, from which Windows starts no
        // sizing; HTCLIENT passes through unchanged.
        const LRESULT hit = ReviewSideFrame::WindowProc(message, wParam, lParam);
        return hit == HTCAPTION || hit == HTSIZE || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
                   ? LRESULT(HTBORDER)
                   : hit;
    }
    return ReviewSideFrame::WindowProc(message, wParam, lParam);
}

void MassAnalysisFrame::OnSetFocus(CWnd* pOldWnd)
{
    // The base call or the view update below can move the focus and bring control back here. The
    // flag ends such a nested call at once; being static, it is shared by all windows of this
    // class.
    static bool inside = false;
    if (inside)
        return;
    inside = true;
    ReviewSideFrame::OnSetFocus(pOldWnd);
    ReviewDoc* doc = document();
    // A calibration counts as LC unless the processing method is a GPC one; a calibration without
    // a method counts as LC too.
    const bool lcCalibration =
        doc != nullptr && doc->m_pCalib != nullptr &&
        (doc->m_pProcMeth == nullptr || !doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC)));
    // The null sender means that no view is left out of the update, which names the document's
    // current curve.
    if (lcCalibration)
        doc->UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, doc->m_curveName);
    inside = false;
}

// ---- Drops

BOOL MassAnalysisFrame::CanAcceptDrop(COleDataObject* data) const
{
    // This only tests the drop and keeps nothing; AcceptDroppedIds reads the ids again for itself.
    ClipBoardIds ids;
    return idle() && ReadDroppedIds(data, ids) && document()->DoesProjMatch(ids);
}

BOOL MassAnalysisFrame::AcceptDroppedIds(COleDataObject* data)
{
    ClipBoardIds ids;
    if (!idle() || !ReadDroppedIds(data, ids) || !document()->DoesProjMatch(ids)) {
        CWinApp::DoWaitCursorStatic(0);
        return FALSE;
    }
    // The ids are kept in the member and the load is posted, so the drop call returns before the
    // loading starts. A further drop accepted before the message arrives replaces these ids.
    m_droppedIds = std::move(ids);
    PostMessage(WM_MSA_LOAD_DROPPED_IDS);
    return TRUE;
}

LRESULT MassAnalysisFrame::OnLoadDroppedIds(WPARAM, LPARAM)
{
    CWinApp::DoWaitCursorStatic(0);
    ReviewDoc* doc = document();
    // The conditions are tested again because the document may have become busy or changed between
    // the posting and this message.
    if (idle() && doc->DoesProjMatch(m_droppedIds)) {
        doc->SetVisible(true);
        // The wait cursor lasts to the end of this block and so covers the whole load.
        CWaitCursor wait;
        doc->LoadReviewData(short(m_droppedIds.kind), m_droppedIds.ids);
    }
    CWinApp::DoWaitCursorStatic(0);
    return 1;
}

// Each bar gets the document before it is asked to refresh, since SelectCurrentMode and the
// extraction bar's Refresh work on the document they were given.
void MassAnalysisFrame::RefreshBars()
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    m_wndSpectrumViewBar.SetDocument(doc);
    m_wndSpectrumViewBar.SelectCurrentMode();
    m_wndExtractionBar.SetDocument(doc);
    m_wndExtractionBar.Refresh();
}

void MassAnalysisFrame::RefreshExtractionBar()
{
    // OnCreate lets the window live without this bar, so its window handle is checked first. The
    // bar keeps the document that RefreshBars gave it.
    if (m_wndExtractionBar.GetSafeHwnd() != nullptr)
        m_wndExtractionBar.Refresh();
}

// ---- Markers

MassAnalysisSpectraMarkerData* MassAnalysisFrame::recordOf(const MassAnalysisSpectraMarker* marker) const
{
    // A null marker gives a null record, so the callers need to test only the record.
    return marker != nullptr ? marker->Record() : nullptr;
}

// The extraction is made first because the record stores its id, or -1 when there is no spectra
// pane. The list takes ownership of the record, and the plot's marker is created from the plain
// pointer that Insert returns. Without a plot the record still stays in the list.
void MassAnalysisFrame::AddSpectrumMarker(double time, quint32 chromId)
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    const int extraction = spectra != nullptr ? spectra->AddExtraction(time, chromId) : -1;
    MassAnalysisSpectraMarkerData* record =
        m_markers.Insert(std::make_unique<MassAnalysisSpectraMarkerData>(time, chromId, extraction, doc));
    MassAnalysisPlotView* plot = PlotView();
    if (plot == nullptr)
        return;
    if (MassAnalysisSpectraMarker* marker = plot->CreateMarker(record))
        SelectSpectrumMarker(marker);
}

// Selects on both sides: the marker in the traces by its record and the spectrum by the record's
// extractionId. SelectMarkerOfExtraction covers the way back from the spectra.
void MassAnalysisFrame::SelectSpectrumMarker(MassAnalysisSpectraMarker* marker)
{
    MassAnalysisSpectraMarkerData* record = recordOf(marker);
    if (record == nullptr)
        return;
    if (MassAnalysisPlotView* plot = PlotView())
        plot->SelectMarker(record);
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->SelectExtraction(record->extractionId);
}

// The caller must have put the new time and chromId into the record before this call, as both are
// read from there.
void MassAnalysisFrame::MoveSpectrumMarker(MassAnalysisSpectraMarker* marker)
{
    MassAnalysisSpectraMarkerData* record = recordOf(marker);
    if (record == nullptr)
        return;
    // The changed time can put the record out of order among the others, so it is sorted in again.
    m_markers.Resort(record);
    if (SpectrumAnalysisPlotView* spectra = SpectrumView()) {
        // Moving can return a different id. It has to be stored before the selection, and later
        // calls find the extraction by it as well.
        record->extractionId = spectra->MoveExtraction(record->extractionId, record->time, record->chromId);
        spectra->SelectExtraction(record->extractionId);
    }
}

// The record leaves the list last, because the spectra need its extractionId and the plot needs
// the record itself to find the marker. The marker pointer is not used again after DeleteMarker.
void MassAnalysisFrame::RemoveSpectrumMarker(MassAnalysisSpectraMarker* marker)
{
    MassAnalysisSpectraMarkerData* record = recordOf(marker);
    if (record == nullptr)
        return;
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->DeleteExtraction(record->extractionId);
    if (MassAnalysisPlotView* plot = PlotView())
        plot->DeleteMarker(record);
    m_markers.Take(record);
}

void MassAnalysisFrame::RemoveAllSpectrumMarkers()
{
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    MassAnalysisPlotView* plot = PlotView();
    // The list stays untouched during the loop, so the indexes hold, and it is cleared only when
    // both panes have let go of every record.
    for (int i = 0; i < m_markers.GetSize(); ++i) {
        if (spectra != nullptr)
            spectra->DeleteExtraction(m_markers[i]->extractionId);
        if (plot != nullptr)
            plot->DeleteMarker(m_markers[i]);
    }
    m_markers.Clear();
}

// Only the traces are told, as the choice comes from the spectra side. An extraction without a
// marker leaves the plot's selection alone.
void MassAnalysisFrame::SelectMarkerOfExtraction(int extractionId)
{
    MassAnalysisSpectraMarkerData* record = m_markers.FindByExtraction(extractionId);
    if (MassAnalysisPlotView* plot = PlotView(); plot != nullptr && record != nullptr)
        plot->SelectMarker(record);
}

// ---- Definitions and bars

void MassAnalysisFrame::RefreshPlotDefinition()
{
    if (MassAnalysisPlotView* plot = PlotView())
        plot->ApplyDocumentDefinition();
    // The mode may have changed along with the definition, so the bar's list is set again from the
    // document.
    m_wndSpectrumViewBar.SelectCurrentMode();
}

void MassAnalysisFrame::RefreshSpectrumDefinition()
{
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->ApplyDefinition();
    m_wndSpectrumViewBar.SelectCurrentMode();
}

// The mode is stored without a range check; the spectrum-view bar passes on just 0 to 2. Both
// panes apply the definition because the mode also affects what is marked in the traces.
void MassAnalysisFrame::SetSpectrumViewMode(int mode)
{
    ReviewDoc* doc = document();
    auto* def = doc != nullptr ? dynamic_cast<DefMassAnalysis*>(doc->m_pMassAnalysisDef.get()) : nullptr;
    if (def == nullptr)
        return;
    def->spectrumViewMode = mode;
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->ApplyDefinition();
    if (MassAnalysisPlotView* plot = PlotView())
        plot->ApplyDocumentDefinition();
}

void MassAnalysisFrame::SetSpectrumTimeRange(double from, double to)
{
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->SetVisibleRange(from, to);
}

void MassAnalysisFrame::ExtractWavelengthChannel(double wavelength)
{
    m_wndExtractionBar.ExtractWavelengthAt(wavelength);
}

void MassAnalysisFrame::ExtractMassChannel(double mass, quint32 msDataId)
{
    m_wndExtractionBar.ExtractMassAt(mass, msDataId);
}

// The pointer to member lets one method serve the UV, MS and peak-spectra switches. OnShowUv
// passes showUv, for example: true becomes false in the document's definition, and then both panes
// apply it. Without a definition nothing happens.
void MassAnalysisFrame::flipSwitch(bool DefMassAnalysis::*shown)
{
    ReviewDoc* doc = document();
    if (auto* def =
            doc != nullptr ? dynamic_cast<DefMassAnalysis*>(doc->m_pMassAnalysisDef.get()) : nullptr) {
        def->*shown = !(def->*shown);
        RefreshPlotDefinition();
        RefreshSpectrumDefinition();
    }
}

// Without a definition the command is greyed and unchecked; otherwise the check mark shows the
// very member that flipSwitch turns over.
void MassAnalysisFrame::checkSwitch(bool DefMassAnalysis::*shown, CCmdUI* ui)
{
    ReviewDoc* doc = document();
    const auto* def =
        doc != nullptr ? dynamic_cast<const DefMassAnalysis*>(doc->m_pMassAnalysisDef.get()) : nullptr;
    ui->Enable(def != nullptr);
    ui->SetCheck(def != nullptr && def->*shown ? 1 : 0);
}

void MassAnalysisFrame::OnShowUv()
{
    flipSwitch(&DefMassAnalysis::showUv);
}

void MassAnalysisFrame::OnShowMs()
{
    flipSwitch(&DefMassAnalysis::showMs);
}

void MassAnalysisFrame::OnShowPeakSpectra()
{
    flipSwitch(&DefMassAnalysis::showPeakSpectra);
}

void MassAnalysisFrame::OnUpdateShowUv(CCmdUI* ui)
{
    checkSwitch(&DefMassAnalysis::showUv, ui);
}

void MassAnalysisFrame::OnUpdateShowMs(CCmdUI* ui)
{
    checkSwitch(&DefMassAnalysis::showMs, ui);
}

void MassAnalysisFrame::OnUpdateShowPeakSpectra(CCmdUI* ui)
{
    checkSwitch(&DefMassAnalysis::showPeakSpectra, ui);
}

// These are the conditions under which updateBarToggle enables the command, tested again because
// the state can change after the last update. The final FALSE shows or hides the bar at once
// instead of delaying it.
void MassAnalysisFrame::toggleBar(CControlBar& bar)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_bBusy != 0 || bar.GetSafeHwnd() == nullptr)
        return;
    ShowControlBar(&bar, !bar.IsWindowVisible(), FALSE);
}

void MassAnalysisFrame::updateBarToggle(CControlBar& bar, CCmdUI* ui)
{
    ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0 && bar.GetSafeHwnd() != nullptr);
    // The check mark depends on visibility alone, so a visible bar stays checked while a busy
    // document greys the command.
    ui->SetCheck(bar.GetSafeHwnd() != nullptr && bar.IsWindowVisible() ? 1 : 0);
}

void MassAnalysisFrame::OnToggleMassToolBar()
{
    toggleBar(m_wndMassToolBar);
}

void MassAnalysisFrame::OnUpdateMassToolBar(CCmdUI* ui)
{
    updateBarToggle(m_wndMassToolBar, ui);
}

void MassAnalysisFrame::OnToggleExtractionBar()
{
    toggleBar(m_wndExtractionBar);
}

void MassAnalysisFrame::OnToggleSpectrumViewBar()
{
    toggleBar(m_wndSpectrumViewBar);
}

void MassAnalysisFrame::OnUpdateExtractionBar(CCmdUI* ui)
{
    updateBarToggle(m_wndExtractionBar, ui);
}

void MassAnalysisFrame::OnUpdateSpectrumViewBar(CCmdUI* ui)
{
    updateBarToggle(m_wndSpectrumViewBar, ui);
}

// The spectra pane does the stepping, with -1 for back and 1 for forward. The update handlers ask
// CanStep with the same number, so a button is enabled just when its own step is possible.
void MassAnalysisFrame::OnPreviousSpectrum()
{
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->Step(-1);
}

void MassAnalysisFrame::OnNextSpectrum()
{
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->Step(1);
}

void MassAnalysisFrame::OnUpdatePreviousSpectrum(CCmdUI* ui)
{
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    ui->Enable(spectra != nullptr && spectra->CanStep(-1));
}

void MassAnalysisFrame::OnUpdateNextSpectrum(CCmdUI* ui)
{
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    ui->Enable(spectra != nullptr && spectra->CanStep(1));
}

void MassAnalysisFrame::OnPreviousGroup()
{
    // Groups follow the same scheme as single spectra, with StepGroup and CanStepGroup as the
    // pair.
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->StepGroup(-1);
}

void MassAnalysisFrame::OnNextGroup()
{
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->StepGroup(1);
}

void MassAnalysisFrame::OnUpdatePreviousGroup(CCmdUI* ui)
{
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    ui->Enable(spectra != nullptr && spectra->CanStepGroup(-1));
}

void MassAnalysisFrame::OnUpdateNextGroup(CCmdUI* ui)
{
    SpectrumAnalysisPlotView* spectra = SpectrumView();
    ui->Enable(spectra != nullptr && spectra->CanStepGroup(1));
}

// The new marker goes to the left edge of the visible range: with 2.0 to 5.0 in view it lands at
// 2.0. The 0 says that no chromatogram is named.
void MassAnalysisFrame::OnAddMarker()
{
    if (MassAnalysisPlotView* plot = PlotView())
        AddSpectrumMarker(plot->GetVisibleTimeRange().left, 0);
}

// Both panes are updated directly instead of through the document, so the document's other views
// are not refreshed. Both get the same hint number.
void MassAnalysisFrame::OnRefresh()
{
    if (MassAnalysisPlotView* plot = PlotView())
        plot->OnUpdate(nullptr, 7, nullptr);
    if (SpectrumAnalysisPlotView* spectra = SpectrumView())
        spectra->OnUpdate(nullptr, 7, nullptr);
}

// Shared by the add-marker and refresh commands, which are greyed while there is no traces pane.
void MassAnalysisFrame::OnUpdateWithPlot(CCmdUI* ui)
{
    ui->Enable(PlotView() != nullptr);
}

// The type, value and channel controls share this handler. The frame's message map receives their
// updates and leaves the decision to the bar, which knows its own input.
void MassAnalysisFrame::OnUpdateExtractionInput(CCmdUI* ui)
{
    m_wndExtractionBar.OnUpdateInput(ui);
}

void MassAnalysisFrame::OnUpdateExtract(CCmdUI* ui)
{
    m_wndExtractionBar.OnUpdateExtract(ui);
}

void MassAnalysisFrame::OnUpdateRemoveAllTraces(CCmdUI* ui)
{
    m_wndExtractionBar.OnUpdateRemoveAll(ui);
}
