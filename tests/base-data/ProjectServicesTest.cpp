// What the project window asks of projects: names, options, privileges and types; the archive mark; the
// family and project contexts of a multi-project window; and the mail hand-off.
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <base/data/MailHandOff.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/ProjectArchive.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlStatus.h>
#include <tests/support/MailStandIn.h>

namespace {

// Logs chem on to the shared CORLINTH schema and makes that context the current one, since the
// ProjectBase calls below are given no context or connection of their own. The tests that use it
// run once for each backend.
class ProjectServicesTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        family = std::make_unique<ProjectContext>(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(family->LogOn("testnode", "CORLINTH", "chem", &password, ProjectContext::SharedSchema), 0);
        ProjectContext::SetCurrent(family.get());
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the current pointer is
    // cleared while family still exists and can't dangle into the next test.
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> family;
};

TEST_P(ProjectServicesTest, ProjectQuestionsKeepTheirAnswersAndTheirNamedForms)
{
    std::vector<CString> names;
    ASSERT_EQ(ProjectBase::Names(names, "chem"), 0);
    EXPECT_EQ(names, (std::vector<CString>{"DEMO", "LOCKED"}));
    // An empty user name gives the same list as chem, the user logged on in SetUp. LOCKED is in
    // both lists, so being listed doesn't mean that a project can be opened.
    ASSERT_EQ(ProjectBase::Names(names, CString()), 0);
    EXPECT_EQ(names, (std::vector<CString>{"DEMO", "LOCKED"}));

    // The answer is a status, not a truth value: 0 is granted, 1 is not held, and an unknown
    // project gives its log-on code. Used directly as a condition it would read the wrong way
    // round.
    struct Case
    {
        const char* project;
        const char* user;
        int privilege;
        int answer; // 0 granted
    };
    const Case cases[] = {
        {"DEMO", "chem", 39, 0},  // held and the project is the user's
        {"DEMO", "chem", 62, 1},  // not held
        {"demo", "admin", 62, 0}, // an administrator holds every privilege in every project
        {"NOSUCH", "chem", 39, LOGON_UNKNOWN_PROJECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.project << " " << c.user << " " << c.privilege);
        EXPECT_EQ(ProjectBase::HasPrivilegeForProject(c.project, c.user, c.privilege), c.answer);
        // The boolean form folds the two kinds of refusal together: NOSUCH gives
        // LOGON_UNKNOWN_PROJECT above and plain false here, just as privilege 62 does for chem.
        EXPECT_EQ(ProjectBase::UserMayUseInProject(c.project, c.user, c.privilege), c.answer == 0);
    }
    EXPECT_EQ(ProjectBase::HasOptionForProject("DEMO", "chem", 5), 1);
    // Asked as "demo" and answered for DEMO: the case of a project name doesn't matter.
    EXPECT_TRUE(ProjectBase::ProjectHasOption("demo", 1));
    EXPECT_FALSE(ProjectBase::ProjectHasOption("DEMO", 25));
    // The type comes back through the reference and the return value is a status, so the 1
    // expected below is a type and not an error.
    int type = 0;
    EXPECT_EQ(ProjectBase::GetProjectType("DEMO", type), 0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(ProjectBase::GetProjectType("NOSUCH", type), LOGON_UNKNOWN_PROJECT);
}

// The mark is set as "demo" and read as "DEMO", so both spellings reach one record. LOCKED stays
// unmarked in between, which shows that the mark belongs to a single project.
TEST_P(ProjectServicesTest, AProjectCarriesTheAutoArchiveMarkUntilCleared)
{
    EXPECT_FALSE(ProjectArchive::NeedsAutoArchive(*family->Shared(), "DEMO"));
    EXPECT_EQ(ProjectArchive::SetNeedsAutoArchive("demo", 1), 0);
    EXPECT_TRUE(ProjectArchive::NeedsAutoArchive(*family->Shared(), "DEMO"));
    EXPECT_FALSE(ProjectArchive::NeedsAutoArchive(*family->Shared(), "LOCKED"));
    EXPECT_EQ(ProjectArchive::SetNeedsAutoArchive("DEMO", 0), 0);
    EXPECT_FALSE(ProjectArchive::NeedsAutoArchive(*family->Shared(), "DEMO"));
    EXPECT_EQ(ProjectArchive::SetNeedsAutoArchive("NOSUCH", 1), LOGON_UNKNOWN_PROJECT);
}

TEST_P(ProjectServicesTest, AMultiProjectWindowSwitchesIntoAProjectAndBackToTheFamily)
{
    // Built without a family, so SetFamily has to come before the first switch. The fixture keeps
    // ownership of family, which outlives this local object.
    MultiProjectContext multi;
    multi.SetFamily(family.get());
    EXPECT_TRUE(multi.IsCorlinth());
    ASSERT_EQ(multi.SwitchToThisProject("demo", 0), 0);
    // A switch replaces the process's idea of the current context with a separate object; the
    // family context itself is not turned into DEMO.
    ASSERT_NE(ProjectContext::Current(), family.get());
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), "DEMO");
    EXPECT_FALSE(multi.IsCorlinth());
    // A refused project leaves the context where it was.
    EXPECT_EQ(multi.SwitchToThisProject("LOCKED", 0), LOGON_PROJECT_LOCKED);
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), "DEMO");
    multi.GoBackToCorlinth(1);
    EXPECT_EQ(ProjectContext::Current(), family.get());
    // Removing the project the window works in returns it to the family first.
    ASSERT_EQ(multi.SwitchToThisProject("DEMO", 0), 0);
    EXPECT_EQ(multi.Remove("DEMO"), 0);
    EXPECT_EQ(ProjectContext::Current(), family.get());
}

INSTANTIATE_TEST_SUITE_P(Backends, ProjectServicesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST(MailHandOff, RecipientsAreCheckedForAddressSyntaxOnly)
{
    struct Case
    {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"anna@lab.example", 0},
        {"  anna.berg+qc@lab-2.example.org ", 0},
        {"anna", kMailNameNotAnAddress},
        {"anna@", kMailNameNotAnAddress},
        {"@lab.example", kMailNameNotAnAddress},
        {"anna@lab..example", kMailNameNotAnAddress},
        {"anna berg@lab.example", kMailNameNotAnAddress},
        {"", kMailNameNotAnAddress},
        {"anna@lab.example, olaf@lab.example", kMailNameSeveralAddresses},
        {"anna@lab.example olaf@lab.example", kMailNameSeveralAddresses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNameValid(c.name), c.code);
    }
}

TEST(MailHandOff, TheDesktopsMailProgramGetsEveryPartAsItsOwnArgument)
{
    testsupport::MailStandIn mail;
    EXPECT_TRUE(IsMailInstalled());
    MailMessage message;
    // "-x" would read as an option on the mail program's command line. It is missing from the
    // arguments expected below, yet the hand-off still returns 0 and the good recipient is kept.
    message.recipients = {"anna@lab.example", "-x"};
    // The semicolon and blanks must arrive inside one argument, which shows that no shell splits
    // the subject.
    message.subject = "Assay 3; rm -rf";
    message.body = "Results attached.";
    message.attachments = {"/tmp/report one.pdf"};
    EXPECT_EQ(HandOffMail(message), 0);
    ASSERT_EQ(mail.Calls().size(), 1u);
    // Each option is followed by its value, and the recipients come last without an option name.
    EXPECT_EQ(mail.Calls().front(),
              (QStringList{"--utf8", "--subject", "Assay 3; rm -rf", "--body", "Results attached.",
                           "--attach", "/tmp/report one.pdf", "anna@lab.example"}));
}

} // namespace
