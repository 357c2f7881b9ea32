// The main window of Kestrawn: an MDI frame with the navigation bar on the left, a status bar, and one
// maximised child frame per work mode. Switching a mode asks the current mode whether it may be left,
// finds or creates the new mode's frame, activates it, highlights its link and fixes the menu texts. The
// finders let every part of the program reach a given mode's frame.
#pragma once

#include "Tamblen.h"
#include "TolvaneBar.h"

#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>
#include <model/ui/ShellFrame.h>

class CDocTemplate;
class CExpressDlgBar;
class CDocument;
class CMDIChildWnd;
class InstrumentEditorDoc;
class ReviewDoc;
class ProjectBaseTableView;

class MDIFrameWnd : public CMDIFrameWnd, public ShellFrame
{
    DECLARE_DYNCREATE(MDIFrameWnd)
public:
    MDIFrameWnd();
    ~MDIFrameWnd() override;

    // Finders: the child frame of a mode, or null.
    static CFrameWnd* FindReviewFrame();
    static CFrameWnd* FindCalibrationFrame();
    static CFrameWnd* FindProcessingMethodFrame();
    static CFrameWnd* FindResultsFrame();
    static CFrameWnd* FindMethodSetFrame();
    static CFrameWnd* FindPlot3DFrame();
    static CFrameWnd* FindPatternMatchFrame();
    static CFrameWnd* FindMassAnalysisFrame();
    static CFrameWnd* FindRunSamplesFrame();
    static CFrameWnd* FindProjectFrame();
    static CFrameWnd* FindInstrumentEditorFrame();
    static CFrameWnd* FindReportFrame();
    // The frame's one connection to this computer's instrument bus, kept for its life; the reset of the
    // local system runs on it.
    Tamblen& LocalBus() { return m_bus; }
    // Whether the child is one of the windows on the review document (review, calibration, results,
    // method set, pattern match, 3D, processing method).
    static bool IsReviewSideFrame(const CWnd* child);

    // A further window on the document from the template; null when none could be made.
    CFrameWnd* CreateFrameForDocument(CDocument* pDocument, CDocTemplate* pTemplate);
    // Asks the active mode whether it may be left (its save questions).
    bool CanLeaveCurrentMode();

    // Mode entries; each answers whether the mode was entered.
    bool ShowRunSamples() override;
    bool ShowReportWindow() override;
    // A request other programs left with the report document (edit a method, preview objects): the
    // report window shows and the document carries it out; the document's busy answer while it works.
    LRESULT OnReportRequest(UINT message);
    bool ShowInstrumentEditor() override;
    bool OnBrowseProject() override;
    void SelectLinkOf(int command) override;
    bool OnReviewWindow() override;
    void OnReviewMode();
    // The review-side windows by command (results, processing method, calibration, method set, mass
    // analysis, pattern match, 3D).
    void OnReviewSideCommand(UINT nID) override;

    // The split layouts and the acquisition bars of every frame.
    void OnToggleReviewMethodSplit();
    void OnToggleMassAnalysisSplit();
    void OnToggleInstrumentBar();
    // Closes the secondary review windows; the review and mass-analysis windows stay.
    void OnCloseReviewWindows();
    void LayoutReviewMethodSplit(int cx, int dx, int cy, int dy);
    void LayoutMassAnalysisSplit(int cx, int dx, int cy, int dy);

    void RefreshExpressBars();
    void ArrangeReviewFrameBars();
    void RedrawActiveGauges();
    void FixMenuTexts();

    bool SaveWindowState() override;
    bool RestoreWindowState();

    // Whether the review document has data loaded (items, sets, or nodes in its navigator).
    static bool ReviewHasLoadedData();
    // The project table whose selection counts: the current tab's table, or the first shown table of the
    // curve form.
    static ProjectBaseTableView* ProjectSelectionView();

    TolvaneBar& GetNavigationBar() { return m_wndNavBar; }
    int GetCurrentMode() const override { return m_nCurrentMode; }
    CFrameWnd* ReviewFrame() override { return FindReviewFrame(); }
    CFrameWnd* MethodSetFrame() override { return FindMethodSetFrame(); }
    bool IsReviewMethodSplit() const { return m_splits[0]; }
    bool IsMassAnalysisSplit() const { return m_splits[1]; }
    void SetSplits(bool reviewMethod, bool massAnalysis)
    {
        m_splits[0] = reviewMethod;
        m_splits[1] = massAnalysis;
    }

