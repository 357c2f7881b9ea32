// Run control over a real kestrawn-acqd on the manual clock: aborting with the chosen stop kind and a
// sign-off, who may abort or change the queue, pausing the running set to edit it and leaving that edit,
// the prompts of a waiting or paused run, changing a pump's flow, and the queue table outside the edition.
#include "RunTestSupport.h"

#include <acquisition/CDualTowerDlgBar.h>
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysObjSignOff.h>
#include <base/data/SystemInfo.h>
#include <dialogs/AcqCodeText.h>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/Messages.h>
#include <functional>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <resources/acquisition_ids.h>
#include <resources/runctl_ids.h>
#include <resources/runqueue_ids.h>
#include <resources/runset_ids.h>
#include <run/CAbortDlg.h>
#include <run/CPauseExitDlg.h>
#include <run/CTableView.h>
#include <run/ChangeFlowDlg.h>
#include <run/DrummelinAutomation.h>
#include <run/ProjectRunSettings.h>
#include <run/QueueRow.h>
#include <run/RunModeEnum.h>
#include <run/RunPromptDlgs.h>
#include <run/RunSampleSetDlg.h>
#include <run/TabSampleTableView.h>
#include <run/TabSetTableView.h>
#include <tests/support/SignatureChecks.h>

namespace runtest {
namespace {

// Sends run commands through the document to a live server on the manual clock, with modal hooks
// answering the dialogs in place of a person. connect() opens the window and installs a sign-off
// prompt that answers by itself, and runSet() then queues a set and polls it in. What an act did
// is read in three places: the polled status, the server's audit records and the queue fetched
// from the system. A change on the server reaches lastStatus with the next poll() and the queue
// table with readQueue(), so a check made earlier sees the old state.
constexpr int kSetQueuedAudit = 90;  // the server's records
constexpr int kRunStoppedAudit = 93; // text2: the stop kind
constexpr int kRunPausedAudit = 94;
constexpr int kRunResumedAudit = 95;

// Sends the command a clicked button sends to its dialog. The button's own check does not change,
// so a test sets it with CheckDlgButton first.
void clickButton(CWnd& dialog, UINT id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
}

class RunControlTest : public RunSamplesTest
{
protected:
    void TearDown() override
    {
        // The prompt set in connect() holds a pointer to this fixture, so it must be gone before
        // the fixture is.
        SysObjSignOff::SetPrompt(nullptr);
        AfxSetModalHook({});
        RunSamplesTest::TearDown();
        // Some tests switch the edition off. The setting is shared by the whole process, so it
        // goes back on for the next test.
        Environment::SetTolvane(true);
    }

    // With the tables, or (tables false) with the hint view; the system has a binary pump.
    void connect(bool tables)
    {
        makeSystem("LC1", {{9, 1}, {13, 2}, {4, 3}});
        openWindow(tables ? RUNTIME_CLASS(CTableView) : nullptr);
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        // The project asks for a sign-off password; the person gives it.
        SysObjSignOff::SetPrompt([this](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request) {
            ++signOffs;
            lastSignOffType = request.objectType;
            signOff.PutATComment(CString("stopped by the test"));
            // Read at each sign-off, so a test turns approval into refusal by changing
            // signOffAnswer between two acts.
            return signOffAnswer;
        });
    }

    // The method set "Assay" the lines name, stored once.
    void storeMethodSet()
    {
        // runSet() may be called several times in one test, and the flag keeps the same two names
        // from being stored again.
        if (!methodSetStored) {
            InstMeth instruments;
            instruments.SetName(CString("Assay instruments"));
            ASSERT_EQ(instruments.Store("admin"), 0);
            MethSet set;
            set.SetName("Assay");
            // The set refers to its instrument method by name, so that method is stored first.
            set.instMethName = instruments.GetName();
            ASSERT_EQ(set.Store("admin"), 0);
            methodSetStored = true;
        }
    }

    // Queues a three-line set and polls until it injects; with runName its method is the run's own, as a
    // set run from an untitled table has.
    void runSet(bool waitForUser = false, bool runName = false)
    {
        storeMethodSet();
        SampleSetMethod method;
        // The counter gives each run its own method name, "ThreeLines 1", "ThreeLines 2" and so
        // on.
        method.SetName(CString("ThreeLines ") + CString(QString::number(++setsRun)));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.methSetName = CString("Assay");
        line.sampleName = CString("Mix A");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = 4.0f;
        method.lines = {line, line, line};
        // StoreReserved puts the method under the run's reserved name, which then replaces the
        // numbered one; the entry below reads whichever applies.
        if (runName)
            ASSERT_EQ(method.StoreReserved(Method::kRunName, CString("admin")), 0);
        else
            ASSERT_EQ(method.Store(CString("admin"), CString("for the run")), 0);
        SampleSetQueueEntry entry;
        entry.user = CString("admin");
        entry.project = CString("DEMO");
        entry.methodId = method.GetId();
        entry.methodName = method.GetName();
        entry.sampleSetName = CString("Run 1");
        entry.waitForUser = waitForUser;
        ASSERT_EQ(doc->chromSys->AppendEntry(entry), ACQ_OK);
        poll();
        poll();
        ASSERT_TRUE(doc->lastStatus);
    }

    void poll() { advance(CMainFrame::kStatusPeriodMs); }

    // Outside the edition, with a running set of the administrator and two of his sets waiting behind it.
    TabSetTableView* queueOfThree()
    {
        // Set before connect(), because the window gets its queue tab only outside the edition.
        Environment::SetTolvane(false);
        connect(true);
        runSet();
        const quint32 running = doc->currentEntry->methodId;
        // The waiting entries borrow the running set's method, which spares storing another and
        // still lets a waiting entry be opened.
        queueBehind("Second", running);
        queueBehind("Third", running);
        auto* queue = dynamic_cast<TabSetTableView*>(doc->FindViewOfClass(RUNTIME_CLASS(TabSetTableView)));
        // A plain expectation, because a fatal assertion cannot be used in a function that returns
        // a value; the callers check for null.
        EXPECT_NE(queue, nullptr);
        if (queue != nullptr) {
            EXPECT_EQ(queue->Table().NumRows(), 3);
        }
        return queue;
    }

    // Ends with a queue read, so that the document and its table know the entry when the call
    // returns.
    void queueBehind(const char* name, quint32 methodId, const char* user = "admin")
    {
        SampleSetQueueEntry entry;
        entry.user = CString(user);
        entry.project = CString("DEMO");
        entry.methodId = methodId;
        entry.sampleSetName = CString(name);
        ASSERT_EQ(doc->chromSys->AppendEntry(entry), ACQ_OK);
        readQueue();
    }

    void readQueue()
    {
        // The queue is normally read every nine seconds. Setting the due time to zero makes the
        // very next poll read it.
        doc->nextQueueReadTick = 0;
        poll();
    }

