// The run-samples document: selects and connects one chromatographic system of an acquisition server,
// registers itself for other programs as "Kestrawn:" + the system's name, keeps the system's
// configuration, defaults, status and run queue, polls them on the run-samples frame's timer, and tells
// its views and frame of every change (hints in RunSamplesHints.h).
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/acquisition/ChromSysDefault.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <model/data/acquisition/SystemStatus.h>
#include <model/ui/MDocument.h>

class ChromSys;
class ChromSysConfig;
class CView;
class CWnd;
class InstrumentServer;
class SelectSystemDlg;
class DrummelinAutomation;

class CDrummelinDoc : public MDocument
{
    DECLARE_DYNCREATE(CDrummelinDoc)
public:
    CDrummelinDoc();
    ~CDrummelinDoc() override;

    // --- The connected system (all empty or null until a system is connected) ---
    CString node; // the computer of the acquisition server
    CString systemName;
    CString selectionText3; // further texts of the system selection, passed on unchanged
    CString selectionText4;
    CString wizardMethodSetName;
    int nodeIsLocal = 0;
    std::unique_ptr<InstrumentServer> instrumentServer;
    std::unique_ptr<ChromSys> chromSys;  // the client every command and the poll use
    std::unique_ptr<ChromSys> chromSys2; // the second client, for the live plots
    std::unique_ptr<ChromSysConfig> config;
    ChromSysDefault defaults;

    // --- Poll state ---
    int pollBusy = 0;
    int startupQuestionShowing = 0;
    int closeCountdownArmed = 0;
    int closeCountdownTicks = 0;
    int acquiring = 0;
    std::unique_ptr<SystemStatus> lastStatus;
    SampleSetQueueEntries queue;
    std::unique_ptr<SampleSetQueueEntry> currentEntry;
    std::uint32_t nextQueueReadTick = 0; // GetTickCount value of the next queue read

    // --- Capabilities (set when the system's capabilities are configured) ---
    int flowShown = 0;
    int flowSecondShown = 0;
    int pumpControllable = 0;
    int vialLimit = 999;
    int dualTowerMode = 0;    // non-zero: the system injects from two towers
    int dualTowerPairing = 2; // the tower the tables show: 0 front, 1 rear, 2 both

    int mainViewIndex = 0; // 0 the table host view, 1 the live-plot view
    CString chromProjectName;
    int ready = 0; // answered by IsReady; set by the application when start-up has finished

    // --- Connecting ---
    // Automation, and the run-samples view's start-up with the application's last node and system.
    void SelectSystem(const CString& node, const CString& system);
    // Asks the user for a system when none is connected, then finishes the connection: audit, service
    // dates, other users, and the system-connected hint.
    void ConnectSystem(CWnd* parent);
    // Ends start-up: with ok false the close countdown closes the program on the frame's next tick.
    void EndStartup(bool ok);
    // Asks whether to go on when other users are connected to the system; true to go on.
    bool ConfirmOtherUsers(CWnd* parent);

    // --- Poll, notifier, error report ---
    // One tick of the run-samples frame's status timer.
    void OnStatusTimer();
    // The hint's own step, then the views and the run-samples frame; nothing at all without that frame.
    void NotifyViews(CView* sender, std::uint32_t hint, CObject* hintObject);
    // Shows the message of an acquisition code under the context string (0: none); code 2933 (the
    // connection is lost) drops both clients.
    void ReportSystemError(int code, unsigned int contextId = 0);
    void ShowSystemError(int code, const CString& text, unsigned int contextId);

    // --- Views ---
    // The first view of the class (or a class derived from it), or null.
    CView* FindViewOfClass(const CRuntimeClass* viewClass) const;

    CString GetChromProjectName() const { return chromProjectName; }
    void StoreChromProjectName();

    // The document's automation object (created with the document).
    DrummelinAutomation& Automation() { return *m_automation; }

    // --- The sample tables ---
    // Opens the stored sample set `id` in the sample table with its method (resume as
    // ResumeInfo::SetFromSampleSet takes it); non-zero when it was loaded.
    int LoadSampleSet(quint32 id, int resume);
    // Both tables list their lines again (the tower shown or the two-tower mode changed).
    void RefillSampleTables();
    // The tables are closing: the tab shown is kept for the next start.
    void TablesAboutToClose();

    // Shows the table host view (0) or the live-plot view (1) in the frame; answers the view shown before,
    // or null when nothing changed.
    CView* SwitchMainView(int index);

    // Creates the live-plot view beside the table view, hidden.
    BOOL OnNewDocument() override;
    // After the document's own log-on, the run-samples frame's.
    void OnLogOn() override;
    // Writes the audit record of the closed run-samples window.
    BOOL CanCloseFinalFrame() override;
    void OnCloseDocument() override;

    // The running-object-table name of a system: "Kestrawn:" + system.
    static CString RunningObjectName(const CString& system);

protected:
    void OnSystemInfo();

private:
    friend class DrummelinAutomation;

    void registerRunningObject(const CString& system);
    // Takes the selection's system and clients over and connects the second client; false (with the
    // code reported) when it cannot connect.
    bool takeSelection(SelectSystemDlg& selection);
    bool checkServiceDates();
    void refuseStartup();
    void notifyStatus(std::unique_ptr<SystemStatus> previous);
    void readQueue();

    std::unique_ptr<DrummelinAutomation> m_automation;

    DECLARE_MESSAGE_MAP()
};
