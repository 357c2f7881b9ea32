// Running a sample set: the method against the system, instruments matched once per setup, the run
// dialog's signature and reserved-name store, the dialog the table's state chooses, and the entry a
// resume, a reinjection or the selected lines queue.
#include "RunTestSupport.h"

#include <array>
#include <base/data/Environment.h>
#include <base/data/Ids.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/runset_ids.h>
#include <resources/wizard_ids.h>
#include <run/CTableView.h>
#include <run/MatchInstDlg.h>
#include <run/ProjectRunSettings.h>
#include <run/ReinjectOrNewDlg.h>
#include <run/ResumeOrNewDlg.h>
#include <run/ResumeReinjectDlg.h>
#include <run/RunDialogChoice.h>
#include <run/RunSampleSetDlg.h>
#include <run/SelLineDlg.h>
#include <run/TabSampleTableView.h>
#include <tests/support/SignatureChecks.h>

namespace runtest {
namespace {

// These tests fill the sample table, start a run and answer the windows it opens through a modal
// hook, then follow the result from the filled queue entry to the server's queue and the
// injections stored in the database. The window has to be opened before the table is used, and a
// hook has to be set before the call that opens a modal window. The hooks hold references to local
// variables, so they are cleared once the call returns. Simulated time passes through advance, and
// a line of one minute per injection keeps the sums easy. The last test needs no window and checks
// the time estimate alone.
constexpr int kUvType = 4;
constexpr int kAutosamplerType = 9;
constexpr int kPumpType = 7;

// The run time is one minute per injection, so a test can count minutes as injections: lines with
// 1 and 2 injections make 3 minutes.
SampleSetLine runLine(int function, const char* vial, const char* methodSet, int injections = 1)
{
    SampleSetLine line(function);
    line.platePosition = vial;
    line.methSetName = methodSet;
    line.injections = injections;
    line.injVolume = 5.0;
    line.runTime = 1.0;
    return line;
}

class RunSampleSetTest : public RunSamplesTest
{
protected:
    void openTables()
    {
        openWindow(RUNTIME_CLASS(CTableView));
        // The cast gives null both when the view is missing and when it has another class, so the
        // check below covers the two cases.
        table = DYNAMIC_DOWNCAST(TabSampleTableView, doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
        ASSERT_NE(table, nullptr);
    }

    // Detectors are numbered from 3, after the pump and the autosampler: two detectors become 3
    // and 4, which the matching wizard lists as "Instrument 3" and "Instrument 4". The system is
    // made before the window opens and selected after it.
    void connectSystem(int detectors)
    {
        std::vector<TestInstrument> instruments{{kPumpType, 1}, {kAutosamplerType, 2}};
        for (int d = 0; d < detectors; ++d)
            instruments.push_back({kUvType, 3 + d});
        makeSystem("LC1", instruments);
        openTables();
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
    }

    // Method set `name` whose instrument method drives `detectors` detectors of one type and name.
    void storeMethodSet(const char* name, int detectors)
    {
        // The instrument method is stored first, because the method set refers to it by name:
        // "MS1" gets "MS1 instruments". With two detectors the setups share type and name, so
        // nothing in them tells which detector is meant, and the run has to ask.
        InstMeth instrument;
        instrument.SetName(CString(name) + " instruments");
        for (int d = 0; d < detectors; ++d) {
            InstSetup setup(kUvType);
            setup.SetName("UV");
            setup.canInjectFront = setup.canInjectRear = true;
            instrument.setups.push_back(setup);
        }
        ASSERT_EQ(instrument.Store("admin"), 0);
        MethSet set;
        set.SetName(name);
        set.instMethName = instrument.GetName();
        ASSERT_EQ(set.Store("admin"), 0);
    }

    void setProjectPolicy(const char* name, int value)
    {
        // The statement inserts a row and does not replace an earlier value, so a test sets a
        // policy once. The number is stored as text, and the commit puts the row in place before a
        // dialog looks for it.
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(cursor.Execute(QStringLiteral("INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) "
                                                "VALUES (:id, :name, :value)"),
                                 {{"id", qint64(context->GetProject()->id)},
                                  {"name", QString::fromLatin1(name)},
                                  {"value", QString::number(value)}}),
                  0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
    }

    void loadLines(std::vector<SampleSetLine> lines, const char* name = "", bool dual = false)
    {
        SampleSetMethod method;
        method.SetName(name);
        method.dualTower = dual;
        method.lines = std::move(lines);
        table->SetSampleSetMethod(&method, true, 0, 0, false);
    }

    SampleSetQueueEntries readQueue(std::unique_ptr<SampleSetQueueEntry>& current)
    {
        SampleSetQueueEntries entries;
        // A freshly queued entry may still wait or may already be running, depending on how far
        // the server is. Callers therefore look at `current` first and then at the returned list.
        // The reset below frees the entry of an earlier call and takes over the new one, or
        // becomes null when nothing runs.
        SampleSetQueueEntry* running = nullptr;
        EXPECT_EQ(doc->chromSys->ReadQueue(entries, &running), 0);
        current.reset(running);
        return entries;
    }

    TabSampleTableView* table = nullptr;
};

// On both back ends of the laboratory database.
class RunSampleSetOnBackendTest : public RunSampleSetTest,
                                  public ::testing::WithParamInterface<testdb::Backend>
{
protected:
    // The parameter picks the database, so the same test body runs unchanged on both.
    testdb::Backend backend() const override { return GetParam(); }
};

// The statements a session ran that read the stored method named `name`, as the connection's statement
// trace tells them.
class MethodReads
{
public:
    MethodReads(SqlConnection* connection, const char* name) : m_connection(connection)
    {
        // A statement counts when it reads from METHOD and has the name among its bound values, so
        // reads of other methods are left out. The trace keeps a pointer to this object, which is
        // why copying is forbidden below.
        m_connection->SetStatementTrace([this, name = QString::fromLatin1(name)](
                                            const QString& sql, const std::vector<QVariant>& values) {
            if (sql.contains(QLatin1String(" FROM METHOD "), Qt::CaseInsensitive) &&
                std::find(values.begin(), values.end(), QVariant(name)) != values.end())
                ++m_count;
        });
    }
    // The connection outlives this object, so the trace is removed here; otherwise the next
    // statement would call into a destroyed counter.
    ~MethodReads() { m_connection->SetStatementTrace({}); }
    MethodReads(const MethodReads&) = delete;
    MethodReads& operator=(const MethodReads&) = delete;

    int Count() const { return m_count; }

private:
    // Not owned; the connection must live longer than the counter.
    SqlConnection* m_connection;
    int m_count = 0;
};

// The first modal window of a run: its kind, and for a message box its text. The window is cancelled.
struct FirstWindow
{
    // Empty until a window has opened, which is how the hook tells the first window from later
    // ones.
    std::string kind;
    CString text;
    int focus = 0;          // the control with the keyboard as the window opened
    bool nameTyped = false; // whether its name field takes typing
};

FirstWindow firstWindowOfRun(const std::function<void()>& run)
{
    // The hook notes the first window and cancels it, and cancels later dialogs without noting
    // them, so the run comes to an end whatever it opens.
    FirstWindow seen;
    AfxSetModalHook([&](CWnd& modal) {
        if (seen.kind.empty()) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                // This assignment replaces the whole structure, so for a message box the focus is
                // 0 and nameTyped is false.
                seen = {"message", box->GetText()};
                box->Answer(IDCANCEL);
                return;
            }
            // The first cast that succeeds gives the name, so a class derived from another one in
            // this chain has to be tested before its base.
            seen.kind = dynamic_cast<SelLineDlg*>(&modal)          ? "selected lines"
                        : dynamic_cast<ResumeReinjectDlg*>(&modal) ? "resume or reinject"
                        : dynamic_cast<ResumeOrNewDlg*>(&modal)    ? "resume or new"
                        : dynamic_cast<ReinjectOrNewDlg*>(&modal)  ? "reinject or new"
                        : dynamic_cast<RunSampleSetDlg*>(&modal)   ? "run"
                                                                   : "other";
            // The focus is read while the window is still open, since closing it would move the
            // keyboard elsewhere.
            if (const CWnd* focus = CWnd::GetFocus())
                seen.focus = focus->GetDlgCtrlID();
            // A window without a name field leaves the flag false, just as a disabled field does.
            if (const CWnd* name = modal.GetDlgItem(IDC_RUN_SET_NAME))
                seen.nameTyped = name->IsWindowEnabled();
        }
        static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
    });
    run();
    AfxSetModalHook({});
    return seen;
}

// With two detectors of one type and two setups of one name, the run has to pass through the
// matching wizard before its own dialog. The same hook serves both windows and tells them apart by
// their class.
TEST_P(RunSampleSetOnBackendTest, AnUntitledMethodIsMatchedSignedStoredUnderTheRunNameAndQueued)
{
    connectSystem(2);
    storeMethodSet("MS1", 2);
    setProjectPolicy(ProjectRunSettings::kRunSignature, 1);
    loadLines({runLine(SampleSetLine::kInjectStandards, "1", "MS1", 1),
               runLine(SampleSetLine::kInjectSamples, "2", "MS1", 2)});
    // Run is offered once the poll has a status.
    struct EnableProbe : CCmdUI
    {
        BOOL enabled = FALSE;
        // The probe starts out disabled, so the check passes only if a handler reached through the
        // frame calls Enable with a true value.
        void Enable(BOOL on) override { enabled = on; }
    } probe;
    probe.m_nID = ID_RUN_SAMPLE_SET;
    doc->OnStatusTimer();
    frame->OnCmdMsg(ID_RUN_SAMPLE_SET, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_TRUE(probe.enabled);
    std::vector<std::pair<int, CString>> recorded;
    // The recorder is set for the class, not for one document, and writes to a local vector, so it
    // is removed at the end of the test.
    CDrummelinDoc::SetLastActionRecorder([&](int kind, const CString& name) {
        recorded.push_back({kind, name});
    });

    std::vector<CString> setupsShown;
    std::vector<std::vector<CString>> instrumentsOffered;
    int wrongPasswordStays = 0;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* wizard = dynamic_cast<MatchInstDlg*>(&modal)) {
            wizard->PressNext(); // past the introduction
            MatchInstPage& page = wizard->GetMatchPage();
            for (int step = 0; step < 2; ++step) {
                CString setup;
                page.GetDlgItemText(IDC_MATCH_SETUP, setup);
                setupsShown.push_back(setup);
                std::vector<CString> offered;
                for (int row = 0; row < page.GetList().GetItemCount(); ++row)
                    offered.push_back(page.GetList().GetItemText(row, 1));
                instrumentsOffered.push_back(offered);
                // The last row is chosen on both pages: Instrument 4 out of 3 and 4, then the
                // remaining Instrument 3. The crossed order shows later that the entry carries the
                // answers given and not just the instruments in their own order.
                page.GetList().SelectOnly(page.GetList().GetItemCount() - 1);
                step == 0 ? wizard->PressNext() : wizard->PressFinish();
            }
            return;
        }
        auto* run = dynamic_cast<RunSampleSetDlg*>(&modal);
        ASSERT_NE(run, nullptr);
        run->SetDlgItemText(IDC_RUN_SET_NAME, "Morning set");
        run->SetDlgItemText(IDC_RUN_PASSWORD, "wrong");
        // SendMessage returns after the command was handled, so the dialog's state can be checked
        // on the next line.
        run->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
        // After a wrong password the dialog has to stay open with both buttons usable and one
        // failure counted, so that the user can try again or give up.
        if (run->ContinueModal() && run->GetDlgItem(IDC_RUN_OK)->IsWindowEnabled() &&
            run->GetDlgItem(IDCANCEL)->IsWindowEnabled() && run->FailedSignatures() == 1)
            ++wrongPasswordStays;
        run->SetDlgItemText(IDC_RUN_PASSWORD, testdb::kAdminPassword);
        run->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
    });
    // A far-off tick, so that the zero checked after the run can come only from the run itself.
    doc->nextQueueReadTick = 0xFFFFFFFF;
    // A validation test loaded for another method stays behind; the one loaded for M1 goes with it below.
    doc->validationActive = 1;
    doc->validationMethodName = "M1";
    const std::int32_t validationIds[3] = {4, 5, 6};
    std::copy(std::begin(validationIds), std::end(validationIds), doc->validationIds);
    // The table has shown the lines' method set once already (its display keeps what it looked up): the
    // run reads the set afresh, once for both lines.
    ASSERT_NE(doc->FindInstrumentMethodOfSet("MS1"), nullptr);
    {
        // The counter lives in this block alone, so the statements of the checks further down are
        // not counted.
        const MethodReads reads(context->Connection(), "MS1");
        doc->OnRun();
        EXPECT_EQ(reads.Count(), 1) << "both lines' method set is read once";
    }
    AfxSetModalHook({});