    // The waiting sets' names on the system, in queue order.
    std::vector<CString> waitingNames()
    {
        SampleSetQueueEntries waiting;
        SampleSetQueueEntry* current = nullptr;
        EXPECT_EQ(doc->chromSys->ReadQueue(waiting, &current), ACQ_OK);
        // The running entry is handed over to the caller and is not part of the names; deleting a
        // null pointer does nothing.
        delete current;
        std::vector<CString> names;
        for (const SampleSetQueueEntry& entry : waiting)
            names.push_back(entry.sampleSetName);
        return names;
    }

    // Edits the cell as a user would; false when the table did not open it.
    static bool editCell(TabSetTableView& queue, int row, int field, const char* text)
    {
        if (!queue.Table().EditCell(row, field))
            return false;
        queue.Table().GetEditor()->SetText(CString(text));
        // A commit the table refuses gives false as well, so false does not tell an unopened cell
        // from a rejected text.
        return queue.Table().CommitEdit();
    }

    std::vector<CString> stopKinds()
    {
        std::vector<CString> kinds;
        // Ordered by id, so back() is the latest stop. The kind comes as the text the server
        // stored, such as "2" for a stop after the line.
        SqlCursor cursor(false, context->Connection());
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT TEXT2 FROM AUDITTRAIL WHERE ACTION = :a ORDER BY ID"),
                                 {{"a", kRunStoppedAudit}}),
                  0);
        while (cursor.Fetch() == 0)
            kinds.push_back(CString(cursor.Text(0)));
        return kinds;
    }

    // The chemist with extra privileges, logged on in place of the administrator.
    void logOnChemistWith(std::initializer_list<int> privileges)
    {
        {
            SqlCursor cursor(false, context->Shared());
            // The privilege goes to the user type and stays, so a second call adds to the first:
            // after {49} and then {50} the chemist has both.
            for (int privilege : privileges)
                ASSERT_EQ(
                    cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, "
                                                  ":p FROM USERTYPES WHERE NAME = 'Chemist'"),
                                   {{"p", privilege}}),
                    0);
            // Committed before the log-on, since other connections do not see the rows until then.
            ASSERT_EQ(context->Shared()->Commit(), 0);
        }
        logOn("chem", testdb::kChemistPassword);
    }

    bool methodSetStored = false;
    int setsRun = 0;
    int signOffs = 0;
    int lastSignOffType = 0;
    int signOffAnswer = SysObjSignOff::Proceed;
};

TEST_F(RunControlTest, AbortWhileInjectingSendsTheKindOfTheChosenButtonAfterTheSignOff)
{
    connect(false);
    // The dialog's order is now, after the line, after the injection, after the line holding the queue.
    const struct
    {
        UINT button;
        // The dialog's positions for now, after the line and after the injection are 0, 1 and 2,
        // but the kinds sent for them are 0, 2 and 1, so the position cannot be sent as it is.
        const char* kind;
    } cases[] = {{IDC_ABORT_AFTER_LINE, "2"}, {IDC_ABORT_AFTER_INJECTION, "1"}, {IDC_ABORT_NOW, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        runSet();
        ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kInjecting);
        int dialogs = 0;
        AfxSetModalHook([&](CWnd& modal) {
            auto* abort = dynamic_cast<CAbortDlg*>(&modal);
            ASSERT_NE(abort, nullptr);
            ++dialogs;
            EXPECT_EQ(abort->IsDlgButtonChecked(IDC_ABORT_NOW), UINT(BST_CHECKED))
                << "the first kind is preset";
            // CheckDlgButton changes one button only, so the preset one is cleared by hand; two
            // checked buttons would leave the choice open.
            abort->CheckDlgButton(IDC_ABORT_NOW, BST_UNCHECKED);
            abort->CheckDlgButton(c.button, BST_CHECKED);
            abort->OnOK();
        });
        const int signOffsBefore = signOffs;
        doc->OnAbort();
        AfxSetModalHook({});
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(signOffs, signOffsBefore + 1);
        EXPECT_EQ(lastSignOffType, 3);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(stopKinds().empty());
        EXPECT_EQ(stopKinds().back(), CString(c.kind));
        EXPECT_EQ(doc->stoppedSetName, CString("Run 1"));
        // Clear the system for the next case.
        doc->chromSys->StopInjecting(kStopNow, 0, 1, CString());
        poll();
    }
}

TEST_F(RunControlTest, AbortOutsideAnInjectionAsksNoKindAndARefusedSignOffSendsNothing)
{
    connect(false);
    // A monitored baseline has no line or injection to finish, so there is no stop kind to ask
    // for.
    ASSERT_EQ(doc->chromSys->MonitorBaseline(InstMeth(), {}), ACQ_OK);
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });

    signOffAnswer = SysObjSignOff::WrongPassword;
    doc->OnAbort();
    // The server writes a record for a stop it carries out, so an empty list shows that the
    // refused sign-off stopped nothing.
    EXPECT_TRUE(stopKinds().empty());
    poll();
    EXPECT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);

    signOffAnswer = SysObjSignOff::Proceed;
    doc->OnAbort();
    // Kind 0, stop now, is sent without a dialog.
    EXPECT_EQ(stopKinds(), std::vector<CString>{CString("0")});
}

// On both back ends of the laboratory database.
class RunControlOnBackendTest : public RunControlTest, public ::testing::WithParamInterface<testdb::Backend>
{
protected:
    testdb::Backend backend() const override { return GetParam(); }
};

// A stop is signed by a signature naming what it stops: the running sample set, or with no run (a
// baseline monitored) the system's own row. The server stores it with the stop's own record.
TEST_P(RunControlOnBackendTest, AStopsSignatureNamesTheRunningSetOrTheSystem)
{
    connect(false);
    // Comes after connect(), which installs a sign-off prompt of its own.
    signaturetest::TypeIntoPrompt(testdb::kAdminPassword);
    SystemInfos systems;
    ASSERT_EQ(systems.FetchAll(*context->Shared()), 0);
    // While no set runs, the signature has to name the row of the system, so its id is looked up
    // by the full name.
    const SystemInfo* system = systems.FindByFullName(CString("LC1 on testnode"));
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(doc->chromSys->MonitorBaseline(InstMeth(), {}), ACQ_OK);
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    doc->OnAbort();
    EXPECT_EQ(stopKinds(), std::vector<CString>{CString("0")});
    EXPECT_EQ(signaturetest::SignaturesNaming(system->id), 1);
    poll();

    runSet();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kInjecting);
    // Read while the set injects; this is the id the signature must name. Zero would stand for no
    // set, hence the check.
    const quint32 set = doc->lastStatus->sampleSetId;
    ASSERT_NE(set, 0u);
    // Accepts the dialog with its preset kind. The cast to a reference throws if another window
    // opens.
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CAbortDlg&>(modal).OnOK(); });
    doc->OnAbort();
    AfxSetModalHook({});
    EXPECT_EQ(stopKinds().size(), 2u);
    EXPECT_EQ(signaturetest::SignaturesNaming(set), 1);
    // Called with 0 and -1 the count takes in both signatures, whatever they name, so it also
    // rules out a third one.
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 2);
}

