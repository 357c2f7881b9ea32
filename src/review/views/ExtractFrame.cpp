/*
 * Runs the review's child window: a maximised frame without a caption that creates its panes on
 * the first update and routes the review's commands. It registers itself with the shell
 * application while it lives and keeps a plain pointer to the document from OnCreateClient until
 * OnDestroy. The document's busy count governs the frame: the update handlers here grey their
 * commands while it is not 0, and OnCmdMsg looks after the wait cursor meanwhile.
 */
#include "ExtractFrame.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewbars_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <resources/reviewspectra_ids.h>
#include <review/ReviewDoc.h>
#include <views/MTabWnd.h>

// Several entries of the map below share a handler. The bar toggles all go to OnToggleBar, and the
// range entries take every id from the first to the last, so those ids must stay consecutive and
// in order; a new id placed between them would land in the same handler.
IMPLEMENT_DYNCREATE(ExtractFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(ExtractFrame, CMDIChildWnd)
ON_MESSAGE(WM_NCHITTEST, &ExtractFrame::OnNcHitTest)
ON_MESSAGE(WM_LOAD_DROPPED_IDS, &ExtractFrame::OnLoadDroppedIds)
ON_MESSAGE(WM_REVIEW_LOGGED_ON, &ExtractFrame::OnDocumentLoggedOn)
ON_MESSAGE(WM_MDIACTIVATE, &ExtractFrame::OnMDIActivate)
ON_MESSAGE(WM_TABCHANGED, &ExtractFrame::OnTabChanged)
ON_COMMAND(ID_REVIEW_ARRANGE, &ExtractFrame::OnArrangeAfterLoad)
ON_COMMAND(ID_CHROMATOGRAM_LAYOUT, &ExtractFrame::OnChromatogramLayout)
ON_COMMAND(ID_SPECTRAL_LAYOUT, &ExtractFrame::OnSpectralLayout)
ON_COMMAND(ID_TWO_CHROMATOGRAM_LAYOUT, &ExtractFrame::OnTwoChromatogramLayout)
ON_UPDATE_COMMAND_UI(ID_CHROMATOGRAM_LAYOUT, &ExtractFrame::OnUpdateIdle)
ON_UPDATE_COMMAND_UI(ID_SPECTRAL_LAYOUT, &ExtractFrame::OnUpdateSpectralLayout)
ON_UPDATE_COMMAND_UI(ID_TWO_CHROMATOGRAM_LAYOUT, &ExtractFrame::OnUpdateIdle)
ON_COMMAND_EX(ID_VIEW_REVIEW_TOOLBAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_PATTERN_TOOLBAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_3D_TOOLBAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_DISPLAY_TOOLBAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_SPECTRAL_INDEX_TOOLBAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_EXTRACTION_BAR, &ExtractFrame::OnToggleBar)
ON_COMMAND_EX(ID_VIEW_INTEGRATION_BAR, &ExtractFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_REVIEW_TOOLBAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_PATTERN_TOOLBAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_3D_TOOLBAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_DISPLAY_TOOLBAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_SPECTRAL_INDEX_TOOLBAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_EXTRACTION_BAR, &ExtractFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_INTEGRATION_BAR, &ExtractFrame::OnUpdateToggleBar)
ON_COMMAND(ID_EXTRACT_CHANNEL, &ExtractFrame::OnExtractChannel)
ON_COMMAND(ID_MAX_PLOT_CHANNEL, &ExtractFrame::OnMaxPlotChannel)
ON_COMMAND(ID_TIMED_WAVELENGTH_CHANNEL, &ExtractFrame::OnTimedWavelengthChannel)
ON_COMMAND(ID_REMOVE_CHANNEL, &ExtractFrame::OnRemoveChannel)
ON_UPDATE_COMMAND_UI(ID_EXTRACT_CHANNEL, &ExtractFrame::OnUpdateExtractChannel)
ON_UPDATE_COMMAND_UI(ID_MAX_PLOT_CHANNEL, &ExtractFrame::OnUpdateMaxPlotChannel)
ON_UPDATE_COMMAND_UI(ID_TIMED_WAVELENGTH_CHANNEL, &ExtractFrame::OnUpdateTimedWavelengthChannel)
ON_UPDATE_COMMAND_UI(ID_REMOVE_CHANNEL, &ExtractFrame::OnUpdateRemoveChannel)
ON_COMMAND_RANGE(ID_PEAK_WIDTH_FROM_CHROM, ID_MIN_HEIGHT_FROM_CHROM, &ExtractFrame::OnParameterFromChrom)
ON_UPDATE_COMMAND_UI_RANGE(ID_PEAK_WIDTH_FROM_CHROM, ID_MIN_HEIGHT_FROM_CHROM,
                           &ExtractFrame::OnUpdateParameterFromChrom)
ON_COMMAND(ID_SPECTRUM_AT_LEFT_EDGE, &ExtractFrame::OnSpectrumAtLeftEdge)
ON_UPDATE_COMMAND_UI(ID_SPECTRUM_AT_LEFT_EDGE, &ExtractFrame::OnUpdateSpectrumAtLeftEdge)
ON_COMMAND(ID_REMOVE_SPECTRUM_MARKER, &ExtractFrame::OnRemoveSpectrumMarker)
ON_UPDATE_COMMAND_UI(ID_REMOVE_SPECTRUM_MARKER, &ExtractFrame::OnUpdateRemoveSpectrumMarker)
ON_COMMAND(ID_SHOW_ALL_SPECTRA, &ExtractFrame::OnShowAllSpectra)
ON_UPDATE_COMMAND_UI(ID_SHOW_ALL_SPECTRA, &ExtractFrame::OnUpdateIdle)
ON_COMMAND(ID_HIDE_ALL_SPECTRA, &ExtractFrame::OnHideAllSpectra)
ON_UPDATE_COMMAND_UI(ID_HIDE_ALL_SPECTRA, &ExtractFrame::OnUpdateIdle)
ON_COMMAND(ID_REMOVE_SHOWN_SPECTRA, &ExtractFrame::OnRemoveShownSpectra)
ON_UPDATE_COMMAND_UI(ID_REMOVE_SHOWN_SPECTRA, &ExtractFrame::OnUpdateIdle)
ON_COMMAND(ID_KEEP_SPECTRA_PER_CHANNEL, &ExtractFrame::OnKeepSpectraPerChannel)
ON_UPDATE_COMMAND_UI(ID_KEEP_SPECTRA_PER_CHANNEL, &ExtractFrame::OnUpdateKeepSpectraPerChannel)
ON_COMMAND(ID_BLEND_SPECTRA, &ExtractFrame::OnBlendSpectra)
ON_UPDATE_COMMAND_UI(ID_BLEND_SPECTRA, &ExtractFrame::OnUpdateBlendSpectra)
ON_COMMAND(ID_SPECTRA_TO_NIST, &ExtractFrame::OnSpectraToNist)
ON_UPDATE_COMMAND_UI(ID_SPECTRA_TO_NIST, &ExtractFrame::OnUpdateSpectraToNist)
ON_COMMAND_RANGE(ID_SPECTRA_SWITCH_A_ON, ID_SPECTRA_SWITCH_B_OFF, &ExtractFrame::OnSpectrumDisplay)
ON_UPDATE_COMMAND_UI_RANGE(ID_SPECTRA_SWITCH_A_ON, ID_SPECTRA_SWITCH_B_OFF, &ExtractFrame::OnUpdateSpectrumDisplay)
ON_COMMAND(ID_OPEN_LIBRARY_FOR_SEARCHING, &ExtractFrame::OnOpenLibraryForSearch)
ON_COMMAND(ID_OPEN_LIBRARY_FOR_EDITING, &ExtractFrame::OnOpenLibraryForEdit)
ON_COMMAND(ID_NEW_LIBRARY, &ExtractFrame::OnNewLibrary)
ON_COMMAND(ID_DELETE_LIBRARY, &ExtractFrame::OnDeleteLibrary)
ON_COMMAND_RANGE(ID_SEARCH_LIBRARY_FIRST, ID_CLOSE_LIBRARY_LAST, &ExtractFrame::OnLibraryItem)
ON_UPDATE_COMMAND_UI(ID_OPEN_LIBRARY_FOR_SEARCHING, &ExtractFrame::OnUpdateOpenLibrary)
ON_UPDATE_COMMAND_UI(ID_OPEN_LIBRARY_FOR_EDITING, &ExtractFrame::OnUpdateOpenLibrary)
ON_UPDATE_COMMAND_UI(ID_NEW_LIBRARY, &ExtractFrame::OnUpdateNewLibrary)
ON_UPDATE_COMMAND_UI(ID_DELETE_LIBRARY, &ExtractFrame::OnUpdateDeleteLibrary)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_SEARCH_PARAMETERS, &ExtractFrame::OnUpdateSearchParameters)
ON_COMMAND(ID_LIBRARY_SEARCH_PARAMETERS, &ExtractFrame::OnSearchParameters)
ON_UPDATE_COMMAND_UI_RANGE(ID_SEARCH_LIBRARY_FIRST, ID_CLOSE_LIBRARY_LAST, &ExtractFrame::OnUpdateLibraryItem)
END_MESSAGE_MAP()