    // Two setups of one name, numbered; the second no longer offers the first's instrument.
    EXPECT_EQ(setupsShown, (std::vector<CString>{CString("UV 1"), CString("UV 2")}));
    EXPECT_EQ(instrumentsOffered,
              (std::vector<std::vector<CString>>{{"Instrument 3", "Instrument 4"}, {"Instrument 3"}}));
    EXPECT_EQ(wrongPasswordStays, 1);

    std::unique_ptr<SampleSetQueueEntry> current;
    SampleSetQueueEntries waiting = readQueue(current);
    ASSERT_TRUE(current || !waiting.empty());
    // The server may have started the entry already, so the running one is taken before the
    // waiting one.
    const SampleSetQueueEntry& queued = current ? *current : waiting.front();
    EXPECT_EQ(queued.sampleSetName, CString("Morning set"));
    // The untitled method is stored under a reserved name, while the sample set keeps the name
    // typed in the dialog.
    EXPECT_EQ(queued.methodName, CString(Method::kRunName));
    EXPECT_EQ(queued.methodId, Method::IdFromName(Method::kRunName, Method::kSampleSetMethod));
    // The wrong password signed nothing; the right one signed the method version the run follows.
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 1);
    EXPECT_EQ(signaturetest::SignaturesNaming(queued.methodId, Method::VersionFromID(queued.methodId)), 1);
    // One standard injection and two sample injections.
    EXPECT_EQ(queued.injectionCount, 3);
    EXPECT_FLOAT_EQ(queued.estimatedTime, 3.0f); // a minute each
    // Both lines use the same method set, so its instrument method appears once.
    EXPECT_EQ(queued.instMethNames, (std::vector<CString>{CString("MS1 instruments")}));
    ASSERT_EQ(queued.matches.size(), 2u);
    // The matches follow the order of the setups: "UV 1" received Instrument 4 and "UV 2"
    // Instrument 3.
    EXPECT_EQ(queued.matches[0].instrumentName, CString("Instrument 4"));
    EXPECT_EQ(queued.matches[1].instrumentName, CString("Instrument 3"));
    EXPECT_FALSE(queued.validationActive);
    EXPECT_TRUE(queued.validationIds.empty());
    EXPECT_EQ(doc->nextQueueReadTick, 0u);
    EXPECT_EQ(doc->GetChromProjectName(), CString("DEMO"));
    doc->OnStatusTimer(); // the next tick reads the queue
    EXPECT_TRUE(doc->currentEntry || !doc->queue.empty());
    // One record for the whole run, although OK was pressed twice. The name is empty because the
    // method had no title.
    EXPECT_EQ(recorded, (std::vector<std::pair<int, CString>>{{3, CString()}}));
    EXPECT_EQ(table->NumLines(), 0); // a new method to edit

    // The answers are kept for the system: the same method runs again without asking.
    loadLines({runLine(SampleSetLine::kInjectSamples, "3", "MS1")}, "M1");
    // The signature policy still holds, so this run needs the password too. A matching wizard
    // would fail the cast and with it the test.
    AfxSetModalHook([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<RunSampleSetDlg*>(&modal), nullptr) << "no matching expected";
        modal.SetDlgItemText(IDC_RUN_PASSWORD, testdb::kAdminPassword);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
    });
    doc->OnRun();
    AfxSetModalHook({});
    EXPECT_EQ(recorded.back(), (std::pair<int, CString>{3, CString("M1")}));
    waiting = readQueue(current);
    // The running entry is put in front of the waiting ones, so the search below finds M1 wherever
    // the server has it.
    if (current)
        waiting.insert(waiting.begin(), *current);
    const auto m1 = std::find_if(waiting.begin(), waiting.end(),
                                 [](const SampleSetQueueEntry& e) { return e.methodName == CString("M1"); });
    ASSERT_NE(m1, waiting.end());
    EXPECT_TRUE(m1->validationActive);
    EXPECT_EQ(m1->validationMethodName, CString("M1"));
    EXPECT_EQ(m1->validationIds, (std::vector<quint32>{4, 5, 6}));
    // M1 was only loaded into the table, so an id under its name shows that the run stored it.
    EXPECT_NE(Method::IdFromName("M1", Method::kSampleSetMethod), GetNULL_IDENT());
    CDrummelinDoc::SetLastActionRecorder({});
}