// An act the system refuses keeps no signature, and a signature is only ever the connection's own user's.
TEST_P(RunControlOnBackendTest, ARefusedActStoresNoSignature)
{
    connect(false);
    storeMethodSet();
    // The signature is filled in by hand and goes straight to the system, past the prompt and the
    // document's own checks, so the refusals come from the server.
    SysObjSignOff::Signature signature;
    signature.user = QStringLiteral("admin");
    signature.objectType = 3;
    signature.category = 35;
    signature.comment = QStringLiteral("approved");
    // A copy that differs in the user alone, so that a refusal can have no other cause.
    SysObjSignOff::Signature stranger = signature;
    stranger.user = QStringLiteral("chem");
    SampleSetQueueEntry noMethod;
    noMethod.project = CString("DEMO");
    SampleSetLine noRunTime(SampleSetLine::kInjectSamples);
    noRunTime.methSetName = CString("Assay");
    ChromSys& system = *doc->chromSys;
    const struct
    {
        const char* act;
        // A function and not a result, so that each act is sent inside the loop, just before its
        // answer and the signature count are checked.
        std::function<int()> send;
        int answer;
    } cases[] = {
        {"a stop with nothing running",
         [&] { return system.StopInjecting(kStopNow, 0, 0, CString(), &signature); }, ACQ_NOT_RUNNING},
        {"a run mode with nothing running", [&] { return system.SetRunModeImmediate(1, &signature); },
         ACQ_NOT_RUNNING},
        {"a queued entry without its method", [&] { return system.AppendEntry(noMethod, &signature); },
         ACQ_BAD_ARGUMENT},
        {"an injection without a run time",
         [&] { return system.Inject(noRunTime, {}, 0, CString(), &signature); }, ACQ_BAD_ARGUMENT},
        {"an act signed by another user",
         [&] { return system.StopInjecting(kStopNow, 0, 0, CString(), &stranger); }, ACQ_USER_REFUSED},
    };
    // Nothing runs during these cases. The stop signed by another user is still answered with
    // ACQ_USER_REFUSED and not ACQ_NOT_RUNNING, so the signer is checked before the run state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        EXPECT_EQ(c.send(), c.answer);
        // Counted after each act, so that a signature left behind shows at the act that left it.
        EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 0);
    }
    // The refused signer stopped nothing: the baseline monitored goes on, and the right signer stops it.
    ASSERT_EQ(system.MonitorBaseline(InstMeth(), {}), ACQ_OK);
    EXPECT_EQ(system.StopInjecting(kStopNow, 0, 0, CString(), &stranger), ACQ_USER_REFUSED);
    poll();
    EXPECT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    // The same stop with the right signer: one signature is stored, which shows that the refusal
    // did not come from the stop itself.
    EXPECT_EQ(system.StopInjecting(kStopNow, 0, 0, CString(), &signature), ACQ_OK);
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 1);
}

// An act whose signature the database does not take is not done, and the person is told why: a stop of a
// system whose row was renamed meanwhile (its signature would name no record) leaves the baseline
// monitored. On the server of user roles a run whose method is no longer stored is not queued, since its
// signature would name a record that is not there.
TEST_P(RunControlOnBackendTest, AnActWhoseSignatureCannotBeStoredIsNotDoneAndThePersonIsTold)
{
    connect(false);
    signaturetest::TypeIntoPrompt(testdb::kAdminPassword);
    ASSERT_EQ(doc->chromSys->MonitorBaseline(InstMeth(), {}), ACQ_OK);
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    SqlCursor rename(false, context->Shared());
    ASSERT_EQ(rename.Execute(QStringLiteral("UPDATE SYSTEMS SET NAME = 'LC1 moved' WHERE NAME = 'LC1'")), 0);
    // The server works on its own connection and sees the new name only once it is committed.
    ASSERT_EQ(context->Shared()->Commit(), 0);
    std::vector<CString> told;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        told.push_back(box.GetText());
        box.Answer(IDOK);
    });
    doc->OnAbort();
    AfxSetModalHook({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().Find(AcqCodeText(ACQ_SIGNATURE_NOT_STORED)), -1) << told.front().GetString();
    poll();
    EXPECT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline) << "the stop is not done";
    // No stop record and no signature: both must be absent, since the act and its signature are
    // kept or dropped together.
    EXPECT_TRUE(auditTexts(kRunStoppedAudit).empty());
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 0);
    if (GetParam() != testdb::Backend::PostgreSQL)
        return;

    SysObjSignOff::Signature signature;
    signature.user = QStringLiteral("admin");
    signature.objectType = 3;
    signature.category = 35;
    signature.comment = QStringLiteral("approved");
    SampleSetQueueEntry gone;
    gone.project = CString("DEMO");
    // An id under which no method is stored.
    gone.methodId = 4000000;
    gone.sampleSetName = CString("Never queued");
    EXPECT_EQ(doc->chromSys->AppendEntry(gone, &signature), ACQ_SIGNATURE_NOT_STORED);
    SampleSetQueueEntries queue;
    SampleSetQueueEntry* current = nullptr;
    ASSERT_EQ(doc->chromSys->ReadQueue(queue, &current), ACQ_OK);
    delete current;
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(auditTexts(kSetQueuedAudit).empty());
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, RunControlOnBackendTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST_F(RunControlTest, TheHoldButtonClearsAndDisablesBothChecksWhichExcludeEachOther)
{
    CAbortDlg dialog;
    AfxSetModalHook([](CWnd& modal) {
        auto& abort = dynamic_cast<CAbortDlg&>(modal);
        CWnd* stopFlow = abort.GetDlgItem(IDC_ABORT_STOP_FLOW);
        CWnd* clearQueue = abort.GetDlgItem(IDC_ABORT_CLEAR_QUEUE);
        EXPECT_FALSE(stopFlow->IsWindowVisible()) << "the edition hides them";
        abort.CheckDlgButton(IDC_ABORT_STOP_FLOW, BST_CHECKED);
        // The dialog reacts to the click and not to the check, so each change of a check is
        // followed by a click. While one of the two is checked the other is disabled.
        clickButton(abort, IDC_ABORT_STOP_FLOW);
        EXPECT_FALSE(clearQueue->IsWindowEnabled());
        abort.CheckDlgButton(IDC_ABORT_STOP_FLOW, BST_UNCHECKED);
        clickButton(abort, IDC_ABORT_STOP_FLOW);
        EXPECT_TRUE(clearQueue->IsWindowEnabled());

        abort.CheckDlgButton(IDC_ABORT_CLEAR_QUEUE, BST_CHECKED);
        abort.CheckDlgButton(IDC_ABORT_NOW, BST_UNCHECKED);
        abort.CheckDlgButton(IDC_ABORT_AFTER_LINE_HOLD, BST_CHECKED);
        clickButton(abort, IDC_ABORT_AFTER_LINE_HOLD);
        // The hold clears the check that was set and does not merely disable it, so a queue to be
        // held cannot also be cleared.
        EXPECT_EQ(abort.IsDlgButtonChecked(IDC_ABORT_CLEAR_QUEUE), UINT(BST_UNCHECKED));
        EXPECT_FALSE(stopFlow->IsWindowEnabled());
        EXPECT_FALSE(clearQueue->IsWindowEnabled());

        abort.CheckDlgButton(IDC_ABORT_AFTER_LINE_HOLD, BST_UNCHECKED);
        abort.CheckDlgButton(IDC_ABORT_AFTER_LINE, BST_CHECKED);
        clickButton(abort, IDC_ABORT_AFTER_LINE);
        EXPECT_TRUE(stopFlow->IsWindowEnabled());
        abort.OnOK();
    });
    dialog.m_choice = 0;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The position in the dialog's order, where now is 0 and after the line is 1; the stop kind of
    // that button would be 2.
    EXPECT_EQ(dialog.m_choice, 1);
    // Cleared by the hold, and still clear after the hold was left again.
    EXPECT_EQ(dialog.m_clearQueue, 0);
}

