// The MDI child frame of the run-samples window. There is at most one: it publishes itself (Instance)
// from the end of its window creation to its destructor, and the run-samples document, its views and the
// main frame reach it only through that pointer. It owns the tool bar and the dialog bars of the window,
// keeps the run preferences of the connected system, drives the document's status poll with timer 103,
// passes the document's hints on to its bars, writes the workstation's log-on and log-off records and
// keeps its layout per system and node.
#pragma once

#include "CDualTowerDlgBar.h"
#include "CExpressDlgBar.h"
#include "CFlowDlgBar.h"
#include "CGcValvesDlgBar.h"
#include "CMassSpecDlgBar.h"
#include "CModeDlgBar.h"
#include "CPreferencesDlgBar.h"
#include "CSolventRemainDlgBar.h"
#include "CTempDlgBar.h"
#include "CTimeRemainDlgBar.h"

#include <base/ui/MToolBar.h>
#include <cstdint>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <run/DrummelinPrefs.h>

class CDrummelinDoc;
class CView;
class SystemStatus;

class CMainFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT_PTR kStatusTimer = 103;
    static constexpr UINT kStatusPeriodMs = 3000;
    // The bar menus: dialog and tool bars, then instrument panels, each numbered from its first id.
    static constexpr UINT kFirstBarCommand = 23032;
    static constexpr UINT kLastBarCommand = 23041;
    static constexpr UINT kFirstPanelCommand = 23042;
    static constexpr UINT kLastPanelCommand = 23051;

    CMainFrame();
    ~CMainFrame() override;

    // The run-samples frame, or null while there is none.
    static CMainFrame* Instance();
    CDrummelinDoc* RunDocument();

    // The name of the stored layout of a system and node (" for <system> on <node>"), under which the
    // layout is both stored and restored.
    static CString LayoutKey(const CString& system, const CString& node);
    // The owner of the records kept per system and node ("<system> on <node>").
    static CString SystemOwner(const CString& system, const CString& node);

    // --- Start-up, poll and hints ---
    // The start-up step, run once when the run-samples view is first updated: starts the status timer
    // when the document has a system. `instrumentBarShown` is the application's instrument-bar flag.
    void OnRunViewReady(bool instrumentBarShown);
    // The document's hints, after its views have had them.
    void OnDocumentHint(CView* sender, std::uint32_t hint, CObject* hintObject);
    // Closes the application (start-up was refused); nothing without a main window.
    void RequestAppClose();
    // Passes a new status and its predecessor to the acquisition bars of the program's frames.
    void PushStatusToExpressBars(const SystemStatus* current, const SystemStatus* previous);

    // --- Bar menus and layout ---
    // Rebuilds the bar menus when they open.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // The bar or panel menu the popup is, listed afresh; other popups are left alone. The main frame
    // calls this for the popups of its menu bar, whose items it has updated itself: updating them again
    // here would disable the main frame's own commands.
    void RebuildBarMenus(CMenu& popup);
    // A right click on a bar or between the docked bars offers the bar menu at the pointer.
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    // The default layout: every captioned bar shows, every bar without a caption hides.
    void ShowCaptionedBars();
    // Shows the panel of a panel-menu command again when `show` is set and it was showing.
    void ShowHtmlBarByCommand(UINT nID, BOOL show);
    // Bars that decide their own visibility hear of every change.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) override;

    // --- Log-on, log-off and stored settings ---
    // The log-on step after the document's own: the log-on record, the modes and the sequential-vials
    // flag kept for all systems, then "OnLogOn" to the mode bar.
    void OnDocumentLogOn(CDrummelinDoc* doc);
    // The log-off step: stores the settings; writes the log-off record once for each log-on.
    void OnLogOff();
    // Stores the layout and the settings (the table layouts too when asked); nothing without a system.
    void SaveFramePrefs(bool tableLayouts);
    // Stores the run preferences of the connected system.
    void SaveRunDefaults();
    // Restores the layout (the default layout when none is stored) and the system's settings.
    void RestoreFramePrefs();

    // --- State read by the document, its views and dialogs ---
    int m_bClosing = 0; // set by RequestAppClose
    float m_defaultInjectionVolume = 10.0f;
    int m_sequentialVials = 0;
    DrummelinPrefs m_prefs;
    int m_preferencesBarVisible = 0; // the preferences bar's own choice outside the edition

    MToolBar m_wndToolBar;
    CModeDlgBar m_wndModeBar;
    CDualTowerDlgBar m_wndDualTowerBar;
    CTempDlgBar m_wndTempBar;
    CFlowDlgBar m_wndFlowBar;
    CTimeRemainDlgBar m_wndTimeRemainBar;
    CSolventRemainDlgBar m_wndSolventBar;
    CGcValvesDlgBar m_wndGcValvesBar;
    CPreferencesDlgBar m_wndPreferencesBar;
    CMassSpecDlgBar m_wndMassSpecBar;
    CExpressDlgBar m_wndExpressBar;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;

    void OnToggleSequentialVials();
    void OnUpdateToggleSequentialVials(CCmdUI* pCmdUI);
    void OnToggleBar(UINT nID);
    void OnToggleHtmlBar(UINT nID);
    void OnShowTableView();
    void OnShowPlotView();
    LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);

private:
    BOOL createToolBar();
    BOOL createBars();
    void switchView(int index, UINT command);

    bool m_bCreated = false;
    bool m_logOffPending = false; // a log-on step ran whose log-off record is still to be written

    DECLARE_MESSAGE_MAP()
};
