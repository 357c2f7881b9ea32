// Documents log on before anything else: the log-on dialog (through the modal hook) against a demo
// database, the hook that follows, the context shared by later documents, and the automation members.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <base/data/Environment.h>
#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <base/ui/LogOnDlg.h>
#include <model/ui/MDocument.h>
#include <model/ui/MWinApp.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

// Takes documents through log-on with a scripted dialog in place of a person. Each test gets a
// fresh database, named in the machine settings, and queues its answers with script or typeLogOn
// before the call that may open the dialog. The log-on belongs to a context shared by the
// application: the first document creates it, later ones reuse it, and LogOffApplication ends it.
// TestDoc records how often OnLogOn ran and which user was current at that moment, which shows
// that the hook comes after the log-on.
class TestDoc : public MDocument
{
public:
    explicit TestDoc(int flags = 0) : MDocument(flags) {}
    int logOns = 0;
    CString userAtLogOn;

protected:
    void OnLogOn() override
    {
        ++logOns;
        userAtLogOn = ProjectContext::Current() ? ProjectContext::Current()->UserName() : CString();
    }
};

// The machine settings name the test's database, as an installation's settings file does.
void nameDatabase(const SqlDatabaseLocation& location)
{
    const QString file = Environment::MachineSettingsFile();
    QDir().mkpath(QFileInfo(file).path());
    QSettings settings(file, QSettings::IniFormat);
    // Drops keys left by an earlier test, which may have run on the other backend.
    settings.clear();
    // The group is left open on purpose of brevity: the object is local, and its destructor writes
    // the pending changes, so the file is complete when the function returns.
    settings.beginGroup("Database");
    const bool pg = location.backend == SqlDatabaseLocation::Backend::PostgreSQL;
    settings.setValue("Backend", pg ? "postgresql" : "sqlite");
    settings.setValue("Folder", location.folder);
    settings.setValue("Host", location.host);
    settings.setValue("Port", location.port);
    settings.setValue("Name", location.database);
    settings.setValue("User", location.user);
    settings.setValue("Password", location.servicePassword);
}

class MDocumentTest : public ::testing::TestWithParam<testdb::Backend>, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        setUpUi(std::make_unique<MWinApp>("KestrawnModelUiTests"));
        location = testdb::Fresh(GetParam());
        nameDatabase(location);
    }
    void TearDown() override
    {
        MDocument::LogOffApplication();
        // One test points this at a document on its own stack, which no longer exists here, so the
        // pointer must not reach the next test.
        MDocument::masterDocument = nullptr;
        tearDownUi();
    }

    // Answers the log-on dialog with user, password and project; counts the dialogs.
    void typeLogOn(const char* user, const char* password, const char* project)
    {
        // The lambda runs later, when the dialog goes modal. It copies the pointers and not the
        // text, so the strings passed in must live until then, as literals do.
        script([=, this](CWnd& modal) {
            ++dialogs;
            ASSERT_NE(dynamic_cast<LogOnDlg*>(&modal), nullptr);
            CString database;
            modal.GetDlgItemText(IDC_LOGON_DATABASE, database);
            EXPECT_EQ(database, CString(location.Describe()));
            modal.SetDlgItemText(IDC_LOGON_USER, user);
            modal.SetDlgItemText(IDC_LOGON_PASSWORD, password);
            modal.SetDlgItemText(IDC_LOGON_PROJECT, project);
            press(modal, IDOK);
            // The dialog is still modal after OK when the log-on was refused. The password field
            // must then be empty, and Cancel ends the dialog so that the document's call can
            // return.
            if (modal.ContinueModal()) {
                CString left;
                modal.GetDlgItemText(IDC_LOGON_PASSWORD, left);
                EXPECT_TRUE(left.IsEmpty()) << "a refused password is not kept in the dialog";
                press(modal, IDCANCEL);
            }
        });
    }

    SqlDatabaseLocation location;
    int dialogs = 0;
};

TEST_P(MDocumentTest, TheLogOnDialogAcceptsTheDemoUserAndMakesTheContextCurrent)
{
    TestDoc doc;
    // The project is typed in lower case, yet the context reports it below as "DEMO".
    typeLogOn("chem", testdb::kChemistPassword, "demo");
    ASSERT_TRUE(doc.OnNewDocument()) << (boxes.empty() ? std::string() : boxes[0]);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(ProjectContext::Current(), nullptr);
    EXPECT_EQ(ProjectContext::Current(), MDocument::ApplicationContext());
    EXPECT_EQ(ProjectContext::Current()->UserName(), "chem");
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), "DEMO");
    EXPECT_EQ(doc.logOns, 1);
    // The user was already known inside OnLogOn, so the context was made current before the hook
    // ran.
    EXPECT_EQ(doc.userAtLogOn, "chem");
    EXPECT_TRUE(doc.IsLoggedOn());

    // A second document works in the same log-on without asking again.
    TestDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_EQ(dialogs, 1);
    // The hook runs once for each document, even when the log-on itself is reused.
    EXPECT_EQ(second.logOns, 1);
}