TEST_F(RunControlTest, AQueueUserMayChangeOnlyAQueueOfHisOwnAndAbortOnlyHisOwnRun)
{
    connect(false);
    runSet();
    logOnChemistWith({49});
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });

    SampleSetQueueEntry own;
    own.user = CString("chem");
    SampleSetQueueEntry others;
    others.user = CString("admin");
    // The document's copy of the queue is set by hand, so the rule is tested without such entries
    // on the system.
    doc->queue = {own};
    EXPECT_TRUE(doc->MayChangeQueue(&own));
    EXPECT_FALSE(doc->MayChangeQueue(&others));
    doc->queue = {own, others};
    EXPECT_FALSE(doc->MayChangeQueue(&own)) << "another user's entry waits";
    EXPECT_FALSE(doc->MayChangeQueue(nullptr));

    // The run is the administrator's: the handler refuses although nothing disabled the command.
    doc->OnAbort();
    EXPECT_TRUE(stopKinds().empty());

    // With 50 the owner of an entry no longer matters, although the queue still holds the
    // administrator's entry.
    logOnChemistWith({50});
    EXPECT_TRUE(doc->MayChangeQueue(&others));
}

TEST_F(RunControlTest, PauseAndEditOpensTheRunningMethodFromTheNextLineAndResumingLeavesTheEdit)
{
    connect(true);
    runSet();
    auto* table = doc->SampleTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(doc->currentEntry);
    ASSERT_TRUE(doc->CanEditRunningSet());
    const int line = doc->lastStatus->currentLine;

    CString asked;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        asked = box.GetText();
        box.Answer(IDOK);
    });
    doc->OnPauseAndEdit();
    EXPECT_EQ(asked, Resources::string(IDS_PAUSE_AND_EDIT_ASK));
    EXPECT_EQ(auditTexts(kRunPausedAudit).size(), 1u);
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    EXPECT_EQ(table->resumeInfo.resumeLine, line + 1);
    EXPECT_EQ(table->resumeInfo.sampleSetId, doc->currentEntry->id);
    EXPECT_EQ(table->resumeInfo.sampleSetName, CString("Run 1"));
    // The whole method is opened, including the lines that have run; resumeLine marks where the
    // rest begins.
    EXPECT_EQ(table->GetMethod().lines.size(), 3u);

    // Cancel keeps the edit and the pause; the run dialog refusing the edited set is a cancel too.
    for (UINT button : {UINT(IDCANCEL), UINT(IDC_PAUSE_EXIT_RUN_EDITED)}) {
        AfxSetModalHook([&](CWnd& modal) {
            // Choosing to run the edited set opens the run dialog as well, so the hook is entered
            // a second time for it. Cancelling there has to count as a cancel of the exit too.
            if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
                run->EndDialog(IDCANCEL);
                return;
            }
            auto& exit = dynamic_cast<CPauseExitDlg&>(modal);
            if (button == IDCANCEL)
                exit.EndDialog(IDCANCEL);
            else
                clickButton(exit, button);
        });
        doc->OnNewSampleSetMethod();
        EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    }
    // Neither cancel may have resumed the run on the server.
    EXPECT_TRUE(auditTexts(kRunResumedAudit).empty());
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CPauseExitDlg&>(modal).EndDialog(IDCANCEL); });
    EXPECT_FALSE(doc->CanCloseFinalFrame()) << "closing the window asks too";

    AfxSetModalHook([](CWnd& modal) { clickButton(modal, IDC_PAUSE_EXIT_RESUME); });
    doc->OnNewSampleSetMethod();
    // Resuming has two halves: the server goes on with the set, and the table forgets that it was
    // editing one.
    EXPECT_EQ(auditTexts(kRunResumedAudit).size(), 1u);
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kNone);
}

TEST_F(RunControlTest, RunningTheEditedSetReplacesThePausedEntry)
{
    connect(true);
    runSet();
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CMessageBoxWnd&>(modal).Answer(IDOK); });
    doc->OnPauseAndEdit();
    auto* table = doc->SampleTable();
    ASSERT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    // The person takes a while over the edit: the poll goes on meanwhile.
    poll();
    poll();
    ASSERT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    table->GetMethod().lines[2].sampleName = CString("Mix B");
    // The line was changed in the method itself, past the table, so the rows are filled again and
    // the table is marked as modified by hand.
    table->RefillRows();
    table->SetModified(true);
    // Kept now, because the current entry is replaced by the edited one and is gone when the run
    // has ended.
    const quint32 runningSetId = doc->currentEntry->sampleSetId;

    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
            run->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else {
            clickButton(modal, IDC_PAUSE_EXIT_RUN_EDITED);
        }
    });
    doc->OnNewSampleSetMethod();
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // the empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().toQString().toStdString();
    EXPECT_EQ(auditTexts(91).size(), 1u) << "the server took the edited set in place of the running one";
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kNone);
    SampleSetMethod* running = nullptr;
    ASSERT_EQ(doc->chromSys->GetCurrentSampleSetMethod(&running), ACQ_OK);
    // GetCurrentSampleSetMethod hands the object over, so it needs an owner here.
    std::unique_ptr<SampleSetMethod> owned(running);
    ASSERT_EQ(running->lines.size(), 3u);
    EXPECT_EQ(running->lines[2].sampleName, CString("Mix B"));
    SampleSetDB stored;
    ASSERT_EQ(stored.Fetch(runningSetId), 0);
    EXPECT_EQ(stored.methodId, running->GetId()) << "the stored set names the method its lines follow";
    // The edited set runs on to its end.
    advance(60 * 60000);
    // Three lines of four minutes take twelve minutes, so the hour above is ample. This poll then
    // learns from the queue that the entry is gone.
    readQueue();
    EXPECT_FALSE(doc->currentEntry);
    ASSERT_EQ(stored.Fetch(runningSetId), 0);
    EXPECT_EQ(stored.methodId, running->GetId()) << "and keeps it when the run ends";
    EXPECT_FALSE(stored.resumable) << "every line ran";
}