// The last argument names the instances after their back end, so a failure tells which database it
// came from.
INSTANTIATE_TEST_SUITE_P(Backends, RunSampleSetOnBackendTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST_F(RunSampleSetTest, CommentAndPasswordFollowTheProjectAndTheRunModeAndSuitabilityTheEdition)
{
    openTables();
    setProjectPolicy(ProjectRunSettings::kProcessComment, 1);
    setProjectPolicy(ProjectRunSettings::kProcessSignature, 1);
    loadLines({runLine(SampleSetLine::kNameList, "1", "")});
    for (const bool tolvane2 : {false, true}) {
        SCOPED_TRACE(tolvane2);
        Environment::SetTolvane(tolvane2);
        std::vector<std::array<bool, 3>> shown; // comment, password, suitability; by run mode 0, 1, 0
        AfxSetModalHook([&](CWnd& modal) {
            const auto visible = [&](int id) { return bool(modal.GetDlgItem(id)->IsWindowVisible()); };
            auto* modes = static_cast<CComboBox*>(modal.GetDlgItem(IDC_RUN_SET_MODE));
            // Mode 0 comes twice to show that the fields asked for by mode 1 are hidden again and
            // do not merely appear.
            for (int mode : {0, 1, 0}) {
                modes->SetCurSel(mode);
                // Changing the selection from code does not notify the dialog, so the message is
                // sent as Windows would send it, with the combo box's handle in the last
                // parameter.
                modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_SET_MODE, CBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(modes->m_hWnd));
                shown.push_back(
                    {visible(IDC_RUN_COMMENT), visible(IDC_RUN_PASSWORD), visible(IDC_RUN_SUITABILITY)});
            }
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
        });
        SampleSetQueueEntry entry;
        // The dialog is opened directly and cancelled, so this test needs neither a connected
        // system nor a queue.
        RunSampleSetDlg(doc, table, entry).DoModal();
        AfxSetModalHook({});
        // Both policies concern processing, so comment and password appear together in mode 1 and
        // not in mode 0. Suitability depends on the edition alone and stays the same through the
        // three steps.
        EXPECT_EQ(shown, (std::vector<std::array<bool, 3>>{
                             {false, false, !tolvane2}, {true, true, !tolvane2}, {false, false, !tolvane2}}));
    }
}