    void RecalcLayout(BOOL bNotify = TRUE) override;
    // After the active child and the frame's own map: the relays and the acquisition bar's commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnUpdateReviewMethodSplit(CCmdUI* pCmdUI);
    void OnUpdateMassAnalysisSplit(CCmdUI* pCmdUI);
    // Child frames are not top-level windows and hear of the program's activation only from this frame.
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    // The run-samples frame rebuilds its bar menus in the menu bar this frame holds.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    void OnBrowseProjectCommand();
    void OnProjectProperties();
    // The connected system as the database keeps it; only while a system is connected.
    void OnSystemProperties();
    void OnUpdateSystemProperties(CCmdUI* pCmdUI);
    void OnBackupProject();
    void OnRestoreProject();
    void OnUpdateBackupProject(CCmdUI* pCmdUI);
    void OnUpdateRestoreProject(CCmdUI* pCmdUI);
    // A new project: only with the privilege to create projects.
    void OnNewProject();
    void OnUpdateNewProject(CCmdUI* pCmdUI);
    // The logged-on user's own account; with nobody logged on, says so.
    void OnUserProperties();
    // Defines a new system on the computer of the database context; the data layer checks the right.
    void OnNewSystem();
    void OnManageProjects();
    void OnManageUsers();
    void OnManageSystems();
    // The configuration manager: a new one on its laboratory view, or the one running.
    void OnConfigurationManagerView();
    void OnConfigurationManager();
    // Removes and rebuilds this computer's system: only while it is idle, with the privilege to.
    void OnResetLocalSystem();
    void OnUpdateResetLocalSystem(CCmdUI* pCmdUI);
    void OnReviewWindowCommand();
    void OnRunSamplesLink(UINT nID);
    void OnInstrumentEditorLink(UINT nID);
    void OnUpdateBrowseProject(CCmdUI* pCmdUI);
    void OnUpdateReviewMode(CCmdUI* pCmdUI);
    void OnUpdateReviewCommand(CCmdUI* pCmdUI);
    void OnUpdateMassAnalysis(CCmdUI* pCmdUI);
    void OnUpdateRunSamplesLink(CCmdUI* pCmdUI);
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    // The status panes of the method set, the method and the processing type in front.
    void OnUpdateMethodSetPane(CCmdUI* pCmdUI);
    void OnUpdateMethodPane(CCmdUI* pCmdUI);
    void OnUpdateProcessingPane(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Takes the focus; posts the command when another window had it, else beeps.
    void RelayWithFocus(UINT command);
    // Reaches the configuration manager (a RunningObjectTable option), shows it, on `view` unless 0.
    void OpenConfigurationManager(int option, std::int32_t view);
    BOOL RouteToExpressBar(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // The review document posts its requests to the main window: they are the review window's whichever
    // child is in front.
    BOOL RouteToReviewFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // What the status panes describe: the review document behind a review-side window, or the method
    // editor's document; neither for any other window.
    struct PaneSource
    {
        ReviewDoc* review = nullptr;
        InstrumentEditorDoc* editor = nullptr;
    };
    PaneSource ActivePaneSource();
    bool ActivateRunSamplesFrame();
    bool ShowReportMode();
    bool ActivateInstrumentEditor();
    void ResetSplits();
    bool Ask(int mode);
    // Activates the mode's frame (made the master document's), or opens one from the template.
    void FindOrCreate(CFrameWnd* frame, CDocument* document, CDocTemplate* pTemplate);
    void TitleWithSystem(CDocument* document);
    void ShowCompanion(bool show);
    void MarkReviewMethodsForEdit();
    void RestoreRunSamplesLayout();

    Tamblen m_bus;
    TolvaneBar m_wndNavBar;
    int m_nCurrentMode = 0;
    CStatusBar m_wndStatusBar;
    bool m_layoutRestored = false;
    bool m_restoring = false;
    bool m_reviewSplittersLoaded = false;
    bool m_splits[2] = {false, false}; // review/method split, mass-analysis split
};