TEST_F(RunControlTest, TheRunsOwnMethodOpenedForTheEditRunsOnUnderTheRunNameUnchanged)
{
    connect(true);
    runSet(false, true);
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CMessageBoxWnd&>(modal).Answer(IDOK); });
    doc->OnPauseAndEdit();
    auto* table = doc->SampleTable();
    ASSERT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    ASSERT_EQ(table->GetMethod().GetId(), GetNULL_IDENT()) << "the run's own method opens untitled";

    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
            run->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else {
            clickButton(dynamic_cast<CPauseExitDlg&>(modal), IDC_PAUSE_EXIT_RUN_EDITED);
        }
    });
    doc->OnNewSampleSetMethod();
    EXPECT_TRUE(messages.empty()) << messages.front().toQString().toStdString();
    EXPECT_EQ(auditTexts(91).size(), 1u);
    SampleSetMethod* running = nullptr;
    ASSERT_EQ(doc->chromSys->GetCurrentSampleSetMethod(&running), ACQ_OK);
    std::unique_ptr<SampleSetMethod> owned(running);
    // The edit was untitled, yet it replaces the running set under the reserved name and not under
    // a new one.
    EXPECT_EQ(running->GetName(), CString(Method::kRunName));
    EXPECT_EQ(running->lines.size(), 3u);
}

TEST_F(RunControlTest, RunningTheEditedSetAfterTheRunEndedSaysNothingRunsAndKeepsTheEditTillThePoll)
{
    connect(true);
    runSet();
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CMessageBoxWnd&>(modal).Answer(IDOK); });
    doc->OnPauseAndEdit();
    auto* table = doc->SampleTable();
    ASSERT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);
    // Another workstation stops the paused set before the document polls again.
    ASSERT_EQ(otherUser("admin")->StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);

    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
            run->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else {
            clickButton(dynamic_cast<CPauseExitDlg&>(modal), IDC_PAUSE_EXIT_RUN_EDITED);
        }
    });
    doc->OnNewSampleSetMethod();
    // One message and no more: with nothing running there is no set to replace, and the edited set
    // is not queued as a new run instead.
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_RUN_REPLACE_NOT_RUNNING)});
    EXPECT_TRUE(auditTexts(91).empty());
    EXPECT_TRUE(waitingNames().empty()) << "nothing queued in its place";
    // The document has not polled since the stop, so for it the set is still paused and the edit
    // is kept.
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kRunningSetPaused);

    poll(); // reads the queue
    poll();
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeOffered) << "the set has ended";
}

TEST_F(RunControlTest, PauseAndEditWhenAnotherSetBecameCurrentResumesAndOpensNothing)
{
    connect(true);
    runSet();
    ASSERT_TRUE(doc->currentEntry);
    doc->currentEntry->id += 1000; // the document read the queue before the set changed
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CMessageBoxWnd&>(modal).Answer(IDOK); });
    doc->OnPauseAndEdit();
    // The pause went to the set that really runs. As that is not the set the document knows, the
    // pause is taken back; otherwise the other set would stay paused without an edit.
    EXPECT_EQ(auditTexts(kRunPausedAudit).size(), 1u);
    EXPECT_EQ(auditTexts(kRunResumedAudit).size(), 1u);
    EXPECT_EQ(doc->SampleTable()->resumeInfo.state, ResumeInfo::kNone);
}

TEST_F(RunControlTest, TheWaitPromptShowsForTheSetsUserOnlyAndGoesAtThePollAfterContinue)
{
    connect(false);
    runSet(true);
    ASSERT_TRUE(doc->lastStatus->waitingForUser);
    ASSERT_NE(doc->waitForUserDialog, nullptr);
    CString text;
    doc->waitForUserDialog->GetDlgItemText(IDC_WAIT_FOR_USER_TEXT, text);
    EXPECT_NE(text.Find(CString("\"LC1\"")), -1) << text.toQString().toStdString();

    clickButton(*doc->waitForUserDialog, IDC_CONTINUE_RUN);
    // Continue closes the window at once, but the document's pointer is only expected to be null
    // after the next poll.
    EXPECT_FALSE(doc->waitForUserDialog->IsWindow());
    poll();
    EXPECT_FALSE(doc->lastStatus->waitingForUser);
    EXPECT_EQ(doc->waitForUserDialog, nullptr);

    // The next set waits for the administrator; another user sees no prompt.
    doc->chromSys->StopInjecting(kStopNow, 0, 1, CString());
    poll();
    runSet(true);
    ASSERT_NE(doc->waitForUserDialog, nullptr);
    logOnChemistWith({50});
    // The administrator's prompt is removed by hand, so that a prompt found after the poll could
    // only be a new one.
    delete doc->waitForUserDialog;
    poll();
    EXPECT_TRUE(doc->lastStatus->waitingForUser);
    EXPECT_EQ(doc->waitForUserDialog, nullptr);
}

TEST_F(RunControlTest, ThePausedPromptShowsForPrivilege50AndARefusedSignOffKeepsItAndThePause)
{
    connect(false);
    runSet();
    ASSERT_EQ(doc->chromSys->PauseCurrentSampleSetMethod(60.0f), ACQ_OK);
    // The pause is not immediate, so the clock moves in half-minute steps until it shows. Twenty
    // steps are ten minutes, more than two of the four-minute lines.
    for (int tick = 0; tick < 20 && !doc->lastStatus->paused; ++tick)
        advance(30000);
    ASSERT_TRUE(doc->lastStatus->paused);
    logOnChemistWith({50});
    poll();
    ASSERT_NE(doc->pausedDialog, nullptr) << "the set is the administrator's";

    signOffAnswer = SysObjSignOff::WrongPassword;
    clickButton(*doc->pausedDialog, IDC_STOP_INJECTING);
    // A refused sign-off must stop nothing and leave the prompt open, so that the person can
    // choose again.
    EXPECT_TRUE(doc->pausedDialog->IsWindow());
    poll();
    EXPECT_TRUE(doc->lastStatus->paused);
    ASSERT_NE(doc->pausedDialog, nullptr);

    clickButton(*doc->pausedDialog, IDC_CONTINUE_RUN);
    poll();
    EXPECT_FALSE(doc->lastStatus->paused);
    EXPECT_EQ(doc->pausedDialog, nullptr);
    EXPECT_TRUE(stopKinds().empty());
}

