// The pump purge from the acquisition bar over a real kestrawn-acqd on the manual clock: what page 1
// offers, the injector purge from the flows reached to the flows back at zero, the pump purge's
// five-minute limit and its live flow changes, refusals that stop the purge, the clean-up on Cancel, and
// the method set the system runs without a user.
#include "RunTestSupport.h"

#include <acquisition/CExpressDlgBar.h>
#include <acquisition/GaugeNotify.h>
#include <acquisition/MGaugeControl.h>
#include <acquisition/PPWizPages.h>
#include <acquisition/PumpPurgeWizard.h>
#include <acquisition/PurgePumpEntry.h>
#include <acquisition/SystemMethodSet.h>
#include <app/TolvaneApp.h>
#include <dialogs/CSampleTableRestrictions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/BMethSet.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <resources/purge_ids.h>

namespace runtest {
namespace {

// Runs the purge wizard from the run window's acquisition bar and checks its states, the pump's
// flows on the server and the methods it stores and removes. connect() builds the system and polls
// until the document holds a status; runWizard() then opens the wizard, and a modal hook runs the
// test's script while the wizard is still open. Waiting states move on when poll() advances the
// clock by one period. The back-end variant repeats its tests on both databases. The class below
// adds nothing of its own and serves as the application the fixture creates.
class PumpPurgeApp : public TolvaneApp
{
};

// Keeps what an update handler decides instead of applying it to a control, so a test can call the
// handler directly and read the answer.
class PurgeCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
    bool enabled = false;
};

class PumpPurgeTest : public RunSamplesTest
{
protected:
    // connect() casts the application to TolvaneApp, which holds only because this override
    // creates one.
    CWinApp* createApp() override { return new PumpPurgeApp; }

    void TearDown() override
    {
        // Cleared before the base class tears down the windows, so that no hook of a finished test
        // is called for them.
        AfxSetModalHook({});
        RunSamplesTest::TearDown();
        Environment::SetTolvane(true); // the application object chose the edition from its settings
    }

    // A system of an autosampler, the binary pump and a UV detector (or what is given), connected.
    void connect(const std::vector<TestInstrument>& instruments = {{9, 1}, {13, 2}, {4, 3}})
    {
        // The first number of a pair is the instrument type: 13 is the binary pump, the number the
        // tests also pass to setups.Find.
        makeSystem("LC1", instruments);
        openWindow();
        static_cast<TolvaneApp*>(app)->m_pRunSamplesTemplate = runTemplate;
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        poll();
        poll();
        ASSERT_TRUE(doc->lastStatus);
    }

    void poll() { advance(CMainFrame::kStatusPeriodMs); }
    CExpressDlgBar& bar() { return frame->m_wndExpressBar; }

    // Opens the wizard from the bar and runs `script` on it; message boxes are read and answered.
    void runWizard(const std::function<void(PumpPurgeWizard&)>& script)
    {
        bool ran = false;
        // The hook is called for each modal window, also for a message box the wizard opens while
        // the script runs. Such a box takes the first branch, so the script is not entered a
        // second time.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(boxAnswer);
                return;
            }
            auto* wizard = dynamic_cast<PumpPurgeWizard*>(&modal);
            ASSERT_NE(wizard, nullptr) << "an unexpected modal window";
            // Set before the script, so that a script left early by a failed assertion still
            // counts as an opened wizard.
            ran = true;
            script(*wizard);
            // A script that did not close the wizard, for instance after a failed assertion, would
            // leave the modal loop running; cancelling ends it.
            if (wizard->ContinueModal())
                cancel(*wizard);
        });
        bar().SendMessage(WM_COMMAND, ID_PUMP_PURGE, 0);
        // The hook refers to `ran` and `script`, which end with this call.
        AfxSetModalHook({});
        EXPECT_TRUE(ran) << "the wizard opened";
    }

    static void cancel(PumpPurgeWizard& wizard) { wizard.SendMessage(WM_COMMAND, IDCANCEL, 0); }
    static void tick(PumpPurgeWizard& wizard, UINT id)
    {
        // Sets the check without sending a click; the wizard finds it when Next is pressed.
        wizard.GetActivePage()->CheckDlgButton(int(id), BST_CHECKED);
    }
    static void typeFlows(PumpPurgeWizard& wizard, const char* a, const char* b)
    {
        wizard.GetActivePage()->SetDlgItemText(IDC_PP_FLOW_A, CString(a));
        wizard.GetActivePage()->SetDlgItemText(IDC_PP_FLOW_B, CString(b));
    }
    // Looks among the wizard's own buttons first and then on the active page. A control that is
    // missing or hidden counts as not enabled, so a false answer does not tell which of these it
    // is.
    static bool enabled(PumpPurgeWizard& wizard, UINT id)
    {
        CWnd* item = wizard.GetDlgItem(int(id));
        if (item == nullptr)
            item = wizard.GetActivePage()->GetDlgItem(int(id));
        return item != nullptr && item->IsWindowEnabled() && item->IsWindowVisible();
    }
    // Reads the flows from the system and not from the wizard, and splits the pump's total into
    // its two channels. The pair of -1 means that no pump entry was found, a value no real flow
    // can have.
    std::pair<double, double> pumpFlows()
    {
        Flow flows;
        EXPECT_EQ(doc->chromSys->GetFlow(flows), ACQ_OK);
        const OneFlow* entry = purge::FindPumpEntry(flows);
        return entry != nullptr ? std::make_pair(purge::FlowA(*entry), purge::FlowB(*entry))
                                : std::make_pair(-1.0, -1.0);
    }

    std::vector<CString> messages;
    int boxAnswer = IDOK;
};