TEST_F(RunSampleSetTest, TheMethodIsRefusedWhenItDoesNotFitTheSystem)
{
    openTables();
    struct Case
    {
        const char* name;
        std::function<void(CDrummelinDoc&, SampleSetMethod&)> set;
        unsigned int refusal; // 0: passes
    };
    // A method and a system that fit each other: same kind, settings allowed, two injectors, front
    // and rear both set. The refused cases start from here and break one condition, so the message
    // expected can be traced to that condition.
    const auto injector = [](CDrummelinDoc& d, SampleSetMethod& m) {
        d.injectorPresent = 1;
        d.injectorKind = m.injectorKind = 7;
        d.injectorSettingsAllowed = 1;
        d.injectorCount = 2;
        m.injectorFront = m.injectorRear = 1.0;
    };
    // The comma expressions run from left to right, so the fitting values are set first and then
    // overwritten by the one that is to be refused.
    const Case cases[] = {
        {"no injector settings on any system",
         [](CDrummelinDoc& d, SampleSetMethod&) { d.injectorPresent = 0; }, 0},
        {"two towers on one", [](CDrummelinDoc&, SampleSetMethod& m) { m.dualTower = true; },
         IDS_RUN_METHOD_DUAL_TOWER},
        {"one tower on two", [](CDrummelinDoc& d, SampleSetMethod&) { d.dualTowerMode = 1; },
         IDS_RUN_METHOD_NOT_DUAL_TOWER},
        {"fitting injector settings", injector, 0},
        {"another injector kind",
         [&](CDrummelinDoc& d, SampleSetMethod& m) { injector(d, m), d.injectorKind = 8; },
         IDS_RUN_INJECTOR_KIND},
        {"front setting refused",
         [&](CDrummelinDoc& d, SampleSetMethod& m) { injector(d, m), d.injectorSettingsAllowed = 0; },
         IDS_RUN_FRONT_INJECTOR_SETTING},
        {"rear setting refused",
         [&](CDrummelinDoc& d, SampleSetMethod& m) {
             // With both settings present the front one is reported, as the case before shows. The
             // front setting is therefore unset here, so that the check gets as far as the rear
             // one.
             injector(d, m), d.injectorSettingsAllowed = 0, m.injectorFront = FieldDef::kUnsetDouble;
         },
         IDS_RUN_REAR_INJECTOR_SETTING},
        {"rear setting on one injector",
         [&](CDrummelinDoc& d, SampleSetMethod& m) { injector(d, m), d.injectorCount = 1; },
         IDS_RUN_INJECTOR_COUNT},
        {"another injector option",
         [&](CDrummelinDoc& d, SampleSetMethod& m) { injector(d, m), d.injectorOption = 3; },
         IDS_RUN_INJECTOR_OPTION},
        {"no injector", [&](CDrummelinDoc& d, SampleSetMethod& m) { injector(d, m), d.injectorPresent = 0; },
         IDS_RUN_NO_INJECTOR},
        {"plates needed", [](CDrummelinDoc& d, SampleSetMethod&) { d.platesRequired = 1; },
         IDS_RUN_NO_PLATES},
        {"plates of another kind",
         [](CDrummelinDoc& d, SampleSetMethod& m) { d.platesRequired = 1, m.plateLayouts = {"NoSuchPlate"}; },
         IDS_RUN_WRONG_PLATES},
        {"plates of the system's kind",
         [](CDrummelinDoc& d, SampleSetMethod& m) {
             d.platesRequired = 1, m.plateLayouts = {"ANSI-48Vial2mLHolder"};
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so the fields they change are put back before the next
        // one. The method needs no reset because it is made anew.
        doc->dualTowerMode = 0;
        doc->injectorPresent = 1;
        doc->injectorKind = 0;
        doc->injectorSettingsAllowed = 0;
        doc->injectorCount = 0;
        doc->injectorOption = 0;
        doc->platesRequired = 0;
        SampleSetMethod method;
        c.set(*doc, method);
        // Stays empty when no window opens, which is what the passing cases expect.
        CString shown;
        AfxSetModalHook([&](CWnd& modal) {
            shown = static_cast<CMessageBoxWnd&>(modal).GetText();
            static_cast<CMessageBoxWnd&>(modal).Answer(IDOK);
        });
        EXPECT_EQ(doc->CheckSampleSetMethod(method), c.refusal == 0);
        EXPECT_EQ(shown, c.refusal == 0 ? CString() : Resources::string(kw::res::StringId(c.refusal)));
    }
}

TEST_F(RunSampleSetTest, TheTablesStateChoosesTheDialogAndACancelledRunStillMakesTheNextPollReadTheQueue)
{
    openTables();
    // Lines that are neither injections nor special functions need no method set.
    loadLines({runLine(SampleSetLine::kNameList, "1", ""), runLine(SampleSetLine::kNameList, "2", "")});
    struct Case
    {
        const char* name;
        bool stored;
        int state;
        bool selected;
        bool resumable;
        std::string kind;
        // The text expected in a message box; 0 when a dialog is expected instead.
        unsigned int message;
    };
    // For a stored set whose resume is offered, two questions decide. Selected and resumable gives
    // "resume or reinject", selected alone "reinject or new", resumable alone "resume or new", and
    // neither one a message box. The remaining rows show how a new method, an edited running set
    // and a set not offered for resuming differ from this.
    const Case cases[] = {
        {"new method", false, 0, false, false, "run", 0},
        {"new method, rows selected", false, 0, true, false, "selected lines", 0},
        {"stored, selected, resumable", true, ResumeInfo::kStoredResumeOffered, true, true,
         "resume or reinject", 0},
        {"stored, selected, ran to its end", true, ResumeInfo::kStoredResumeOffered, true, false,
         "reinject or new", 0},
        {"stored, resumable", true, ResumeInfo::kStoredResumeOffered, false, true, "resume or new", 0},
        {"stored, ran to its end", true, ResumeInfo::kStoredResumeOffered, false, false, "message",
         IDS_RUN_REINJECT_OR_NEW},
        {"running set edited, rows selected", true, ResumeInfo::kRunningSetPaused, true, false, "message",
         IDS_RUN_EDITED_WHOLE},
        {"running set edited", true, ResumeInfo::kRunningSetPaused, false, false, "run", 0},
        {"not offered, selected, resumable", true, ResumeInfo::kStoredResumeNotOffered, true, true,
         "resume or reinject", 0},
        {"not offered, selected", true, ResumeInfo::kStoredResumeNotOffered, true, false, "run", 0},
        {"not offered", true, ResumeInfo::kStoredResumeNotOffered, false, false, "message", IDS_RUN_AGAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->resumeInfo.Reset();
        // An id other than the null one marks the table as holding a stored set.
        table->resumeInfo.sampleSetId = c.stored ? 42 : GetNULL_IDENT();
        table->resumeInfo.state = c.state;
        table->resumeInfo.resumable = c.resumable;
        // The last argument selects or deselects, so a selection from an earlier case cannot carry
        // over.
        table->Table().SelectRow(nullptr, 0, c.selected);
        // Both values are deliberately different from what the run should leave, so the checks at
        // the end of the loop show that even a cancelled run sets them.
        doc->nextQueueReadTick = 5000;
        doc->chromProjectName = "";
        const FirstWindow seen = firstWindowOfRun([&] { EXPECT_FALSE(doc->RunSampleSet()); });
        EXPECT_EQ(seen.kind, c.kind);
        // A message box is checked by its text. A dialog whose name field takes typing must have
        // the keyboard there, and a dialog with the name given must have it on one of the two
        // choices.
        if (c.message != 0)
            EXPECT_EQ(seen.text, Resources::string(kw::res::StringId(c.message)));
        else if (seen.nameTyped)
            EXPECT_EQ(seen.focus, IDC_RUN_SET_NAME) << "a name typed at once goes into the name field";
        else
            EXPECT_TRUE(seen.focus == IDC_RUN_CHOICE_0 || seen.focus == IDC_RUN_CHOICE_1)
                << "with the name given, the keyboard is on the choice, not on " << seen.focus;
        EXPECT_EQ(doc->nextQueueReadTick, 0u);
        EXPECT_EQ(doc->GetChromProjectName(), CString("DEMO"));
        table->Table().SelectRow(nullptr, 0, false);
    }
}

// The vials of the injections the server stored in a sample set, in the order it injected them.
std::vector<CString> injectedVials(quint32 setId)
{
    std::vector<CString> vials;
    SqlCursor cursor;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(
        cursor.Execute(QStringLiteral("SELECT V.POSITION FROM INJECTION I JOIN VIAL V ON V.ID = I.VIAL_ID "
                                      "WHERE I.SAMPLESET_ID = :set ORDER BY I.ID"),
                       {{"set", ModelDb::Id(setId)}}),
        0);
    // Fetch gives 0 while there is a row, so the loop ends at the first other result.
    while (cursor.Fetch() == 0)
        vials.push_back(CString(cursor.Text(0)));
    return vials;
}

// Stores `method` and queues it on the server as set `setName`, as the run dialog queues a stored method.
void storeAndQueue(ChromSys& system, SampleSetMethod& method, const char* setName)
{
    // Storing comes first because the entry carries the method's id. If it fails, the function
    // returns here and nothing is queued.
    ASSERT_EQ(method.Store("admin"), 0);
    SampleSetQueueEntry entry;
    entry.user = "admin";
    entry.project = "DEMO";
    entry.methodId = method.GetId();
    entry.methodName = method.GetName();
    entry.sampleSetName = setName;
    ASSERT_EQ(system.AppendEntry(entry), ACQ_OK);
}

TEST_F(RunSampleSetTest, AResumedSetContinuesAtItsLineAndInjectionWithoutLines)
{
    connectSystem(1);
    storeMethodSet("Assay", 1);
    SampleSetMethod method;
    method.SetName("Stopped method");
    // Eight lines in vials "1" to "8"; the line with index 5 is vial "6" and has three injections,
    // the others one, which makes ten injections for the whole set.
    for (int line = 0; line < 8; ++line)
        method.lines.push_back(runLine(SampleSetLine::kInjectSamples, std::to_string(line + 1).c_str(),
                                       "Assay", line == 5 ? 3 : 1));
    storeAndQueue(*doc->chromSys, method, "Stopped run");
    // Five one-minute lines, then the set stops after the second of line 5's three injections.
    advance(6 * 60000 + 30000);
    // At six and a half minutes five lines are done, and so is the first injection of vial "6";
    // its second is halfway. The stop lets that one finish within the next minute, which gives the
    // seven injections checked below.
    ASSERT_EQ(doc->chromSys->StopInjecting(kStopAfterInjection, 0, 0, CString()), ACQ_OK);
    advance(60000);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Stopped run")), 0);
    ASSERT_EQ(injectedVials(set.id).size(), 7u);
    ASSERT_EQ(doc->LoadSampleSet(set.id, 1), 1);

    CString resumeText;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<ResumeOrNewDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->GetDlgItemText(IDC_RUN_CHOICE_0, resumeText);
        // No choice is set before OK, so this also shows that resuming is what the dialog offers
        // by default.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(doc->RunSampleSet());
    AfxSetModalHook({});
    EXPECT_EQ(resumeText,
              Resources::format(IDS_RUN_RESUME_LINE, 6) + Resources::format(IDS_RUN_RESUME_INJECTION, 3));

    std::unique_ptr<SampleSetQueueEntry> current;
    SampleSetQueueEntries waiting = readQueue(current);
    ASSERT_TRUE(current || !waiting.empty());
    const SampleSetQueueEntry& queued = current ? *current : waiting.front();
    EXPECT_EQ(queued.continueSetId, set.id);
    EXPECT_EQ(queued.resumeLine, 5);
    EXPECT_EQ(queued.resumeInjection, 2);
    EXPECT_TRUE(queued.lines.empty());
    EXPECT_EQ(queued.sampleSetName, CString("Stopped run"));

    // The server makes line 5's third injection and the two lines after it, in the same set.
    advance(4 * 60000);
    const std::vector<CString> vials = injectedVials(set.id);
    // The first five vials are skipped. Of the three "6" that follow, two were injected before the
    // stop and one after it, then "7" and "8" complete the set without a repeated or missing
    // injection.
    EXPECT_EQ(std::vector<CString>(vials.begin() + 5, vials.end()),
              (std::vector<CString>{"6", "6", "6", "7", "8"}));
}

TEST_F(RunSampleSetTest, WithoutTheReinjectPrivilegeTheQuestionDecidesAtOnce)
{
    openTables();
    // The user is changed before the dialog is made, so its check for the reinject privilege meets
    // the chemist.
    logOn("chem", testdb::kChemistPassword);
    loadLines({runLine(SampleSetLine::kInjectSamples, "1", "Assay")}, "Done method");
    table->resumeInfo.sampleSetId = 42;
    table->resumeInfo.state = ResumeInfo::kStoredResumeOffered;
    table->Table().SelectRow(nullptr, 0);
    std::vector<CString> asked;
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr) << "the dialog itself is not shown";
        asked.push_back(box->GetText());
        box->Answer(IDNO);
    });
    SampleSetQueueEntry entry;
    // Answering No ends the dialog with IDCANCEL, and the hook's cast would have failed had the
    // dialog itself appeared.
    EXPECT_EQ(ReinjectOrNewDlg(doc, table, entry).DoModal(), IDCANCEL);
    AfxSetModalHook({});
    // Comparing the whole list also shows that the question came once.
    EXPECT_EQ(asked, (std::vector<CString>{Resources::string(IDS_RUN_NEW_NO_REINJECT)}));
}

