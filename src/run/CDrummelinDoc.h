// The run-samples document: selects and connects one chromatographic system of an acquisition server,
// registers itself for other programs as "Kestrawn:" + the system's name, keeps the system's
// configuration, defaults, status and run queue, polls them on the run-samples frame's timer, and tells
// its views and frame of every change (hints in RunSamplesHints.h).
#pragma once

#include <base/data/Ids.h>
#include <base/data/SysObjSignOff.h>
#include <cstdint>
#include <dialogs/CSampleTableRestrictions.h>
#include <framework/core/CString.h>
#include <functional>
#include <map>
#include <memory>
#include <model/data/acquisition/ChromSysDefault.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <model/data/acquisition/PlotSetting.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <model/data/acquisition/SystemStatus.h>
#include <model/ui/MDocument.h>
#include <run/HtmlEditorData.h>
#include <run/InstrumentMethodCache.h>
#include <run/InstrumentProxies.h>
#include <vector>

class ChromSys;
class ChromSysConfig;
class CMainFrame;
class InstConfig;
class InstMeth;
class InstrumentVolumeProxy;
class CView;
class CWnd;
class InstrumentServer;
class SelectSystemDlg;
class DrummelinAutomation;
class CSampleSetWizard;
class TabSampleTableView;
class CCmdUI;
class CMapNameToInstMethDB;
class SampleSetLine;
class SampleSetMethod;
struct InstrumentMatch;
class WaitForUserDlg;
class SampleSetPausedDlg;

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
    ChromSysDefault defaults; // with the method types the system accepts (LoadMethodCompatibility)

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
    // The live traces the plot view chose (at most four, no spectra), for every acquisition bar's plot;
    // the serial grows with every change.
    PlotSettings plotSettings;
    int plotSettingsSerial = 0;

    // --- Capabilities (set by ConfigureCapabilities from the system's instruments) ---
    int vialLimit = 999;
    int flowShown = 0;
    int flowSecondShown = 0;
    int pumpControllable = 0;
    int allConfigsType32 = 0;
    int hasA7890 = 0;
    int dualTowerMode = 0;    // non-zero: the system injects from two towers
    int dualTowerPairing = 2; // the tower the tables show: 0 front, 1 rear, 2 both
    std::uint8_t injectorPresent = 0;
    int injectorKind = 0;
    int injectorCount = 0;
    std::uint8_t injectorSettingsAllowed = 0;
    std::uint8_t injectorOption = 0;
    std::uint8_t platesRequired = 0;
    std::uint8_t gcInjectorKinds[3] = {}; // 7673, 6890, and the other GC injectors; only ever set
    std::uint8_t vialLayoutWanted = 0;
    std::uint8_t defaultPlatesWanted = 0;
    int acquisitionMode = 0; // the application's processing choice, set with `ready`
    CSampleTableRestrictions restrictions;
    CompatibilityLists compatibilityLists; // read once per document
    bool compatibilityRead = false;
    InstrumentProxies proxies;
    // The line-parameter editors of the system's instruments (the run-samples frame lists them on connect).
    std::vector<HtmlEditorData> htmlEditors;
    InstrumentMethodCache methodCache;
    std::map<quint32, InjectLoopVolume> volumeCache; // by instrument-method id (0: no method)
    InstrumentVolumeProxy* volumeProxy = nullptr;    // the first proxy that answers volumes, once found
    QString volumeProxyType;                         // its model

    int mainViewIndex = 0; // 0 the table host view, 1 the live-plot view
    CString chromProjectName;
    int ready = 0; // answered by IsReady; set by the application when start-up has finished

    // --- Connecting ---
    // Automation, and the run-samples view's start-up with the application's last node and system.
    void SelectSystem(const CString& node, const CString& system);
    // Asks the user for a system when none is connected, then finishes the connection: audit, service
    // dates, other users, and the system-connected hint.
    void ConnectSystem(CWnd* parent);
    // Takes the selection's system and clients over and connects the second client; false (with the
    // code reported) when it cannot connect.
    bool takeSelection(SelectSystemDlg& selection);
    // Ends start-up: with ok false the close countdown closes the program on the frame's next tick.
    void EndStartup(bool ok);
    // Derives from the connected system's instruments what the tables, dialogs and frame may offer,
    // hides the bars and tool commands the system cannot feed, and hands the tables the restrictions.
    void ConfigureCapabilities();
    // Reads the method-compatibility lists once, then filters them by the system's instruments and
    // tells the views when the method types changed.
    void LoadMethodCompatibility();
    // Starts the processing monitor on the acquisition node when it is installed; logs that it is not.
    void ConnectProcessingMonitor();
    // The running-object names of the processing monitor and the message centre.
    static constexpr const char* kProcessingMonitor = "Yarrel";
    static constexpr const char* kMessageCentre = "Ombrey";
    // Closing with Shift held: true when the close came with Shift and the run-samples frame is not
    // closing the program on its own (CDrummelinDocShutDown.cpp).
    bool ShiftCloseWanted() const;
    // With the right to and once the user agreed: audited, the processing monitor ends, the processing
    // server is told (member 13, its answer ignored), the instrument server is shut down, and the message
    // centre ends. Without the right the user is told and nothing is shut down.
    void ShutDownNodeServers();
    // Stores a new dual-tower mode (pairing back to 2, the tables refilled) and shows or hides the
    // frame's dual-tower bar.
    void SetDualTowerMode(int mode);
    // Re-applies the dual-tower choice of the run preferences (systems of dual-tower detectors or with
    // an "A7890" only), then the vial and default plate layouts.
    void ApplyLayouts();
    // Adds the vial rack layout "V" the instruments want, or removes the one added by the program.
    void EnsureVialLayout();
    // Gives a plate autosampler without plate layouts the two default plates.
    void EnsureDefaultPlateLayouts();
    // The application's processing choice; the sample tables hear of a change.
    void SetAcquisitionMode(int mode);
    // The volume the proxies' instrument injects under the method set's instrument method, asked once
    // per method; false for an empty name, without a proxy that answers volumes, or when it cannot tell.
    bool GetProxyInjectionVolume(const CString& methodSetName, float& volume, bool& fixed);
    const InstMeth* FindInstrumentMethodOfSet(const CString& methodSetName);
    // Methods stored anew since they were cached are fetched again, and their volumes asked again.
    void RefreshMethodCache();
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
    // Before the window closes the sample table's changes are kept or dropped as the user says; FALSE
    // when he cancels.
    BOOL SaveModified() override;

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

    // --- Sample-set commands, the wizard, instrument tools, run preferences (CDrummelinDocCommands.cpp) ---
    int loadSamplesKind = 0; // how LoadSampleSet takes the set the project window hands back
    int validationActive = 0;
    CString validationMethodName;
    std::int32_t validationIds[3] = {};
    std::int32_t validationTestId = 0;
    // A new empty method in the sample table with the frame's plates.
    void OnNewSampleSetMethod();
    // Shows the project window selecting a sample set, which it hands back to LoadSampleSet.
    void LoadSamplesFromProject(int kind);
    // The current version of the sample-set method `name` into the sample table; false when none loads.
    bool OpenSampleSetMethod(const CString& name);
    // The sample-set wizard into the sample table; withName keeps the last wizard's method set.
    bool RunSampleSetWizard(bool withName);
    // Automation: a validation test's method (by name) or stored set (by id); only with project option 25.
    void LoadValidationTest(const CString& method, std::int32_t sampleSetId, const std::int32_t ids[3],
                            std::int32_t test);
    // Starts the instrument tool program of a command (22946-22949) for the connected system.
    void StartInstrumentTool(UINT command);
    // Opens the instrument method in the standalone instrument-method editor, for the connected system.
    void SendMethodToEditor(const CString& instrumentMethod);
    // --- Running a sample set (CDrummelinDocRun*.cpp) ---
    // The run command: queues the sample table's method through the run dialog that fits the table, then
    // records the last action, starts a new method in the table and shows the running set.
    void OnRun();
    void OnUpdateRun(CCmdUI* pCmdUI);
    // Checks, resolves and queues the sample table's method; true when a run dialog queued it. Checks the
    // run privilege itself: the last action and the pause-exit dialog reach it without the command.
    bool RunSampleSet();
    // The method against the system's towers, injector and plates; shows why it refuses.
    bool CheckSampleSetMethod(const SampleSetMethod& method);
    // For a system that needs plates: the refusal of these plates (none, or one the project does not
    // define), or 0.
    static unsigned int PlateRefusal(const std::vector<CString>& plateNames);
    // Whether every setup of the instrument method can inject from the line's tower (with check set).
    bool CheckInjectorsForLine(const SampleSetLine& line, const InstMeth& method, bool check);
    // Settles which instrument plays each setup of the methods, asking the user where it cannot tell.
    bool ResolveInstrumentMatches(CMapNameToInstMethDB& methods, std::vector<InstrumentMatch>& matches);
    // Sends the modes, nodes and printer to the system when they changed; with askPrinter a printing run
    // mode asks for a printer when none is chosen. False when the user cancelled or the system refused.
    bool UpdateSystemDefaults(bool askPrinter);
    // The instrument method of a method set, fetched into `methods`; null (said why) when the set or its
    // instrument method cannot be loaded or the set has none.
    const InstMeth* FetchInstrumentMethodOfSet(const CString& methodSetName, CMapNameToInstMethDB& methods);
    // A single injection's line: its method set's instrument method fetched, checked against the towers
    // and matched to the instruments; false (said why) when it cannot be injected.
    bool PrepareSingleInjection(const SampleSetLine& line, CMapNameToInstMethDB& methods,
                                std::vector<InstrumentMatch>& matches, quint32& instMethId);
    // The defaults for a single injection: a printer is asked for only when the line prints.
    bool UpdateSystemDefaultsForLine(const SampleSetLine& line);
    // Stores the sample table's method under the reserved name for an unnamed run; the entry takes that
    // version's id, so each workstation's entry names its own version.
    bool StoreTemporaryMethod(SampleSetQueueEntry& entry);
    // The database error box: `text`, then the code and the database's text for it.
    void ReportDatabaseError(int code, const CString& text);
    TabSampleTableView* SampleTable() const;
    // The application keeps the last action; it installs how a run records it (kind, name).
    using LastActionRecorder = std::function<void(int kind, const CString& name)>;
    static void SetLastActionRecorder(LastActionRecorder recorder);
    static void RecordLastAction(int kind, const CString& name);
    // The project window lists the stored sample sets; the application installs how it learns that the
    // set running on the system changed (one began or one ended), so that a finished set shows there
    // without the user asking for the list again.
    using RunningSetListener = std::function<void()>;
    static void SetRunningSetListener(RunningSetListener listener);

    // --- Run control (CDrummelinDocAbort.cpp, CDrummelinDocPause.cpp, CDrummelinDocPrompts.cpp,
    //     CDrummelinDocFlow.cpp) ---
    CString stoppedSetName; // the set the user stopped last
    quint32 stoppedSetId = GetNULL_IDENT();
    WaitForUserDlg* waitForUserDialog = nullptr; // open while the run waits for this user
    SampleSetPausedDlg* pausedDialog = nullptr;  // open while the run is paused
    // Stops the running set: asks how while it injects, asks for a sign-off, and checks the privileges
    // itself (the acquisition bar and the tool bar reach it too).
    void OnAbort();
    // The abort command's work; true when the system was told to stop.
    bool AbortRun();
    void OnUpdateAbort(CCmdUI* pCmdUI);
    // Pauses the running set and opens its lines in the sample table (state 3) for editing.
    void OnPauseAndEdit();
    void OnUpdatePauseAndEdit(CCmdUI* pCmdUI);
    void OnStopFlow();
    void OnChangeFlow();
    void OnUpdateFlow(CCmdUI* pCmdUI);
    // The mode bar's and the queue table's immediate changes of the running entry; 2948 is not shown. A
    // signature given for the change goes with it.
    void SetRunModeImmediate(int mode, const SysObjSignOff::Signature* signature = nullptr);
    void SetSysSuitImmediate(int mode);
    // Whether the user may move or remove `entry` (null: the queue as a whole): privilege 50, or 49 when
    // the entry and every waiting entry are the user's own.
    bool MayChangeQueue(const SampleSetQueueEntry* entry) const;
    bool CanEditRunningSet() const;
    // Shows the injections being acquired in the review program; only while this project's set runs.
    void OnReviewCurrentData();
    void OnUpdateReviewCurrentData(CCmdUI* pCmdUI);
    // The instrument method of that name fetched into `methods` and matched to the system's instruments;
    // null (said why) when it is not stored or the matching was refused.
    const InstMeth* ResolveInstrumentMethod(const CString& name, CMapNameToInstMethDB& methods,
                                            std::vector<InstrumentMatch>& matches);
    // Sets the instruments up with the run preferences' instrument method while the system is idle.
    void OnSetUpInstruments();
    void OnUpdateSetUpInstruments(CCmdUI* pCmdUI);
    // The poll's part: opens and closes the wait-for-user and paused prompts by the status.
    void UpdateRunPrompts();

