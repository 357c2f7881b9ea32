// Process from the project tables against a real kestrawn-procd: one request dialog per project, the next
// showing the choices of the last submission, Cancel skipping a project, the signature's password
// checked, and the dialog's refusals.
#include "ProjectWindowSupport.h"

#include <QCborValue>
#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <project/ObjectView.h>
#include <project/ProcessAndReportDialog.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/procserver_ids.h>
#include <resources/project_ids.h>
#include <resources/viewas_ids.h>
#include <tests/processing-server/ProcServerProcess.h>
#include <tests/support/SignatureChecks.h>

namespace projecttest {
namespace {

// Drives the request dialog from a project table without a user at the screen. The fixture adds a
// user who may process in two projects, opens a table over them, and hands each dialog to a test's
// script through a modal hook. What came of it is then read from outside the dialog: the rows of
// the server's queue, the signatures in each project, and the message boxes the hook recorded. A
// test that needs the server starts it before the window is built, while the others leave it
// stopped. The hook belongs to one submission and has to be taken off after it.
class ProcessRequestTest : public ProjectWindowTest
{
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be asked for
        // here before the laboratory is used.
        if (IsSkipped())
            return;
        // u6 may process (privilege 42) in P and R.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // Each step names what the one before it made: the user names the type, and the grants
        // name the user.
        ASSERT_EQ(User::CreateUserType(*shared, "Processor", {3, 4, 35, 39, 42}), 0);
        ASSERT_EQ(User::Create(*shared, "u6", "u6", "Processor", Password(kUserPassword)), 0);
        for (const char* project : {"P", "R"})
            ASSERT_EQ(User::GrantProject(*shared, "u6", project), 0);
    }

    // Browses P and R together, so that one table stands over both projects. The tab is found by
    // its class, 12, and not by position. The cast gives null when the view on that tab is of
    // another class, so callers check the result before they use it.
    ProjectBaseTableView* openSampleSets(const CString& user)
    {
        LogOn(user);
        CreateShell();
        BrowseProject({"P", "R"});
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(12)));
    }

    // The two projects get different ids, 11 and 12, so that a signature shows which project its
    // object was sent from. The order P, R is also the order in which the tests expect dialogs,
    // messages and queue rows.
    static ClipBoardIdsSet entriesOfPAndR()
    {
        ClipBoardIdsSet entries;
        entries.resize(2);
        entries[0].project = "P";
        entries[0].ids = {11};
        entries[1].project = "R";
        entries[1].ids = {12};
        return entries;
    }

    // Runs Process over the entries with each request dialog handed to `script`; message boxes are
    // recorded and answered OK.
    void process(ProjectBaseTableView& table, const ClipBoardIdsSet& entries,
                 const std::function<void(ProcessAndReportDialog&)>& script)
    {
        // Message boxes are sorted out first, because a window of any other class than the dialog
        // fails the test. The ASSERT leaves only the lambda, so such a window is reported while
        // the submission itself goes on.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto* dialog = dynamic_cast<ProcessAndReportDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            script(*dialog);
        });
        table.SubmitEntries(ProcRequests::kProcess, entries);
        // The hook holds references to the script and the locals of this call, so it must not stay
        // installed once process returns.
        AfxSetModalHook({});
    }

    // Tells the dialog of a click without pressing the button itself. A test that needs a check
    // box in a certain state therefore sets it with CheckDlgButton first and sends the click
    // afterwards.
    static void click(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Gives null when the control is missing or of another class. The tests use the result
    // directly, so the id must be that of a combo box in the dialog.
    static CComboBox* combo(CWnd& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }
    // The default is the password SetUp gave u6, so a call without the second argument signs
    // correctly for that user.
    static void signAndSubmit(CWnd& dialog, const char* password = kUserPassword)
    {
        dialog.SetDlgItemText(IDC_PR_PASSWORD, password);
        click(dialog, IDOK);
    }

    // The projects of the queued requests, in order.
    std::vector<QString> queuedProjects() const
    {
        // A connection of its own reads the queue as it is stored, independently of the window's
        // context.
        std::unique_ptr<SqlConnection> shared;
        EXPECT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        std::vector<QString> projects;
        // The EXPECT above does not leave the function, so a failed open ends here with an empty
        // list, before the cursor would use the connection.
        if (!shared)
            return projects;
        SqlCursor cursor(false, shared.get());
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT PROJECT, USR FROM PROCSRVQUEUE ORDER BY ID")), 0);
        while (cursor.Fetch() == 0) {
            // A request must stand under the user who signed it, so each row is checked for u6
            // while the projects are collected.
            EXPECT_EQ(cursor.Text(1), QStringLiteral("u6"));
            projects.push_back(cursor.Text(0));
        }
        return projects;
    }

    // The signatures in `project` naming `id`, each with the audit record that names it.
    qint64 signaturesIn(const char* project, quint32 id) const
    {
        std::unique_ptr<SqlConnection> connection;
        EXPECT_EQ(SqlConnection::Open(location, project, connection), 0);
        // No count is -1, so a project that could not be opened is not mistaken for one without
        // signatures, for which a test expects 0.
        if (!connection)
            return -1;
        return signaturetest::SignaturesNaming(id, 0, connection.get());
    }

    // Made with the fixture but not started. A test calls Start with the laboratory's folder to
    // get a server, and the test of the unreachable server depends on nobody having done so. As a
    // member it lasts until after TearDown.
    ProcServerProcess server;
};