ExtractFrame::ExtractFrame()
{
    // Registered on construction, before there is a window, so whoever asks the application for
    // the frame may get one without panes.
    if (ShellApp* app = ShellApp::Get())
        app->SetReviewFrame(this);
}

ExtractFrame::~ExtractFrame()
{
    // Revoked in the destructor's body, while the targets still exist; the members are destroyed
    // only after it.
    for (const std::unique_ptr<ReviewDropTarget>& target : m_dropTargets)
        target->Revoke();
    ShellApp* app = ShellApp::Get();
    // Only this frame's own registration is withdrawn. If a second frame was constructed before
    // this one went, the application already points at that one and must keep it.
    if (app != nullptr && app->ReviewFrame() == this)
        app->SetReviewFrame(nullptr);
}

BOOL ExtractFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Changed before the base class sees the structure, so the window is created with these styles
    // from the start: no caption or buttons, and maximised.
    cs.style &= ~(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.style |= WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL ExtractFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Null when there is no context or the document is of another class; the handlers below allow
    // for that.
    m_pDoc = pContext != nullptr ? dynamic_cast<ReviewDoc*>(pContext->m_pCurrentDoc) : nullptr;
    m_cxPrevious = 700;
    m_cyPrevious = 500;
    // Reports success without making a client view; the panes follow in InitialUpdateFrame.
    return TRUE;
}