// What the change-flow dialog answered to the values typed into it.
struct FlowAttempt
{
    const char* a;
    const char* b;
    const char* upper;
    const char* lower;
    // Holds the expected text at first. The hook sets that aside, empties the field and leaves the
    // text that was shown.
    CString message;  // the first message shown, or ""
    UINT focus = 0;   // the control with the focus after it
    bool open = true; // the dialog still open after OK
};

TEST_F(RunControlTest, ChangeFlowChecksTheMixAndTheLimitsAndKeepsTheDialogWhenTheSystemRefuses)
{
    connect(false);
    // A sum of 100.05 passes the dialog's own check and reaches the system, while 100.2 is stopped
    // in the dialog. Equal limits of 100 and 100 are refused too. The last row is a change that
    // goes through.
    FlowAttempt attempts[] = {
        {"60", "40.05", "5", "0", Resources::string(IDS_FLOW_CHANGE_FAILED)},
        {"60", "40.2", "5", "0", Resources::string(IDS_FLOW_COMPOSITION_SUM)},
        {"60", "40", "100", "100", Resources::string(IDS_FLOW_LIMITS)},
        {"60", "40", "5", "0", CString()},
    };
    // The first change goes to a system that refuses it.
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::AnswerCode, QStringLiteral("ChangeFlow"),
                                ACQ_BAD_ARGUMENT),
              ACQ_OK);
    for (FlowAttempt& attempt : attempts) {
        SCOPED_TRACE(attempt.b);
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                // Keeps the first message only, since a later box would overwrite what the attempt
                // is judged by.
                if (attempt.message.IsEmpty())
                    attempt.message = box->GetText();
                box->Answer(IDOK);
                return;
            }
            auto& dialog = dynamic_cast<ChangeFlowDlg&>(modal);
            dialog.SetDlgItemText(IDC_FLOW_A, CString(attempt.a));
            dialog.SetDlgItemText(IDC_FLOW_B, CString(attempt.b));
            dialog.SetDlgItemText(IDC_FLOW_LIMIT_HIGH, CString(attempt.upper));
            dialog.SetDlgItemText(IDC_FLOW_LIMIT_LOW, CString(attempt.lower));
            const CString expected = attempt.message;
            attempt.message = CString();
            // A message box opens inside this call and runs the same hook, so attempt.message is
            // filled when it returns.
            clickButton(dialog, IDOK);
            CWnd* focus = CWnd::GetFocus();
            attempt.focus = focus != nullptr ? focus->GetDlgCtrlID() : 0;
            attempt.open = dialog.ContinueModal() != FALSE;
            // An attempt that failed leaves the dialog open on purpose; it has to be ended here or
            // OnChangeFlow would not return.
            if (attempt.open)
                dialog.EndDialog(IDCANCEL);
            if (!expected.IsEmpty())
                EXPECT_NE(attempt.message.Find(expected), -1) << attempt.message.toQString().toStdString();
            else
                EXPECT_TRUE(attempt.message.IsEmpty()) << attempt.message.toQString().toStdString();
        });
        doc->OnChangeFlow();
    }
    EXPECT_TRUE(attempts[0].open);
    EXPECT_TRUE(attempts[1].open);
    EXPECT_EQ(attempts[1].focus, UINT(IDC_FLOW_A));
    EXPECT_TRUE(attempts[2].open);
    EXPECT_EQ(attempts[2].focus, UINT(IDC_FLOW_LIMIT_HIGH));
    EXPECT_FALSE(attempts[3].open);
    Flow flow;
    ASSERT_EQ(doc->chromSys->GetFlow(flow), ACQ_OK);
    // Only the last attempt was accepted, so its share for B is the one found.
    EXPECT_DOUBLE_EQ(flow[0].composition[1], 40.0);
}

TEST_F(RunControlTest, OfTwoPumpsOnlyTheOneWithAMixIsOfferedAndItIsChosenAtOnce)
{
    Flow flow;
    flow.resize(2);
    flow[0].pumpType = 7;
    // A pump whose shares are all unset has no mix to change, which takes it out of the choice.
    std::fill(std::begin(flow[0].composition), std::end(flow[0].composition), ChangeFlowDlg::kUnset);
    flow[1].pumpType = 13;
    flow[1].number = 2;
    CSelectPump choice(nullptr, flow);
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "the choice closes itself"; });
    EXPECT_EQ(choice.DoModal(), IDOK);
    // An index into the flows, where the second entry is 1, and not the pump's own number, which
    // is 2.
    EXPECT_EQ(choice.m_chosen, 1);
}

TEST_F(RunControlTest, TheQueueTableLeavesTheRunningEntryInPlaceAndMovesRenamesTheWaitingOnes)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    ASSERT_TRUE(queue->FirstIsCurrent());
    EXPECT_TRUE(queue->IsDataHighlighted(0, QueueRow::kName));
    EXPECT_FALSE(queue->IsDataHighlighted(1, QueueRow::kName));

    // 23020 shows the queue's tab.
    frame->SendMessage(WM_COMMAND, ID_SHOW_QUEUE_TAB);
    EXPECT_TRUE(queue->IsWindowVisible());

    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    EXPECT_FALSE(queue->OkToDeleteRow(0));
    // OkToMoveRow does not just answer: when it agrees it also moves the entry on the system, as
    // the names below show. A refusal must therefore leave the order as it was.
    EXPECT_FALSE(queue->OkToMoveRow(0, 2));
    EXPECT_FALSE(queue->Table().EditCell(0, QueueRow::kName));
    EXPECT_FALSE(queue->Table().EditCell(0, QueueRow::kDormant)) << "the running entry cannot sleep";
    EXPECT_FALSE(queue->Table().EditCell(0, QueueRow::kWaitForUser))
        << "a wait cannot be set on the running set";
    EXPECT_EQ(waitingNames(), (std::vector<CString>{CString("Second"), CString("Third")}));

    // Moving the second row to the end puts it behind the last entry (target 1).
    EXPECT_TRUE(queue->OkToMoveRow(1, 2));
    EXPECT_EQ(waitingNames(), (std::vector<CString>{CString("Third"), CString("Second")}));
    // The move went to the system; the table's rows follow when the queue is read again.
    readQueue();
    EXPECT_EQ(queue->ShownRows()[1].sampleSetName, CString("Third"));

    // A waiting entry can be renamed.
    EXPECT_TRUE(editCell(*queue, 2, QueueRow::kName, "Second renamed"));
    EXPECT_EQ(waitingNames().back(), CString("Second renamed"));
}