TEST_P(ProcessRequestTest, TheSecondProjectsDialogShowsTheFirstsChoices)
{
    ASSERT_TRUE(server.Start(location.folder));
    ProjectBaseTableView* table = openSampleSets("u6");
    ASSERT_NE(table, nullptr);
    std::vector<int> calibrationShown;
    process(*table, entriesOfPAndR(), [&](ProcessAndReportDialog& dialog) {
        // Read before the script makes its own choice. The first dialog shows 0 and is left on 1;
        // the second must show 1 before the script touches it, which gives {0, 1}.
        calibrationShown.push_back(combo(dialog, IDC_PR_CALIBRATION)->GetCurSel());
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PR_PROCESS), BST_CHECKED);
        combo(dialog, IDC_PR_CALIBRATION)->SetCurSel(1);
        signAndSubmit(dialog);
    });
    EXPECT_EQ(calibrationShown, (std::vector<int>{0, 1}));
    EXPECT_EQ(queuedProjects(), (std::vector<QString>{"P", "R"}));
    EXPECT_TRUE(messages.empty());
    // Each project holds the signature naming the object sent from it.
    EXPECT_EQ(signaturesIn("P", 11), 1);
    EXPECT_EQ(signaturesIn("R", 12), 1);
    // Object 12 was sent from R, so P must not name it. This would catch all signatures of a
    // submission being written to one project.
    EXPECT_EQ(signaturesIn("P", 12), 0);
}

TEST_P(ProcessRequestTest, CancelSkipsAProjectAndAWrongPasswordKeepsTheDialogOpen)
{
    ASSERT_TRUE(server.Start(location.folder));
    ProjectBaseTableView* table = openSampleSets("u6");
    ASSERT_NE(table, nullptr);
    int dialogs = 0;
    process(*table, entriesOfPAndR(), [&](ProcessAndReportDialog& dialog) {
        // The first dialog is the one for P. Ending it with IDCANCEL gives up P alone, and the
        // submission goes on to R, which brings the count of dialogs to 2.
        if (++dialogs == 1) {
            dialog.EndDialog(IDCANCEL);
            return;
        }
        // The same dialog takes a wrong password and then the right one. R reaching the queue
        // shows that the refused OK left it open for the second attempt.
        signAndSubmit(dialog, "not the password");
        EXPECT_GE(dialog.FailedCount(), 1);
        // The box for the wrong password passes through the same hook while the dialog is still up
        // and is answered at once, so it is already recorded here.
        EXPECT_EQ(messages.size(), 1u) << "the wrong password is said";
        signAndSubmit(dialog);
    });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(queuedProjects(), (std::vector<QString>{"R"}));
}

