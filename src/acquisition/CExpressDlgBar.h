// The acquisition control bar that every child frame carries at its bottom edge: the connected system's
// status, a small live plot and the run commands, reachable from any window. The frame holds it as a
// member and creates it; the bar knows of its frame only its parent window. Every bar that exists hears
// each status poll (PushStatus); the review frame's bar alone acts when a single injection ends.
#pragma once

#include "NotifyButton.h"

#include <base/data/FieldDef.h>
#include <base/data/Ids.h>
#include <base/ui/MDialogBar.h>
#include <framework/ui/windows/CToolTipCtrl.h>
#include <memory>
#include <resources/ResourceIds.h>
#include <vector>

class BaselineMonitorExitDlg;
class PumpPurgeWizard;
class CDrummelinDoc;
class RealTimePlotControl;
class SingleInjectDlg;
class SystemStatus;

class CExpressDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(CExpressDlgBar)
public:
    // The record of the bar's settings, and the project record of the last method.
    static constexpr const char* kPrefOwner = "KestrawnAcquisitionBar";
    static constexpr const char* kPrefName = "V5.0";
    static constexpr const char* kMruMethodName = "KestrawnMruMethod";
    // The width a run or injection start gives the scrolling window, in minutes.
    static constexpr double kStartWindowMinutes = 10.0;

    CExpressDlgBar();
    ~CExpressDlgBar() override;

    using MDialogBar::Create;
    // Creates the bar at the frame's bottom edge (it docks nowhere else); FALSE when it cannot.
    // `afterRunActions`: this bar opens the review or the report when a single injection ends.
    BOOL Create(CFrameWnd* frame, bool afterRunActions = false);
    // A bar for a frame of another window, docked at its bottom with the stored settings and shown as
    // the program's instrument-bar flag says (the maker the application registers for those frames).
    static std::unique_ptr<CControlBar> MakeForFrame(CFrameWnd& frame);

    // Every bar that exists, in the order the frames made them.
    static const std::vector<CExpressDlgBar*>& Bars();
    // The bar of the main window's active child frame when that frame takes instrument commands, or null.
    static CExpressDlgBar* OfActiveWindow();
    // A status poll (refresh: the main frame pushing the last status again) to every bar, then the
    // after-run check on the bar that makes it.
    static void PushStatus(const SystemStatus* status, const SystemStatus* previous, BOOL refresh);

    // --- Status (see CExpressDlgBarStatus.cpp) ---
    // Shows what the system reports in `status`; nothing until a status and its predecessor exist. A
    // text the status leaves empty keeps the one shown.
    void UpdateFromInstrumentStatus(const SystemStatus* status, const SystemStatus* previous, BOOL refresh);
    // When a single injection has just ended: its injections into review, or their report, as the
    // user's preference says.
    void OnRunFinished(const SystemStatus* status, const SystemStatus* previous);
    // The chromatograms of the current or last run.
    const Ids& AcquiredIds() const { return m_acquiredIds; }
    void SetAcquiredIds(const Ids& ids) { m_acquiredIds = ids; }

    // --- Live plot ---
    RealTimePlotControl* Plot() const;
    // Switches the scrolling window on with the start width, or off.
    void ShowScrollingPlot(bool on);
    void SaveScrollingState();
    double TimeWindowWidth() const { return m_timeWindowWidth; }
    // Asks for a new width of the time window (right click on its button).
    void OnEditTimeWindow();

    // --- Commands ---
    // The tool tip of a control: empty without a connected system.
    CString ToolTipText(UINT id) const;
    // Enables and disables the buttons by the commands' rules.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // --- Single injection and equilibration (see CExpressDlgBarInject.cpp) ---
    // The single-injection rule: the privilege, a connected system that is idle or monitors the
    // baseline; the dialog's Inject also while a single injection waits for its next one.
    bool SingleInjectionAllowed(bool inject) const;
    SingleInjectDlg* SingleInjection() const { return m_singleInjectDlg; }
    void SingleInjectionClosed() { m_singleInjectDlg = nullptr; }
    // Ends baseline monitoring before something else starts on the system and waits until the system
    // is idle; false when it still monitors (the abort was refused or the wait cancelled).
    bool ExitBaselineMonitoring();
    BaselineMonitorExitDlg* BaselineExit() const { return m_baselineExitDlg; }
    bool SavedScrolling() const { return m_savedScrolling; }
    void OnSingleInjection();
    void OnEquilibrate();
    // The pump purge wizard, modal; it hears every status while it is open (see CExpressDlgBarPurge.cpp).
    void OnPumpPurge();
    void OnUpdatePumpPurge(CCmdUI* pCmdUI);

    // --- Preferences ---
    void LoadBarPrefs();
    void SaveBarPrefs();
    // Kept in the record for the pump area this edition does not show.
    double m_flowChangeValue = 1.0;
    int m_flowChangeChecked = 0;
    double m_wavelength = 254.0;
    int m_plotMode = 0; // 1 while baseline monitoring from this bar runs, 2 after it was aborted here

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPlotOption(UINT nID);
    void OnRun();
    void OnUpdateRun(CCmdUI* pCmdUI);
    void OnAbort();
    void OnUpdateAbort(CCmdUI* pCmdUI);
    void OnReviewAcquired();
    void OnUpdateReviewAcquired(CCmdUI* pCmdUI);
    void OnNewMethodSet();
    void OnUpdateNewMethodSet(CCmdUI* pCmdUI);
    void OnUpdatePlotOption(CCmdUI* pCmdUI);
    void OnUpdateSingleInjection(CCmdUI* pCmdUI);
    void OnUpdateEquilibrate(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void initControls();
    void showValue(UINT id, kw::res::StringId format, double value);
    void updateAcquiredIds(CDrummelinDoc& doc);
    void updateManualInjectPrompt(const SystemStatus& status, CDrummelinDoc* doc);
    // When the user asked for it: the review window takes what was acquired since it read the chromatogram
    // it shows, if that is one this run acquires.
    void refreshLiveReview() const;
    // The injections of the chromatograms into review, shown; nothing without the review privilege or
    // when one of them has no injection.
    void reviewInjections(const Ids& chromIds);
    // Shows the report of a run's chromatograms, with the report method their method set names.
    void reportChromatograms(const Ids& chromIds, const CString& methodSetName);
    bool isChecked(UINT id) const;
    void setChecked(UINT id, bool on);
    void applyPrefs(const std::vector<double>& fields);

    // Equilibration: the instruments set up (0) or the baseline monitored (1) under the method.
    void equilibrate(const CString& methodName, int mode);

    SingleInjectDlg* m_singleInjectDlg = nullptr;
    BaselineMonitorExitDlg* m_baselineExitDlg = nullptr;
    PumpPurgeWizard* m_pumpPurgeWizard = nullptr;
    FieldDef m_timeWindowField;
    CString m_lastMethodName;
    Ids m_acquiredIds;
    bool m_afterRunActions = false;
    bool m_savedScrolling = false;
    double m_timeWindowWidth = 1.0;
    NotifyButton m_timeWindowButton;
    CToolTipCtrl m_toolTips;
};

// The run-samples document the bars act on, or null.
CDrummelinDoc* ExpressBarRunDocument();
// Whether the bars count the system as connected: the document with its client and a last status.
bool ExpressBarConnected(const CDrummelinDoc* doc);