class PumpPurgeOnBackendTest : public PumpPurgeTest, public ::testing::WithParamInterface<testdb::Backend>
{
protected:
    testdb::Backend backend() const override { return GetParam(); }
};

// The name the wizard gives its temporary method set. The instrument method has the same name, and
// the processing methods add a suffix to it, so the clean-up checks depend on this text.
const CString kPurgeSetName("Pump Purge Temporary");

TEST(PurgePumpEntryTest, AFlowIsReachedWhenItEqualsTheRequestToTheMicrolitreCutNotRounded)
{
    const struct
    {
        // The flow is cut to three decimals: 1.0004 becomes 1.000 and is reached, 0.9996 becomes
        // 0.999 and is not, although rounding would accept it. The value 0.3 has no exact binary
        // form and must still match itself.
        double flow, requested;
        bool reached;
    } cases[] = {{1.0004, 1.000, true}, {0.9996, 1.000, false}, {0.0, 0.0, true},
                 {0.0009, 0.0, true},   {1.002, 1.000, false},  {0.3, 0.3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        EXPECT_EQ(purge::FlowReached(c.flow, c.requested), c.reached);
    }
}

TEST(PurgePumpEntryTest, TheTwoFlowsAreThePumpsTotalSplitByItsCompositionAndComeBackUnchanged)
{
    Flow flows;
    flows.resize(2);
    // The pump is recognised by its two channel ids and not by its place, so it is put second
    // behind an entry without them.
    flows[1].channelIds[0] = purge::kChannelA;
    flows[1].channelIds[1] = purge::kChannelB;
    OneFlow* entry = purge::FindPumpEntry(flows);
    ASSERT_EQ(entry, &flows[1]);
    for (const auto& [a, b] : {std::pair{0.3, 0.7}, {1.0, 1.0}, {2.5, 0.0}, {0.0, 0.001}}) {
        // Flows of 0.3 and 0.7 are kept as a total of 1.0 with a mix of 30 to 70, from which 0.3
        // and 0.7 are worked out again. The check uses FlowReached because the arithmetic may
        // leave a last-digit difference.
        purge::SetFlows(*entry, a, b);
        EXPECT_DOUBLE_EQ(entry->flowRate, a + b);
        EXPECT_TRUE(purge::FlowReached(purge::FlowA(*entry), a)) << a;
        EXPECT_TRUE(purge::FlowReached(purge::FlowB(*entry), b)) << b;
    }
    // With a total of zero the shares cannot be worked out by division, yet the mix must still add
    // up to 100.
    purge::SetFlows(*entry, 0.0, 0.0);
    EXPECT_EQ(entry->flowRate, 0.0);
    EXPECT_DOUBLE_EQ(entry->composition[0] + entry->composition[1], 100.0) << "zero flow keeps a valid mix";
}

TEST_F(PumpPurgeTest, PageOneOffersWhatThePumpAndTheSystemAllowAndNothingWithoutThePump)
{
    connect();
    runWizard([&](PumpPurgeWizard& wizard) {
        EXPECT_TRUE(wizard.BothPumps());
        for (const UINT id : {IDC_PP_PUMP_PURGE, IDC_PP_INJECTOR_PURGE, IDC_PP_DETECTOR_PURGE})
            EXPECT_TRUE(enabled(wizard, id)) << id;
    });
    // Each of the other purges only where the system can do it.
    for (const int preparation :
         {CSampleTableRestrictions::PurgeInjector, CSampleTableRestrictions::PurgeDetector}) {
        SCOPED_TRACE(preparation);
        doc->restrictions.preparations[preparation] = 0;
        runWizard([&](PumpPurgeWizard& wizard) {
            EXPECT_TRUE(enabled(wizard, IDC_PP_PUMP_PURGE));
            EXPECT_EQ(enabled(wizard, IDC_PP_INJECTOR_PURGE),
                      preparation != CSampleTableRestrictions::PurgeInjector);
            EXPECT_EQ(enabled(wizard, IDC_PP_DETECTOR_PURGE),
                      preparation != CSampleTableRestrictions::PurgeDetector);
        });
        // Put back, so that the next case takes away only its own preparation.
        doc->restrictions.preparations[preparation] = 1;
    }
}

TEST_F(PumpPurgeTest, WithoutTheBinaryPumpNothingIsOfferedAndNextStaysOnPageOne)
{
    connect({{9, 1}, {4, 3}});
    runWizard([&](PumpPurgeWizard& wizard) {
        EXPECT_FALSE(wizard.AnyPump());
        for (const UINT id : {IDC_PP_PUMP_PURGE, IDC_PP_INJECTOR_PURGE, IDC_PP_DETECTOR_PURGE})
            EXPECT_FALSE(enabled(wizard, id)) << id;
        // With no purge to choose, Next has no page to lead to and the index stays at 0.
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
    });
}

TEST_F(PumpPurgeTest, WithoutTheSystemPrivilegeThePurgeIsDisabled)
{
    connect();
    PurgeCmdUI ui;
    bar().OnUpdatePumpPurge(&ui);
    EXPECT_TRUE(ui.enabled);
    logOn("chem", testdb::kChemistPassword);
    // `ui` still holds true from the first call, so the false checked below must come from a new
    // Enable call.
    bar().OnUpdatePumpPurge(&ui);
    EXPECT_FALSE(ui.enabled);
}

TEST_P(PumpPurgeOnBackendTest, TheInjectorPurgeRunsFromTheFlowsReachedToZeroFlowAndCancelRemovesWhatItStored)
{
    connect();
    std::vector<int> states;
    runWizard([&](PumpPurgeWizard& wizard) {
        tick(wizard, IDC_PP_INJECTOR_PURGE);
        wizard.PressNext();
        ASSERT_EQ(static_cast<MPropertyPage*>(wizard.GetActivePage())->GetHelpID(),
                  UINT(IDD_PP_INJECTOR_FLOWS))
            << "page 6";
        typeFlows(wizard, "1.0", "1.0");
        wizard.PressNext();
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kWaitInjectorFlows);
        EXPECT_EQ(pumpFlows(), std::make_pair(1.0, 1.0));
        EXPECT_TRUE(enabled(wizard, ID_WIZFINISH) == false) << "a disabled Finish while busy";
        // The pump already reports the new flows, but the wizard leaves the waiting state only
        // when a poll looks at them.
        poll();
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kInjectorRunning);

        // The queued entry: the reserved sample set of one purge line on the temporary method set.
        SampleSetQueueEntries queue;
        SampleSetQueueEntry* current = nullptr;
        ASSERT_EQ(doc->chromSys->ReadQueue(queue, &current), ACQ_OK);
        // ReadQueue hands the running entry over to the caller, who has to delete it. The purge
        // entry may be running or still waiting, so whichever is there is taken.
        std::unique_ptr<SampleSetQueueEntry> running(current);
        const SampleSetQueueEntry* entry =
            running ? running.get() : (queue.empty() ? nullptr : &queue.front());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->sampleSetName, CString("!ZelPurgeWiz"));
        // Follows the references one by one: from the entry to its sample set method, then to the
        // method set of its line, the instrument method of that set and the pump's setup in it.
        std::unique_ptr<Method> stored = Method::FetchPoly(entry->methodId);
        const auto* method = dynamic_cast<const SampleSetMethod*>(stored.get());
        ASSERT_NE(method, nullptr);
        ASSERT_EQ(method->lines.size(), 1u);
        EXPECT_EQ(method->lines[0].function, SampleSetLine::kInjectorPurge);
        EXPECT_EQ(method->lines[0].methSetName, kPurgeSetName);
        std::unique_ptr<Method> set = Method::FetchPoly(kPurgeSetName, Method::kMethodSet);
        ASSERT_NE(set, nullptr);
        std::unique_ptr<Method> inst =
            Method::FetchPoly(static_cast<MethSet*>(set.get())->GetInstMethName(), Method::kInstrumentMethod);
        ASSERT_NE(inst, nullptr);
        const InstSetup* pump = static_cast<InstMeth*>(inst.get())->setups.Find(13);
        ASSERT_NE(pump, nullptr);
        EXPECT_EQ(pump->flows[0], 1.0);
        EXPECT_EQ(pump->flows[1], 1.0);

        // Forty polls of three seconds give the purge two minutes at most, so a stuck one ends in
        // a failed check and not in an endless loop.
        for (int i = 0; i < 40 && wizard.PurgeState() != PumpPurgeWizard::kInjectorDone; ++i) {
            poll();
            // Kept for the order check below: the state numbers grow along the purge, so a sorted
            // list means that it did not fall back to an earlier state.
            states.push_back(wizard.PurgeState());
        }
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kInjectorDone);
        // The run ends (9), the flows go to zero (10) and are waited for (11, passed at once when the pump
        // stops at the command) before the purge is done (12).
        EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
        for (const int state : states)
            EXPECT_TRUE(state == PumpPurgeWizard::kInjectorRunning ||
                        state == PumpPurgeWizard::kWaitInjectorZero ||
                        state == PumpPurgeWizard::kInjectorDone)
                << state;
        EXPECT_EQ(pumpFlows(), std::make_pair(0.0, 0.0));
        EXPECT_TRUE(enabled(wizard, ID_WIZFINISH)) << "Back and Finish once done";
        cancel(wizard);
    });
    EXPECT_TRUE(messages.empty()) << "the flows are as the wizard found them: no question";
    EXPECT_EQ(Method::IdFromName(kPurgeSetName, Method::kMethodSet), GetNULL_IDENT());
    EXPECT_EQ(Method::IdFromName(kPurgeSetName, Method::kInstrumentMethod), GetNULL_IDENT());
    SampleSetDB purgeSet;
    // Fetch answers 0 when it finds the set; the 1 here means that none has this name.
    EXPECT_EQ(purgeSet.Fetch(CString("!ZelPurgeWiz")), 1) << "the stored sample set is removed";
}