TEST_P(ProcessRequestTest, AStoppedServerIsSaidAndTheNextDialogRestoresNothing)
{
    ProjectBaseTableView* table = openSampleSets("u6");
    ASSERT_NE(table, nullptr);
    std::vector<int> calibrationShown;
    process(*table, entriesOfPAndR(), [&](ProcessAndReportDialog& dialog) {
        calibrationShown.push_back(combo(dialog, IDC_PR_CALIBRATION)->GetCurSel());
        combo(dialog, IDC_PR_CALIBRATION)->SetCurSel(1);
        signAndSubmit(dialog);
    });
    // Both scripts choose 1, yet the second dialog opens on 0 again. Choices are carried on from a
    // submission that succeeded, as {0, 1} shows with the server running, and not from one that
    // failed.
    EXPECT_EQ(calibrationShown, (std::vector<int>{0, 0}));
    ASSERT_EQ(messages.size(), 2u);
    // One message for each project, in the order of the entries: the failure for P does not keep R
    // from being tried.
    EXPECT_EQ(messages[0], Resources::format(IDS_PR_SERVER_UNREACHABLE, CString("P")));
    EXPECT_EQ(messages[1], Resources::format(IDS_PR_SERVER_UNREACHABLE, CString("R")));
}

TEST_P(ProcessRequestTest, AProjectWithoutTheProcessRightIsRefusedOnTheMessageCentre)
{
    // SetUp gives its rights to u6 alone, so u4 lacks the one to process here.
    ProjectBaseTableView* table = openSampleSets("u4");
    ASSERT_NE(table, nullptr);
    int dialogs = 0;
    // This script should not run. It counts and cancels, so that a dialog opening by mistake ends
    // in a wrong count and not in a window left waiting.
    process(*table, entriesOfPAndR(), [&](ProcessAndReportDialog& dialog) {
        ++dialogs;
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialogs, 0);
    std::vector<MsgBoard::Message> all;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
    std::vector<CString> refused;
    // The board may hold other messages too, so only those with the refusal's string id are kept.
    // Their text is the bare project name.
    for (const MsgBoard::Message& m : all)
        if (m.stringId == unsigned(IDS_PR_NO_PROCESS_RIGHT.value))
            refused.push_back(m.text);
    EXPECT_EQ(refused, (std::vector<CString>{"P", "R"}));
}

// A sample set that must be processed keeps Process ticked and rules out export; OK with nothing
// ticked, or with a section lacking its method, says why and stays open.
TEST_P(ProcessRequestTest, TheDialogsRefusals)
{
    ProjectBaseTableView* table = openSampleSets("u6");
    ASSERT_NE(table, nullptr);
    // Store is given no connection, so the document is switched to P around it and then back to
    // where the table was opened.
    document()->SwitchToProject("P", 1);
    SampleSetDB mustProcess;
    mustProcess.name = "Must";
    mustProcess.type = 2;
    // The set has its id only after Store, and the entries below need it.
    ASSERT_EQ(mustProcess.Store(), 0);
    document()->GoBackToCorlinth(1);
    ClipBoardIdsSet entries;
    entries.resize(1);
    entries[0].project = "P";
    entries[0].ids = {mustProcess.id};

    process(*table, entries, [&](ProcessAndReportDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PR_EXPORT)->IsWindowEnabled());
        // Unticks the box and then reports the click, as a user's click does both. The dialog must
        // tick it again and give the first of the two messages expected.
        dialog.CheckDlgButton(IDC_PR_PROCESS, BST_UNCHECKED);
        click(dialog, IDC_PR_PROCESS);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PR_PROCESS), BST_CHECKED);
        click(dialog, IDC_PR_PROCESS_SET);
        // With -1 the combo box has no selection, so OK finds the section without its method and
        // gives the second message.
        combo(dialog, IDC_PR_PROCESS_SET_NAME)->SetCurSel(-1);
        signAndSubmit(dialog);
        // The refused OK left the dialog open, so the script has to end it.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_PR_PROCESS_REQUIRED),
                                              Resources::string(IDS_PR_METHOD_MISSING)}));

    messages.clear();
    document()->SwitchToProject("P", 1);
    // Unlike the set stored above, 11 need not be processed, so in this dialog Process can be
    // unticked and stays so.
    entries[0].ids = {11};
    document()->GoBackToCorlinth(1);
    process(*table, entries, [&](ProcessAndReportDialog& dialog) {
        // The results' own methods leave no method to choose.
        dialog.CheckDlgButton(IDC_PR_USE_RESULT_METHODS, BST_CHECKED);
        // Ticking gives the warning that heads the list below. Unticking must not give it again,
        // as the list holds it once.
        click(dialog, IDC_PR_USE_RESULT_METHODS);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PR_PROCESS_SET)->IsWindowEnabled());
        dialog.CheckDlgButton(IDC_PR_USE_RESULT_METHODS, BST_UNCHECKED);
        click(dialog, IDC_PR_USE_RESULT_METHODS);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_PR_PROCESS_SET)->IsWindowEnabled());
        dialog.CheckDlgButton(IDC_PR_PROCESS, BST_UNCHECKED);
        click(dialog, IDC_PR_PROCESS);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PR_PASSWORD)->IsWindowVisible())
            << "no signature without processing";
        // No password is entered, since its field is hidden once nothing is to be processed. OK
        // then adds the second and last message.
        click(dialog, IDOK);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_PR_USE_RESULT_METHODS_WARNING),
                                              Resources::string(IDS_PR_NOTHING_TO_DO)}));
}