TEST_F(RunControlTest, TheQueueTableEndsTheRunningEntrysWait)
{
    Environment::SetTolvane(false);
    connect(true);
    runSet(true);
    ASSERT_TRUE(doc->lastStatus->waitingForUser);
    auto* queue = dynamic_cast<TabSetTableView*>(doc->FindViewOfClass(RUNTIME_CLASS(TabSetTableView)));
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->Table().NumRows(), 1);
    // The prompt of the waiting set is the document's; the table ends the wait on the system.
    EXPECT_TRUE(editCell(*queue, 0, QueueRow::kWaitForUser, "No"));
    // A wait on the running entry can be ended here, while setting one is refused, as the test
    // before shows.
    poll();
    EXPECT_FALSE(doc->lastStatus->waitingForUser);
}

TEST_F(RunControlTest, AQueueUserIsRefusedEveryQueueChangeWhileAnotherUsersEntryWaits)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    logOnChemistWith({49});
    // Puts the chemist's entry last, in row 3, behind the running set and the administrator's two.
    queueBehind("Chemist's", doc->currentEntry->methodId, "chem");
    ASSERT_EQ(queue->Table().NumRows(), 4);
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    EXPECT_FALSE(queue->OkToDeleteRow(3)) << "his own entry, but the administrator's wait too";
    EXPECT_FALSE(queue->OkToMoveRow(3, 1));
    EXPECT_FALSE(queue->OkToDeleteRow(1));
    EXPECT_FALSE(queue->Table().EditCell(1, QueueRow::kName));
    EXPECT_FALSE(queue->CanRemoveSelectedEntries() && queue->Table().SelectRow(nullptr, 1) &&
                 queue->CanRemoveSelectedEntries());
    EXPECT_EQ(waitingNames().size(), 3u);
}

TEST_F(RunControlTest, AnEntryWhoseMethodCannotBeOpenedStaysQueued)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    // The entry is accepted although no method has this id, so the failure comes only when the
    // method is opened.
    queueBehind("Lost method", 987654);
    ASSERT_EQ(queue->Table().NumRows(), 4);
    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    });
    queue->EditQueueEntry(3);
    ASSERT_FALSE(messages.empty());
    // The question comes first; further messages may follow when the method cannot be opened.
    EXPECT_EQ(messages.front(), Resources::string(IDS_QUEUE_TAKE_BACK_ASK));
    // Taken from the queue only if its method can be opened; otherwise a failure would lose the
    // entry.
    EXPECT_EQ(waitingNames().back(), CString("Lost method"));

    // A method that opens leaves the queue and is in the sample table.
    messages.clear();
    queue->EditQueueEntry(1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(waitingNames(), (std::vector<CString>{CString("Third"), CString("Lost method")}));
    EXPECT_EQ(doc->SampleTable()->GetMethod().lines.size(), 3u);
}

TEST_F(RunControlTest, AnUnchangedQueueKeepsTheSelectionAndAChangedOneSelectsTheSameEntries)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    ASSERT_TRUE(queue->Table().SelectRow(nullptr, 2));
    // The address of the rows serves as a witness: a rebuilt list would normally lie elsewhere.
    const QueueRow* shownBefore = queue->ShownRows().data();
    readQueue();
    EXPECT_EQ(queue->ShownRows().data(), shownBefore) << "nothing was rebuilt";
    EXPECT_EQ(queue->Table().GetSelectedRows(), std::vector<int>{2});

    // The selected entry moves up on the system: the selection follows it.
    ASSERT_EQ(doc->chromSys->MoveEntry(queue->ShownRows()[2].entry.id, queue->ShownRows()[1].entry.id),
              ACQ_OK);
    readQueue();
    EXPECT_EQ(queue->ShownRows()[1].sampleSetName, CString("Third"));
    // Row 1 and no longer row 2, because the selection belongs to the entry and not to the row
    // number.
    EXPECT_EQ(queue->Table().GetSelectedRows(), std::vector<int>{1});
}

TEST_F(RunControlTest, AProcessingRunModeWithoutTheCommentTheProjectWantsIsRefused)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    {
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(
            cursor.Execute(QStringLiteral("INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) VALUES "
                                          "(:id, :name, '1')"),
                           {{"id", qint64(context->GetProject()->id)},
                            {"name", QString::fromLatin1(ProjectRunSettings::kProcessComment)}}),
            0);
        // Committed so that the policy is visible to other connections.
        ASSERT_EQ(context->Shared()->Commit(), 0);
    }
    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    });
    // The text for run mode 1 is taken from the enumeration, so the test does not depend on how
    // that mode is worded.
    const CString process = *EnumDefs::Lookup(RunModeEnum::kEnumId).GetText(1);
    editCell(*queue, 1, QueueRow::kRunMode, process.toQString().toUtf8().constData());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), Resources::string(IDS_RUN_MODE_NEEDS_COMMENT));
    // The refused change leaves the row at run mode 0.
    EXPECT_EQ(queue->ShownRows()[1].runMode, 0);
}

TEST_F(RunControlTest, TheQueueLayoutIsStoredOnlyWhenThePreferencesAreSavedNow)
{
    TabSetTableView* queue = queueOfThree();
    ASSERT_NE(queue, nullptr);
    QByteArray stored;
    // Nothing is stored beforehand, so the success below can only come from what follows.
    EXPECT_NE(Pref::Fetch(TabSetTableView::kPrefOwner, TabSetTableView::kPrefName, stored), 0);
    queue->Table().HideCol(QueueRow::kSuitability);
    queue->SendMessage(Pref::uSavePrefsNowMsg);
    EXPECT_EQ(Pref::Fetch(TabSetTableView::kPrefOwner, TabSetTableView::kPrefName, stored), 0);

    // The table takes the stored layout when it starts.
    queue->Table().ShowCol(QueueRow::kSuitability);
    // The column is visible again by now, so only the stored layout can hide it.
    queue->OnInitialUpdate();
    const ColDef* suitability = queue->Table().GetDefTable().cols.Get(QueueRow::kSuitability);
    ASSERT_NE(suitability, nullptr);
    EXPECT_FALSE(suitability->visible);
}

TEST_F(RunControlTest, TheEditionHasNoQueueTab)
{
    connect(true);
    EXPECT_EQ(doc->FindViewOfClass(RUNTIME_CLASS(TabSetTableView)), nullptr);
    auto* host = dynamic_cast<CTableView*>(doc->FindViewOfClass(RUNTIME_CLASS(CTableView)));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetTabWnd().GetTabCount(), 2);
}