TEST_P(PumpPurgeOnBackendTest, CancelRemovesTheMethodSetWithItsMethodsAndAsksOnlyWhenTheFlowsChanged)
{
    connect();
    BMethSet set;
    set.Build({13, 4}, false);
    set.instMeth.setups.Find(4)->channels = {CString("UV")};
    ASSERT_EQ(set.StoreAs(kPurgeSetName), 0);
    const std::vector<CString> procs{kPurgeSetName + " UV", kPurgeSetName + " Ch2", kPurgeSetName + " Ch3"};
    // Checked before the cancel, since a method that was missing from the start would make the
    // checks for its removal pass.
    for (const CString& proc : procs)
        ASSERT_NE(Method::IdFromName(proc, Method::kProcessingMethod), GetNULL_IDENT())
            << proc.toQString().toStdString();

    boxAnswer = IDYES;
    runWizard([&](PumpPurgeWizard& wizard) {
        wizard.requestedA = 0.5; // as a purge that ended early leaves them
        cancel(wizard);
    });
    // One question, raised because the requested 0.5 differs from the zero flow found when the
    // wizard opened.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_PP_RESTORE_FLOWS));
    EXPECT_EQ(pumpFlows(), std::make_pair(0.0, 0.0)) << "restored";
    EXPECT_EQ(Method::IdFromName(kPurgeSetName, Method::kMethodSet), GetNULL_IDENT());
    EXPECT_EQ(Method::IdFromName(kPurgeSetName, Method::kInstrumentMethod), GetNULL_IDENT());
    for (const CString& proc : procs)
        EXPECT_EQ(Method::IdFromName(proc, Method::kProcessingMethod), GetNULL_IDENT())
            << proc.toQString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, PumpPurgeOnBackendTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST_F(PumpPurgeTest, ThePumpPurgeStopsAtFiveMinutesAndAGaugeChangeKeepsItsTimer)
{
    connect();
    runWizard([&](PumpPurgeWizard& wizard) {
        tick(wizard, IDC_PP_PUMP_PURGE);
        wizard.PressNext();
        wizard.PressNext();
        typeFlows(wizard, "1.0", "0.5");
        wizard.PressNext();
        ASSERT_EQ(wizard.PurgeState(), PumpPurgeWizard::kPumpsRunning);
        EXPECT_TRUE(wizard.TimerRunning());
        EXPECT_EQ(pumpFlows(), std::make_pair(1.0, 0.5));
        const std::int64_t started = wizard.PurgeStartSeconds();
        EXPECT_FALSE(enabled(wizard, ID_WIZNEXT)) << "no Next while the pumps purge";
        EXPECT_FALSE(enabled(wizard, IDC_PP_RESTART));
        for (int i = 0; i < 20; ++i)
            poll(); // one minute

        // A new flow for pump A in its gauge: applied at once, the purge goes on counting.
        GaugeNotify record;
        // Builds the notification a gauge sends its parent and passes it to the page by hand. The
        // record is a local, which is enough because SendMessage returns after it has been
        // handled.
        record.hdr.hwndFrom = wizard.GetActivePage()->GetDlgItem(IDC_PP_GAUGE_A)->m_hWnd;
        record.hdr.idFrom = IDC_PP_GAUGE_A;
        record.hdr.code = MGaugeControl::kMarkersCommitted;
        record.markers[0] = 2.0;
        wizard.GetActivePage()->SendMessage(WM_NOTIFY, IDC_PP_GAUGE_A, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(pumpFlows(), std::make_pair(2.0, 0.5));
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kPumpsRunning);
        // The five minutes count from the first start. A start time renewed by each flow change
        // would let the purge run past its limit.
        EXPECT_EQ(wizard.PurgeStartSeconds(), started);

        // Twenty polls are done and up to eighty follow: 100 polls of three seconds make the 300
        // seconds at which the purge has to stop.
        for (int i = 0; i < 80 && wizard.PurgeState() == PumpPurgeWizard::kPumpsRunning; ++i)
            poll();
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kIdle) << "stopped at five minutes";
        EXPECT_GE(PumpPurgeWizard::NowSeconds() - started, 300);
        EXPECT_LT(PumpPurgeWizard::NowSeconds() - started, 310);
        EXPECT_EQ(pumpFlows(), std::make_pair(0.0, 0.0));
        EXPECT_TRUE(enabled(wizard, ID_WIZNEXT));
        EXPECT_FALSE(enabled(wizard, IDC_PP_RESTART)) << "the limit is spent";
        cancel(wizard);
    });
}