// A sample set whose data must be processed is not exported, and a sample set reached by a view-as is not
// processed: each is said and no dialog opens.
TEST_P(ProcessRequestTest, AnUnprocessedSetIsNotExportedAndAViewedAsSetIsNotProcessed)
{
    ProjectBaseTableView* table = openSampleSets("u6");
    ASSERT_NE(table, nullptr);
    document()->SwitchToProject("P", 1);
    SampleSetDB mustProcess;
    mustProcess.name = "Must";
    mustProcess.type = 2;
    ASSERT_EQ(mustProcess.Store(), 0);
    document()->GoBackToCorlinth(1);
    ClipBoardIdsSet entries;
    entries.resize(1);
    entries[0].project = "P";
    entries[0].ids = {mustProcess.id};
    int dialogs = 0;
    // The test installs a hook of its own because process submits only for processing, while here
    // an export and a processing share one count of dialogs.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* dialog = dynamic_cast<ProcessAndReportDialog*>(&modal)) {
            ++dialogs;
            dialog->EndDialog(IDCANCEL);
        }
    });
    table->SubmitEntries(ProcRequests::kExport, entries);
    EXPECT_EQ(messages,
              (std::vector<CString>{Resources::format(IDS_PR_SAMPLE_SET_UNPROCESSED, CString("Must"))}));
    messages.clear();
    // Setting the source type imitates a table reached by a view-as without walking there. The
    // same entries are now refused for another reason, and the 0 afterwards returns the document
    // to its plain state.
    document()->viewAsSourceType = 13;
    table->SubmitEntries(ProcRequests::kProcess, entries);
    document()->viewAsSourceType = 0;
    AfxSetModalHook({});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_SAMPLE_SET_LIVE, CString("Must"))}));
}

// The tool bar's Process with a sample set selected in a window of one project opens the dialog for it.
TEST_P(ProcessRequestTest, TheProcessCommandOpensTheDialogForTheSelectedRow)
{
    LogOn("u6", "P");
    SampleSetDB set;
    set.name = "Batch";
    // Stored before the window is built, so that the table's query finds the set.
    ASSERT_EQ(set.Store(), 0);
    CreateShell();
    BrowseProject();
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* sets = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(12)));
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    ASSERT_TRUE(sets->Table().SelectRow(nullptr, 0));
    // Checked before the command is sent, so that a disabled command shows here and not as an
    // empty list at the end.
    EXPECT_EQ(sets->ProcessCommandState(false), 1);
    std::vector<Ids> shown;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<ProcessAndReportDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // The current request is read while its dialog is open, and its ids are copied, since the
        // comparison comes after the submission has ended.
        shown.push_back(document()->procRequests.current->ids);
        dialog->EndDialog(IDCANCEL);
    });
    projectFrame()->SendMessage(WM_COMMAND, ID_PROJECT_PROCESS, 0);
    AfxSetModalHook({});
    EXPECT_EQ(shown, (std::vector<Ids>{Ids{set.id}}));
}