// The queue lists a set run with the temporary method as untitled, and keeps the reserved name.
TEST(QueueRowTest, TheRunsTemporaryMethodReadsAsUntitled)
{
    // The field is looked up because the change to "Untitled" happens when the text for the table
    // is asked for; the row keeps the stored name.
    const FieldDef* method = QueueRow::GetFieldDefs().GetDef(int(IDS_QUEUE_FIELD_METHOD));
    ASSERT_NE(method, nullptr);
    SampleSetQueueEntry entry;
    for (const auto& [stored, shown] : {std::pair{Method::kRunName, "Untitled"}, {"Assay", "Assay"}}) {
        entry.methodName = stored;
        const QueueRow row(entry);
        CString text;
        ASSERT_EQ(method->Get(&row, text), 0);
        EXPECT_EQ(text, CString(shown));
        EXPECT_EQ(row.methodName, CString(stored));
    }
}

TEST_F(RunControlTest, APendingEditTheSampleTableRefusesKeepsTheDualTowerPairing)
{
    connect(true);
    storeMethodSet();
    doc->dualTowerMode = 1;
    SampleSetMethod unpaired;
    unpaired.dualTower = true;
    // Front vials first and rear vials after them, an order the pairing visibly changes.
    for (const char* vial : {"F:1", "F:2", "B:1", "B:2"}) {
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.methSetName = CString("Assay");
        line.platePosition = CString(vial);
        line.injVolume = 10.0f;
        unpaired.lines.push_back(line);
    }
    std::vector<CString> messages;
    AfxSetModalHook([&messages](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    });
    TabSampleTableView* table = doc->SampleTable();
    table->SetSampleSetMethod(&unpaired, false, 0, 0, false);
    CDualTowerDlgBar& bar = frame->m_wndDualTowerBar;
    // The document and the bar are both put to separate, so that a change in either can be seen.
    doc->dualTowerPairing = 0;
    bar.ShowPairing(0);
    const auto choosePaired = [&bar] {
        bar.CheckDlgButton(IDC_DUAL_TOWER_SEPARATE, BST_UNCHECKED);
        bar.CheckDlgButton(IDC_DUAL_TOWER_PAIRED, BST_CHECKED);
        // CheckDlgButton sends nothing, so the click is sent as the control would send it.
        kw::ui::SendControlCommand(*bar.GetDlgItem(IDC_DUAL_TOWER_PAIRED), BN_CLICKED);
    };
    const auto vials = [table] {
        std::vector<CString> out;
        for (const SampleSetLine& line : table->GetMethod().lines)
            out.push_back(line.platePosition);
        return out;
    };
    constexpr int kInjectionVolume = 30230;
    ASSERT_TRUE(table->Table().EditCell(0, kInjectionVolume));
    // Not a number, so the cell cannot be committed, and the pairing has to commit the open edit
    // before it reorders the lines.
    table->Table().GetEditor()->SetText(CString("a lot"));
    choosePaired();
    EXPECT_EQ(doc->dualTowerPairing, 0);
    // The buttons already showed paired, so the bar has to be set back to match the document.
    EXPECT_EQ(bar.IsDlgButtonChecked(IDC_DUAL_TOWER_SEPARATE), UINT(BST_CHECKED));
    EXPECT_EQ(bar.IsDlgButtonChecked(IDC_DUAL_TOWER_PAIRED), UINT(BST_UNCHECKED));
    EXPECT_TRUE(table->Table().IsEditing()) << "the edit stays for the user to mend";
    EXPECT_EQ(vials(), (std::vector<CString>{"F:1", "F:2", "B:1", "B:2"}));

    // Once the edit is good the pairing goes through and pairs the rear injections.
    table->Table().GetEditor()->SetText(CString("12"));
    choosePaired();
    // Paired is 2. The rear vials move between the front ones: F:1, F:2, B:1, B:2 becomes F:1,
    // B:1, F:2, B:2.
    EXPECT_EQ(doc->dualTowerPairing, 2);
    EXPECT_FALSE(table->Table().IsEditing());
    EXPECT_EQ(vials(), (std::vector<CString>{"F:1", "B:1", "F:2", "B:2"}));
}

// Keeps the last answer of an update handler; a command that no handler answers reads as disabled.
struct RunControlEnableProbe : CCmdUI
{
    BOOL enabled = FALSE;
    void Enable(BOOL on) override { enabled = on; }
};

TEST_F(RunControlTest, SetUpInstrumentsTakesTheRunPreferencesMethodAndNamesAMissingOne)
{
    connect(false);
    storeMethodSet();
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kIdle);
    const auto enabled = [this] {
        RunControlEnableProbe probe;
        probe.m_nID = ID_SET_UP_INSTRUMENTS;
        // Goes through the frame's command routing, so the check also covers the way to the
        // handler.
        frame->OnCmdMsg(ID_SET_UP_INSTRUMENTS, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    };
    frame->m_prefs.text1 = CString();
    EXPECT_FALSE(enabled()) << "without an instrument method in the run preferences";

    frame->m_prefs.text1 = CString("Gone");
    // Only a missing name disables the command. Whether a method of that name exists is found out
    // when it runs.
    EXPECT_TRUE(enabled());
    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    });
    doc->OnSetUpInstruments();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages.front().toQString().startsWith(Resources::string(IDS_SETUP_METHOD_NOT_FOUND).toQString()));
    EXPECT_TRUE(messages.front().toQString().endsWith(QStringLiteral("'Gone'")));

    messages.clear();
    frame->m_prefs.text1 = CString("Assay instruments");
    doc->OnSetUpInstruments();
    EXPECT_TRUE(messages.empty());
}

TEST_F(RunControlTest, ReviewingTheAcquiredDataNeedsASetOfThisProjectAcquiring)
{
    connect(false);
    const auto enabled = [this] {
        RunControlEnableProbe probe;
        probe.m_nID = ID_REVIEW_CURRENT_DATA;
        frame->OnCmdMsg(ID_REVIEW_CURRENT_DATA, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    };
    poll();
    EXPECT_FALSE(enabled()) << "nothing acquires";
    runSet();
    readQueue();
    ASSERT_TRUE(doc->currentEntry);
    // As the poll sets it once the system names the chromatograms it acquires (the simulated detector-less
    // system names none).
    doc->acquiring = 1;
    // No review of this program can be driven by another yet: the command stays disabled, and the
    // automation members that would hand the data to a review say why.
    EXPECT_FALSE(enabled()) << "no review to hand the data to";
    DrummelinAutomation& automation = doc->Automation();
    // Each member has to throw the same error, so a script gets a reason and not a silent success.
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { automation.ReviewData(20, {1}); }, [&] { automation.PreviewReport(20, {1}, "Report"); },
             [&] { automation.SetView(12); }}) {
        try {
            call();
            ADD_FAILURE() << "a review member succeeded without a review";
        } catch (const automation::DispatchError& refused) {
            EXPECT_EQ(refused.status, automation::Failed);
            EXPECT_EQ(refused.text, Resources::string(IDS_REVIEW_NOT_DRIVEN));
        }
    }
}

} // namespace
} // namespace runtest