TEST_F(PumpPurgeTest, ZeroFlowsStartNoTimer)
{
    connect();
    runWizard([&](PumpPurgeWizard& wizard) {
        tick(wizard, IDC_PP_PUMP_PURGE);
        wizard.PressNext();
        wizard.PressNext();
        typeFlows(wizard, "0", "0");
        wizard.PressNext();
        // The purge counts as running, but with nothing flowing there is no time to limit, so no
        // timer starts and the start time stays 0.
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kPumpsRunning);
        EXPECT_FALSE(wizard.TimerRunning());
        EXPECT_EQ(wizard.PurgeStartSeconds(), 0);
        cancel(wizard);
    });
}

TEST_F(PumpPurgeTest, ARefusedFlowIsReportedAndNotWaitedFor)
{
    connect();
    runWizard([&](PumpPurgeWizard& wizard) {
        // Set on the wizard directly, past the flow page and its fields, so that the refusal comes
        // from the system.
        wizard.requestedA = 20.0; // beyond what the pump can deliver
        wizard.SetPurgeState(PumpPurgeWizard::kSetInjectorFlows);
        EXPECT_EQ(wizard.PurgeState(), PumpPurgeWizard::kIdle);
        ASSERT_EQ(messages.size(), 1u);
        messages.clear();
        cancel(wizard);
    });
}