// A result set is processed again with its results' own methods: the request carries the set's kind and
// id and the choice, and the server stores the set's next version.
TEST_P(ProcessRequestTest, AResultSetGoesWithTheResultsOwnMethodsAndIsStoredAgain)
{
    ASSERT_TRUE(server.Start(location.folder));
    LogOn("u6", "P");
    SampleSetDB set;
    set.name = "Batch";
    ASSERT_EQ(set.Store(), 0);
    ResultSet results;
    results.name = "Batch";
    // This link ties the result set to the sample set. The check at the end looks up the current
    // result set through the same id.
    results.sampleSetId = set.id;
    ASSERT_EQ(results.Store(), 0);
    CreateShell();
    BrowseProject();
    document()->ShowViewAs(nullptr, 13);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 13);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* table = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(13)));
    ASSERT_NE(table, nullptr);
    ClipBoardIdsSet entries;
    entries.resize(1);
    entries[0].project = "P";
    entries[0].ids = {results.id};
    process(*table, entries, [&](ProcessAndReportDialog& dialog) {
        EXPECT_TRUE(dialog.GetDlgItem(IDC_PR_USE_RESULT_METHODS)->IsWindowVisible());
        dialog.CheckDlgButton(IDC_PR_USE_RESULT_METHODS, BST_CHECKED);
        click(dialog, IDC_PR_USE_RESULT_METHODS);
        signAndSubmit(dialog);
    });
    // The warning from ticking the box is the only message. A refused password or an unreachable
    // server would have added another.
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_PR_USE_RESULT_METHODS_WARNING)});

    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    SqlCursor cursor(false, shared.get());
    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);
    int state = -1;
    QByteArray bytes;
    // Each round trip lets the server's queue move on.
    for (int i = 0; i < 50 && state < 2; ++i) {
        // There is no condition on the row, because this test queues a single request.
        ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT STATE, REQUEST FROM PROCSRVQUEUE")), 0);
        ASSERT_EQ(cursor.Fetch(), 0);
        state = int(cursor.Int(0));
        bytes = cursor.Blob(1);
        std::vector<CString> printers;
        ASSERT_EQ(client.GetAvailablePrinters(printers), ACQ_OK);
    }
    // The loop ends on state 2 or after 50 rounds, so a request that never gets that far fails
    // here and does not hang the test.
    EXPECT_EQ(state, 2);
    ProcSrvReq request;
    ASSERT_TRUE(ProcSrvReq::FromCbor(QCborValue::fromCbor(bytes).toMap(), request));
    // The entries set only a project and ids, so the kind must come from the table they were
    // submitted from.
    EXPECT_EQ(request.objectKind, 21);
    EXPECT_EQ(request.ids, Ids{results.id});
    EXPECT_EQ(request.newProcessing, 0);
    Ids current;
    ASSERT_EQ(ResultSet::GetSampleSetOfResultSets(set.id, current), 0);
    // Exactly one id may stand for the sample set: the new version takes the place of the old one
    // and is not listed beside it.
    ASSERT_EQ(current.size(), 1u);
    EXPECT_NE(current[0], results.id) << "the set's next version replaced it";
}

// The server of these tests reads the SQLite laboratory database of its folder.
INSTANTIATE_TEST_SUITE_P(Backends, ProcessRequestTest, ::testing::Values(testdb::Backend::SQLite),
                         BackendName);

} // namespace
} // namespace projecttest