void ExtractFrame::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    const ProjectContext* context = ProjectContext::Current();
    // Panes are made once, and only with a document and a logged-on project. This comes before the
    // base call, which sends the initial update to the views that exist by then.
    if (!ArePanesCreated() && m_pDoc != nullptr && context != nullptr && context->IsLoggedOn())
        CreatePanes(m_pDoc);
    // Set even when no panes could be made: it tells that the first update has passed, not that
    // there is anything to show.
    m_bInitialUpdateDone = true;
    CMDIChildWnd::InitialUpdateFrame(pDoc, bMakeVisible);
}

// The title is fixed and the flag is ignored, so the document's name never gets into it. The text
// is set only when it differs, which spares the window needless repainting on repeated calls.
void ExtractFrame::OnUpdateFrameTitle(BOOL)
{
    const CString title = Resources::string(IDS_REVIEW_FRAME_TITLE);
    if (GetWindowTextValue() != title)
        SetWindowText(title);
}

void ExtractFrame::OnDestroy()
{
    // The document must not keep a pointer to a bar that goes with this frame, but a bar set by
    // someone else stays.
    if (m_pDoc != nullptr && m_pDoc->GetNavigatorBar() == &m_wndNavigator)
        m_pDoc->SetNavigatorBar(nullptr);
    // From here isIdle answers false, so the update handlers that ask it disable their commands.
    m_pDoc = nullptr;
    CMDIChildWnd::OnDestroy();
}

BOOL ExtractFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The null test is needed beside isIdle, which is false for a missing document as well as a
    // busy one. Only a busy document gets the cursor calls below.
    if (isIdle() || m_pDoc == nullptr)
        return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // A count of 0 restores the wait cursor instead of starting or ending one. It is done on both
    // sides of the call because a handler may change the cursor.
    CWinApp::DoWaitCursorStatic(0);
    const BOOL handled = CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CWinApp::DoWaitCursorStatic(0);
    return handled;
}

// Caption, edges and corners are all reported as a plain border, which Windows neither drags nor
// sizes, so the frame stays put inside its parent.
LRESULT ExtractFrame::OnNcHitTest(WPARAM wParam, LPARAM lParam)
{
    const LRESULT hit = CMDIChildWnd::OnNcHitTest(wParam, lParam);
    switch (hit) {
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE:
        return HTBORDER;
    default:
        return hit;
    }
}

LRESULT ExtractFrame::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so the frame is already active when the shared state below is
    // switched to it.
    const LRESULT result = CMDIChildWnd::OnMDIActivate(wParam, lParam);
    // In lParam comes the window being activated; the message also reaches the one being left,
    // which must change nothing. The pointer is static, shared by all frames, and moves only to a
    // bar that has a window.
    if (reinterpret_cast<HWND>(lParam) == m_hWnd && m_wndAnnotateBar.GetSafeHwnd() != nullptr)
        MAnnotateBar::m_pAnnotateBar = &m_wndAnnotateBar;
    // Done at each activation, even when there is no annotation bar.
    if (reinterpret_cast<HWND>(lParam) == m_hWnd)
        rebuildLibraryMenu();
    return result;
}

// Without a document the frame is not idle, so callers need no null check of their own before
// enabling a command.
bool ExtractFrame::isIdle() const
{
    return m_pDoc != nullptr && m_pDoc->m_bBusy == 0;
}

// The shared update handler for commands that need nothing beyond an idle document and existing
// panes.
void ExtractFrame::OnUpdateIdle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(isIdle() && ArePanesCreated());
}

// Also asks for m_bSpectralLayout, so the command stays grey where that layout is not on offer.
void ExtractFrame::OnUpdateSpectralLayout(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(isIdle() && ArePanesCreated() && m_bSpectralLayout);
}