TEST_F(PumpPurgeTest, AMethodSetThatCannotBeStoredIsReportedAndNothingIsQueued)
{
    connect();
    InstMeth held;
    held.SetName(kPurgeSetName);
    ASSERT_EQ(held.Store("admin"), 0);
    // The instrument method already has the wizard's name and is marked for edit by another user,
    // so the wizard cannot store its own over it.
    ASSERT_EQ(held.MarkForEdit(CString("chem")), Method::kMarked);
    runWizard([&](PumpPurgeWizard& wizard) {
        wizard.requestedA = wizard.requestedB = 0.0;
        wizard.SetPurgeState(PumpPurgeWizard::kRunInjector);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(
            messages[0].toQString().contains(Resources::string(IDS_PP_METHOD_SET_NOT_STORED).toQString()));
        SampleSetQueueEntries queue;
        SampleSetQueueEntry* current = nullptr;
        ASSERT_EQ(doc->chromSys->ReadQueue(queue, &current), ACQ_OK);
        delete current;
        EXPECT_TRUE(queue.empty());
        EXPECT_EQ(current, nullptr);
        messages.clear();
        cancel(wizard);
    });
}

TEST_F(PumpPurgeTest, TheSystemMethodSetFollowsTheReportedMethodSetOrTheConfiguredInstruments)
{
    connect();
    InstMeth instruments;
    instruments.SetName(CString("MS1 instruments"));
    instruments.setups.push_back(InstSetup(13));
    instruments.setups.back().flows[0] = 0.7;
    instruments.setups.push_back(InstSetup(4));
    ASSERT_EQ(instruments.Store("admin"), 0);
    MethSet ms1;
    ms1.SetName("MS1");
    ms1.instMethName = instruments.GetName();
    ASSERT_EQ(ms1.Store("admin"), 0);

    // While the system monitors its baseline (2) or injects once (3) its second name is the one it runs.
    struct ReportedMethodSet
    {
        int runState;
        const char* first;
        const char* second;
        bool fromMS1;
    };
    for (const ReportedMethodSet& reported : {ReportedMethodSet{SystemStatus::kInjecting, "MS1", "", true},
                                              {SystemStatus::kIdle, "MS1", "", true},
                                              {SystemStatus::kInjecting, "", "MS1", false},
                                              {SystemStatus::kBaseline, "", "MS1", true},
                                              {SystemStatus::kSingleInjection, "", "MS1", true},
                                              {SystemStatus::kSingleInjection, "MS1", "", false}}) {
        SCOPED_TRACE(testing::Message() << "state " << reported.runState << " names '" << reported.first
                                        << "', '" << reported.second << "'");
        doc->lastStatus->runState = reported.runState;
        doc->lastStatus->methodSetName = CString(reported.first);
        doc->lastStatus->secondMethodSetName = CString(reported.second);
        BMethSet fromCurrent;
        BuildSystemMethodSet(fromCurrent, *doc, true, true);
        // A name in the other place is ignored: "MS1" as second name counts for nothing while a
        // set injects, and as first name for nothing during a single injection.
        EXPECT_EQ(fromCurrent.instMeth.setups == instruments.setups, reported.fromMS1);
    }

    // A single injection on MS1: the system names MS1 as the set it runs, and the method set follows it.
    SampleSetLine single(SampleSetLine::kInjectSamples);
    single.sampleName = "Purge check";
    single.methSetName = "MS1";
    single.platePosition = "1";
    single.injVolume = 5.0;
    single.runTime = 1.0;
    CMapNameToInstMethDB methods;
    InstrumentMatches matches;
    quint32 instMethId = 0;
    ASSERT_TRUE(doc->PrepareSingleInjection(single, methods, matches, instMethId));
    ASSERT_EQ(doc->chromSys->Inject(single, matches, instMethId, CString()), ACQ_OK);
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kSingleInjection);
    EXPECT_EQ(doc->lastStatus->secondMethodSetName, CString("MS1"));
    BMethSet running;
    BuildSystemMethodSet(running, *doc, true, true);
    EXPECT_EQ(running.instMeth.setups, instruments.setups);
    ASSERT_EQ(doc->chromSys->StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);
    poll();

    // Without any reported name the method set has to come from the configured instruments.
    doc->lastStatus->runState = SystemStatus::kIdle;
    doc->lastStatus->methodSetName = CString();
    doc->lastStatus->secondMethodSetName = CString();
    doc->config->instruments.clear();
    for (int address = 1; address <= 3; ++address) {
        InstConfig detector;
        // Three instruments of one type can only be told apart by an instance number, which counts
        // 1, 2, 3 in their order.
        detector.type = 1;
        doc->config->instruments.push_back(detector);
    }
    BMethSet configured;
    BuildSystemMethodSet(configured, *doc, false, true);
    ASSERT_EQ(configured.instMeth.setups.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(configured.instMeth.setups[std::size_t(i)].instanceNumber, i + 1);
    EXPECT_EQ(configured.procMeths.size(), 3u);
}

} // namespace
} // namespace runtest