TEST_F(RunSampleSetTest, ReinjectedAndSelectedRowsAreTheLinesTheRowsShowWhenOneTowerIsShown)
{
    openTables();
    doc->dualTowerMode = 1;
    doc->dualTowerPairing = 1; // the rear tower's lines only
    loadLines({runLine(SampleSetLine::kInjectSamples, "F:1", "Assay"),
               runLine(SampleSetLine::kInjectSamples, "B:1", "Assay"),
               runLine(SampleSetLine::kInjectSamples, "F:2", "Assay"),
               runLine(SampleSetLine::kInjectSamples, "B:2", "Assay")},
              "Towers", true);
    doc->RefillSampleTables();
    table->resumeInfo.sampleSetId = 42;
    table->resumeInfo.state = ResumeInfo::kStoredResumeOffered;
    table->resumeInfo.resumable = true;
    table->resumeInfo.sampleSetName = "Stored";
    ASSERT_TRUE(table->Table().SelectRow(nullptr, 0));
    ASSERT_TRUE(table->Table().SelectRow(nullptr, 1));
    // Choose the second choice (reinject, or the selected lines only) and stop at the first refusal: no
    // system is connected, so nothing is queued, but the entry is filled.
    const auto secondChoice = [](CWnd& modal) {
        // The cast goes to the base class the dialogs share, so one hook can answer both of them.
        auto& dialog = static_cast<RunQuestDlg&>(modal);
        dialog.CheckRadioButton(IDC_RUN_CHOICE_0, IDC_RUN_CHOICE_1, IDC_RUN_CHOICE_1);
        dialog.SetDlgItemText(IDC_RUN_SET_NAME, "Again");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
        dialog.EndDialog(IDCANCEL);
    };
    AfxSetModalHook(secondChoice);
    SampleSetQueueEntry reinjected;
    ResumeReinjectDlg(doc, table, reinjected).DoModal();
    // The entry holds line indexes, not row numbers: rows 0 and 1 become 1 and 3. Taking the row
    // numbers would have named "F:1" and "B:1".
    EXPECT_EQ(reinjected.lines, (std::vector<int>{1, 3}));
    EXPECT_EQ(reinjected.continueSetId, 42u);

    // With the resume state cleared the table no longer counts as a stored set, which is the
    // situation the dialog for selected lines is meant for.
    table->resumeInfo.Reset();
    SampleSetQueueEntry selected;
    SelLineDlg(doc, table, selected).DoModal();
    AfxSetModalHook({});
    EXPECT_EQ(selected.lines, (std::vector<int>{1, 3}));
}