TEST_P(MDocumentTest, AWrongPasswordIsRefusedWithAMessageAndLeavesNoContext)
{
    TestDoc doc;
    typeLogOn("chem", "NotThePassword", "DEMO");
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("user name or password"), std::string::npos);
    // The message must not repeat the password that was typed.
    EXPECT_EQ(boxes[0].find("NotThePassword"), std::string::npos);
    EXPECT_EQ(ProjectContext::Current(), nullptr);
    EXPECT_EQ(MDocument::ApplicationContext(), nullptr);
    EXPECT_EQ(doc.logOns, 0);
    EXPECT_FALSE(doc.IsLoggedOn());

    // An unknown user reads the same.
    boxes.clear();
    // The same wording for a wrong password and an unknown user keeps the message from telling
    // which user names exist.
    typeLogOn("nobody", "NotThePassword", "DEMO");
    EXPECT_FALSE(doc.OnNewDocument());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("user name or password"), std::string::npos);
    EXPECT_EQ(ProjectContext::Current(), nullptr);
}

TEST_P(MDocumentTest, ADocumentThatNeverAsksNeedsAnExistingLogOn)
{
    // With no context to share and the dialog ruled out by the flag, OnNewDocument has to fail.
    TestDoc quiet(MDocument::kNoLogOnDialog);
    script([&](CWnd&) { ++dialogs; });
    EXPECT_FALSE(quiet.OnNewDocument());
    EXPECT_EQ(dialogs, 0);
}

TEST_P(MDocumentTest, AutomationMembersConfirmTheContextAndTitlesNameIt)
{
    TestDoc doc;
    typeLogOn("chem", testdb::kChemistPassword, "DEMO");
    ASSERT_TRUE(doc.OnNewDocument());

    // Initialize for the user already logged on needs no dialog.
    script([&](CWnd&) { ++dialogs; });
    // The log-on above already counted one dialog, so the count restarts before Initialize.
    dialogs = 0;
    // User and project differ in case from the log-on and still count as the same.
    EXPECT_TRUE(doc.Initialize("CHEM", "demo", "testnode", "LC1"));
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(doc.Confirm("chem", "DEMO"));
    // An empty project leaves the project unchecked here, whereas DoesProjMatch below treats an
    // empty one as a mismatch.
    EXPECT_TRUE(doc.Confirm("chem", ""));
    EXPECT_FALSE(doc.Confirm("admin", "DEMO"));
    EXPECT_FALSE(doc.Confirm("chem", "OTHER"));
    EXPECT_TRUE(doc.Lock(true));
    EXPECT_FALSE(doc.CanCloseFrame(nullptr)) << "a locked document keeps its frames";
    EXPECT_TRUE(doc.Lock(false));
    EXPECT_EQ(doc.GetFrameHandle(), 0); // no frame

    doc.SetItemText("LC1");
    EXPECT_EQ(doc.GetTitle(), "LC1 - DEMO (chem)");
    // With no item text the " - " separator goes as well.
    EXPECT_EQ(doc.FormatTitle(""), "DEMO (chem)");

    struct Case
    {
        const char* project;
        BOOL matches;
    };
    for (const Case& c : {Case{"DEMO", TRUE}, Case{"demo", TRUE}, Case{"OTHER", FALSE}, Case{"", FALSE}}) {
        ClipBoardIds ids;
        ids.project = c.project;
        EXPECT_EQ(doc.DoesProjMatch(ids), c.matches) << c.project;
    }
    ClipBoardIdsSet set;
    // A set matches when its entries all belong to the project: one "OTHER" beside "DEMO" is
    // enough to refuse it.
    set.resize(2);
    set[0].project = "DEMO";
    set[1].project = "OTHER";
    EXPECT_FALSE(doc.DoesProjMatch(set));
    set[1].project = "DEMO";
    EXPECT_TRUE(doc.DoesProjMatch(set));

    MDocument::masterDocument = &doc;
    EXPECT_EQ(MDocument::GetActiveDocument(), &doc); // no frame is active: the master document
}

TEST_P(MDocumentTest, AProgramStartedForAutomationLogsOnWhenItsClientInitializes)
{
    // Writable arrays, because argv takes char* and a string literal does not convert to that.
    char program[] = "Kestrawn";
    char automation[] = "/Automation";
    char* argv[] = {program, automation};
    app->SetCommandLine(2, argv);

    TestDoc doc;
    script([&](CWnd&) { ++dialogs; });
    // Under /Automation a new document succeeds without a log-on; the hook waits as well, until
    // Initialize has logged on.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(doc.IsLoggedOn());
    EXPECT_EQ(doc.logOns, 0);

    // No password comes with the call: the user confirms with it, user and project filled in.
    CString shownUser, shownProject;
    script([&](CWnd& modal) {
        ++dialogs;
        modal.GetDlgItemText(IDC_LOGON_USER, shownUser);
        modal.GetDlgItemText(IDC_LOGON_PROJECT, shownProject);
        modal.SetDlgItemText(IDC_LOGON_PASSWORD, testdb::kChemistPassword);
        press(modal, IDOK);
    });
    EXPECT_TRUE(doc.Initialize("chem", "DEMO", "testnode", "LC1"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shownUser, "chem");
    EXPECT_EQ(shownProject, "DEMO");
    EXPECT_EQ(doc.logOns, 1);
    EXPECT_TRUE(doc.Confirm("chem", "DEMO"));

    // A client that gives up leaves the document logged off.
    TestDoc other;
    ASSERT_TRUE(other.OnNewDocument()); // the program's log-on exists now
    // Ending the shared log-on makes the third document start logged off, so its Initialize has to
    // ask again.
    MDocument::LogOffApplication();
    TestDoc third;
    ASSERT_TRUE(third.OnNewDocument());
    script([&](CWnd& modal) { press(modal, IDCANCEL); });
    EXPECT_FALSE(third.Initialize("chem", "DEMO", "", ""));
    EXPECT_FALSE(third.IsLoggedOn());
    EXPECT_EQ(ProjectContext::Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, MDocumentTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