protected:
    void OnSystemInfo();
    void OnLoadSamples();
    void OnSampleSetWizard();
    void OnSampleSetWizardAgain();
    void OnOpenSampleSetMethod();
    void OnNewWizardTemplate();
    void OnUpdateNewWizardTemplate(CCmdUI* pCmdUI);
    void OnEditWizardTemplate();
    void OnRunPreferences();
    void OnShowTab(UINT nID);
    void OnUpdateShowTab(CCmdUI* pCmdUI);
    void OnUpdateInstrumentTool(CCmdUI* pCmdUI);

private:
    friend class DrummelinAutomation;

    void registerRunningObject(const CString& system);
    bool checkServiceDates();
    void refuseStartup();
    void notifyStatus(std::unique_ptr<SystemStatus> previous);
    void readQueue();
    // The queue entry's values that come from the user, the defaults and the table's method.
    void fillRunEntry(SampleSetQueueEntry& entry, const TabSampleTableView& table) const;

    // ConfigureCapabilities by topic: one instrument's effect by its type, the injector modules, the
    // model sub-type's positions, the instruments with a proxy, the bars nothing feeds.
    struct CapabilityScan;
    void applyInstrument(const InstConfig& instrument, CapabilityScan& seen);
    void applyInjectorModule(const InstConfig& instrument, CapabilityScan& seen);
    void applyModelSubType(int subType);
    void applyProxyInstrument(const InstConfig& instrument, CapabilityScan& seen);
    // Offers the functions the model's proxy reports; false when it has no proxy that can tell.
    bool offerProxyFunctions(const InstConfig& instrument, CapabilityScan& seen);
    void hideBarsNotFed(CMainFrame& frame, const CapabilityScan& seen);

    // The sample table when its content may be replaced: asked first while it edits the running set
    // (`question`) or holds unsaved changes; null when the user keeps it.
    TabSampleTableView* replaceableSampleTable(unsigned int question);
    void presetWizard(CSampleSetWizard& wizard, bool withSystemPresets);
    void closeRunPrompts();

    std::unique_ptr<DrummelinAutomation> m_automation;

    DECLARE_MESSAGE_MAP()
};