TEST_F(RunSampleSetTest, TheServerReinjectsTheLinesOfTheRearTowersRowsIntoTheSetTheyCameFrom)
{
    connectSystem(1);
    storeMethodSet("Assay", 1);
    SampleSetMethod method;
    method.SetName("Towers");
    method.dualTower = true;
    for (const char* vial : {"F:1", "B:1", "F:2", "B:2"})
        method.lines.push_back(runLine(SampleSetLine::kInjectSamples, vial, "Assay"));
    storeAndQueue(*doc->chromSys, method, "Towers run");
    advance(5 * 60000); // four one-minute lines
    SampleSetDB ran;
    ASSERT_EQ(ran.Fetch(CString("Towers run")), 0);
    const std::vector<CString> towers{"F:1", "B:1", "F:2", "B:2"};
    // The order of the first run is asserted because the expected list at the end is built on it.
    ASSERT_EQ(injectedVials(ran.id), towers);

    // The rear tower shown: its two rows are lines 1 and 3.
    ASSERT_EQ(doc->LoadSampleSet(ran.id, 1), 1);
    doc->SetDualTowerMode(1);
    doc->dualTowerPairing = 1;
    doc->RefillSampleTables();
    ASSERT_TRUE(table->Table().SelectRow(nullptr, 0));
    ASSERT_TRUE(table->Table().SelectRow(nullptr, 1));
    std::string shown;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<ReinjectOrNewDlg*>(&modal);
        if (dialog == nullptr) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            // Another window is noted and cancelled, so an unexpected question ends in a readable
            // failure and not in a run that waits for an answer.
            shown = box != nullptr ? std::string(box->GetText().GetString()) : "another window";
            if (box != nullptr)
                box->Answer(IDCANCEL);
            else
                static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
            return;
        }
        dialog->CheckRadioButton(IDC_RUN_CHOICE_0, IDC_RUN_CHOICE_1, IDC_RUN_CHOICE_1);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(doc->RunSampleSet());
    AfxSetModalHook({});
    EXPECT_EQ(shown, "");
    // Three minutes for two one-minute injections.
    advance(3 * 60000);

    std::vector<CString> expected = towers;
    // The two rear injections come after the first four in the same set: six rows under one set
    // id, with the front vials not repeated.
    expected.insert(expected.end(), {"B:1", "B:2"});
    EXPECT_EQ(injectedVials(ran.id), expected);
}

TEST_F(RunSampleSetTest, RunningTheWizardsTableRemembersTheWizardWithItsMethodSet)
{
    connectSystem(1);
    storeMethodSet("MS1", 1);
    std::vector<std::pair<int, CString>> recorded;
    CDrummelinDoc::SetLastActionRecorder([&](int kind, const CString& name) {
        recorded.push_back({kind, name});
    });
    AfxSetModalHook([&](CWnd& modal) {
        modal.SetDlgItemText(IDC_WIZARD_SAMPLES, "12");
        modal.SetDlgItemText(IDC_WIZARD_SAMPLE_INJECTIONS, "2");
        modal.SetDlgItemText(IDC_WIZARD_STANDARDS, "3");
        modal.SetDlgItemText(IDC_WIZARD_STANDARD_INJECTIONS, "1");
        modal.SetDlgItemText(IDC_WIZARD_FIRST_VIAL, "1");
        modal.SetDlgItemText(IDC_WIZARD_RUN_TIME, "1");
        auto* sets = static_cast<CComboBox*>(modal.GetDlgItem(IDC_WIZARD_METHOD_SET));
        // The search begins at the top because of the -1 and needs the whole name to match.
        sets->SetCurSel(sets->FindStringExact(-1, "MS1"));
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_SET_WIZARD);
    // Twelve samples and three standards make 15 lines. The two injections per sample are kept
    // within the line and add no rows.
    ASSERT_EQ(table->NumLines(), 15);

    const auto runAs = [&](const char* setName) {
        // This replaces the wizard's hook, which would otherwise try to fill wizard fields in the
        // run dialog.
        AfxSetModalHook([&](CWnd& modal) {
            ASSERT_NE(dynamic_cast<RunSampleSetDlg*>(&modal), nullptr);
            modal.SetDlgItemText(IDC_RUN_SET_NAME, setName);
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
        });
        doc->OnRun();
        AfxSetModalHook({});
    };
    runAs("Wizard set");
    // Kind 4 goes with the wizard and carries the method set's name, whereas kind 3 carries the
    // name of the method that ran.
    EXPECT_EQ(recorded, (std::vector<std::pair<int, CString>>{{4, CString("MS1")}}));

    // A method of the user's own is remembered by its name, even after the wizard ran.
    loadLines({runLine(SampleSetLine::kInjectSamples, "3", "MS1")}, "M1");
    runAs("Own set");
    EXPECT_EQ(recorded.back(), (std::pair<int, CString>{3, CString("M1")}));
    // The recorder refers to the local vector above and would outlast it.
    CDrummelinDoc::SetLastActionRecorder({});
}

TEST(SampleSetMethodTime, APairOfTowerInjectionsTakesTheTimeOfOne)
{
    SampleSetMethod method;
    method.dualTower = true;
    for (const char* vial : {"F:1", "B:1", "F:2", "B:2"})
        method.lines.push_back(runLine(SampleSetLine::kInjectSamples, vial, "Assay"));
    // The front line of the second pair takes four minutes and the other three lines one, so a
    // pair counted as a sum differs from one counted by its longer half.
    method.lines[2].runTime = 4.0;
    const struct
    {
        std::vector<int> lines;
        float minutes;
    } cases[] = {{{}, 5.0f}, {{1, 3}, 2.0f}, {{0, 1}, 1.0f}, {{0, 2}, 5.0f}, {{2, 3}, 4.0f}, {{3, 2}, 5.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(float(method.EstimatedTime(c.lines)), c.minutes) << ::testing::PrintToString(c.lines);
    // Without two towers nothing overlaps, so the four lines add up: 1 + 1 + 4 + 1 = 7.
    method.dualTower = false;
    EXPECT_FLOAT_EQ(float(method.EstimatedTime()), 7.0f);
}

} // namespace
} // namespace runtest
