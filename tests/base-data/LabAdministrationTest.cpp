// The administration services refuse users without the privilege, change nothing then, and leave one
// audit record naming the acting user for each change, on both database back ends.
#include "TestDatabase.h"

#include <base/data/AuditorBase.h>
#include <base/data/LabAdministration.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>
#include <functional>

namespace {

// Most tests hold two log-ons to the same fresh database at once: "chem", who lacks the
// privileges, and "admin". A change is tried as the first and then made as the second, with the
// audit trail read in between.
class LabAdministrationTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
    }
    // The contexts are locals of the test body and are gone by now, so a current context still set
    // would point at a destroyed object in the next test.
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    std::unique_ptr<ProjectContext> logOn(const char* user, const char* password)
    {
        auto context = std::make_unique<ProjectContext>(location);
        const Password credential(password);
        // An EXPECT, because the function returns a value. A failed log-on is therefore reported,
        // but the context is still handed back and the test goes on with it.
        EXPECT_EQ(context->LogOn("testnode", "CORLINTH", user, &credential, ProjectContext::SharedSchema), 0);
        return context;
    }

    // The shared trail's records of the action: who, and the first text.
    std::vector<std::pair<QString, QString>> audited(ProjectContext& context, int action)
    {
        std::vector<std::pair<QString, QString>> records;
        // Reads the shared trail, which is the same for each context, so what "chem" attempted can
        // be looked up through the administrator's log-on.
        SqlCursor cursor(false, context.Shared());
        EXPECT_EQ(cursor.Execute("SELECT USR, TEXT1 FROM AUDITTRAIL WHERE ACTION = :a ORDER BY ID",
                                 {{"a", action}}),
                  0);
        while (cursor.Fetch() == 0)
            records.emplace_back(cursor.Text(0), cursor.Text(1));
        return records;
    }

    SqlDatabaseLocation location;
};

TEST_P(LabAdministrationTest, ANewProjectNeedsPrivilegeFiveAndIsAuditedWithItsSchema)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    // A refusal is checked in three ways: the answer, the project that must not exist afterwards,
    // and the audit trail that must hold no record of it.
    EXPECT_EQ(LabAdministration::CreateProject(*chem, "ASSAY", {1}), USER_NO_PRIVILEGE);
    ProjectBase project;
    EXPECT_EQ(ProjectBase::Fetch(*chem->Shared(), "ASSAY", project), LOGON_UNKNOWN_PROJECT);
    EXPECT_TRUE(audited(*chem, AuditorBase::ProjectCreated).empty());

    auto admin = logOn("admin", testdb::kAdminPassword);
    ASSERT_EQ(LabAdministration::CreateProject(*admin, "ASSAY", {1}), 0);
    ASSERT_EQ(ProjectBase::Fetch(*admin->Shared(), "ASSAY", project), 0);
    EXPECT_EQ(project.owner, CString("admin"));
    // The schema's name is taken from the stored project and not assumed to equal "ASSAY"; opening
    // a connection on it shows that the schema was really created and not just entered in the
    // list.
    std::unique_ptr<SqlConnection> schema;
    EXPECT_EQ(admin->Shared()->OpenAnother(schema, project.schema.toQString()), 0) << "its schema exists";
    // Comparing the whole list also proves that the chemist's refused attempt added nothing.
    EXPECT_EQ(audited(*admin, AuditorBase::ProjectCreated),
              (std::vector<std::pair<QString, QString>>{{"admin", "ASSAY"}}));
}

TEST_P(LabAdministrationTest, AdministratorChangesAreRefusedToOthersAndAuditedOnce)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    auto admin = logOn("admin", testdb::kAdminPassword);
    // The lambda below captures this by reference, so it has to outlive the loop that runs the
    // changes.
    SystemInfo system;
    system.node = "testnode";
    system.name = "GC2";
    // One administrative change together with the action it must be audited under. `run` takes the
    // context, so the very same call can be made by both users.
    struct Change
    {
        const char* name;
        int action;
        std::function<int(ProjectContext&)> run;
    };
    // The order matters: the user "anna" is given the type "Analyst", which the entry before
    // creates. The four actions all differ, because the loop expects exactly one record for each
    // and a repeated action would find two.
    const Change changes[] = {
        {"lock", AuditorBase::ProjectChanged,
         [](ProjectContext& c) { return LabAdministration::SetProjectLocked(c, "DEMO", true); }},
        {"system", AuditorBase::SystemCreated,
         [&system](ProjectContext& c) { return LabAdministration::CreateSystem(c, system); }},
        {"user type", AuditorBase::UserChanged,
         [](ProjectContext& c) { return LabAdministration::CreateUserType(c, "Analyst", {39}); }},
        {"user", AuditorBase::UserCreated,
         [](ProjectContext& c) {
             return LabAdministration::CreateUser(c, "anna", "Anna", "Analyst", Password("AnnaPass1"));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        EXPECT_EQ(change.run(*chem), USER_NO_PRIVILEGE);
        EXPECT_TRUE(audited(*admin, change.action).empty());
        // Running the same change again as the administrator also shows that the refused attempt
        // left nothing half made that would now be in the way.
        EXPECT_EQ(change.run(*admin), 0);
        const auto records = audited(*admin, change.action);
        // Must be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records.front().first, "admin");
    }
    ProjectBase demo;
    ASSERT_EQ(ProjectBase::Fetch(*admin->Shared(), "DEMO", demo), 0);
    EXPECT_TRUE(demo.locked);
}

TEST_P(LabAdministrationTest, AUserChangesTheOwnPasswordOnlyWithTheCurrentOneAndGuessingLocksTheAccount)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    // With a limit of 2 the second wrong password in a row locks the account. The policy is set
    // directly in the database, without the privilege check of the administration services.
    ASSERT_EQ(SysPolicyBase::Set(*chem->Shared(), "LimitLogonAttempts", 2), 0);
    EXPECT_EQ(LabAdministration::ChangeOwnPassword(*chem, Password("Guess1"), Password("NewChem2")),
              LOGON_WRONG_PASSWORD);
    // The wrong guess above brought the count to 1; this success must set it back to 0. Otherwise
    // the next "Guess1" would be the second failure and would already answer LOGON_USER_DISABLED.
    ASSERT_EQ(
        LabAdministration::ChangeOwnPassword(*chem, Password(testdb::kChemistPassword), Password("NewChem2")),
        0);
    EXPECT_EQ(User::VerifyPassword(*chem->Shared(), "chem", Password("NewChem2")), 0);
    // One record, with "chem" both as the acting user and as the user changed; the wrong guess
    // before it is not entered under this action.
    EXPECT_EQ(audited(*chem, AuditorBase::UserChanged),
              (std::vector<std::pair<QString, QString>>{{"chem", "chem"}}));

    // The right password set the count back: only two wrong ones in a row lock the account.
    EXPECT_EQ(LabAdministration::ChangeOwnPassword(*chem, Password("Guess1"), Password("Other3")),
              LOGON_WRONG_PASSWORD);
    EXPECT_EQ(LabAdministration::ChangeOwnPassword(*chem, Password("Guess2"), Password("Other3")),
              LOGON_USER_DISABLED);
    // Once the account is locked, even the correct password is refused, and the answer names the
    // lock.
    EXPECT_EQ(User::VerifyPassword(*chem->Shared(), "chem", Password("NewChem2")), LOGON_USER_DISABLED);
}

TEST_P(LabAdministrationTest, TheAdministratorEnablesAnAccountLockedByGuessingButCannotDisableTheOwn)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    auto admin = logOn("admin", testdb::kAdminPassword);
    std::vector<User> users;
    ASSERT_EQ(User::FetchAll(*admin->Shared(), users), 0);
    // The later checks index into the list, so its size is asserted first. A fresh database has
    // these two users, "admin" ahead of "chem".
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].name, CString("admin"));
    EXPECT_EQ(users[1].userTypeName, CString("Chemist"));
    std::vector<CString> types;
    ASSERT_EQ(User::FetchTypeNames(*admin->Shared(), types), 0);
    EXPECT_EQ(types, (std::vector<CString>{"Administrator", "Chemist"}));

    ASSERT_EQ(SysPolicyBase::Set(*chem->Shared(), "LimitLogonAttempts", 2), 0);
    // The answer is not checked here, as it only brings the count of failures to 1; the next call
    // makes it 2 and locks the account.
    LabAdministration::ChangeOwnPassword(*chem, Password("Guess1"), Password("Other3"));
    ASSERT_EQ(LabAdministration::ChangeOwnPassword(*chem, Password("Guess2"), Password("Other3")),
              LOGON_USER_DISABLED);

    // The chemist's open log-on still works for calls after the lock, so this refusal is about the
    // privilege.
    EXPECT_EQ(LabAdministration::SetUserDisabled(*chem, "admin", true), USER_NO_PRIVILEGE);
    // Written in capitals to show that the own account is recognised whatever the case of the
    // name.
    EXPECT_EQ(LabAdministration::SetUserDisabled(*admin, "ADMIN", true), USER_NO_PRIVILEGE) << "not the own";
    EXPECT_EQ(LabAdministration::SetUserDisabled(*admin, "nobody", false), LOGON_UNKNOWN_USER);
    // Covers the three refusals above and the guessing as well: a lock set by wrong passwords is
    // not audited as a change to the user.
    EXPECT_TRUE(audited(*admin, AuditorBase::UserChanged).empty());

    ASSERT_EQ(LabAdministration::SetUserDisabled(*admin, "chem", false), 0);
    User user;
    ASSERT_EQ(User::Fetch(*admin->Shared(), "chem", user), 0);
    EXPECT_FALSE(user.disabled);
    EXPECT_EQ(user.failedLogons, 0) << "one wrong password now must not lock the account again";
    EXPECT_EQ(User::VerifyPassword(*admin->Shared(), "chem", Password(testdb::kChemistPassword)), 0);

    ASSERT_EQ(LabAdministration::SetUserDisabled(*admin, "chem", true), 0);
    EXPECT_EQ(User::VerifyPassword(*admin->Shared(), "chem", Password(testdb::kChemistPassword)),
              LOGON_USER_DISABLED);
    // Two equal records, one for enabling and one for disabling; the action and the name do not
    // tell them apart.
    EXPECT_EQ(audited(*admin, AuditorBase::UserChanged),
              (std::vector<std::pair<QString, QString>>{{"admin", "chem"}, {"admin", "chem"}}));
}

// A password the administrator gives is the user's only until the user chooses one at the next log-on.
TEST_P(LabAdministrationTest, APasswordTheAdministratorResetsIsReplacedAtTheNextLogOn)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    auto admin = logOn("admin", testdb::kAdminPassword);
    const Password given("Given4u");
    // Resetting a password needs the privilege even though the caller knows none of the old ones,
    // and an unknown name is reported as such to the administrator.
    EXPECT_EQ(LabAdministration::ResetPassword(*chem, "admin", given), USER_NO_PRIVILEGE);
    EXPECT_EQ(LabAdministration::ResetPassword(*admin, "nobody", given), LOGON_UNKNOWN_USER);
    ASSERT_EQ(LabAdministration::ResetPassword(*admin, "chem", given), 0);
    EXPECT_EQ(audited(*admin, AuditorBase::UserChanged),
              (std::vector<std::pair<QString, QString>>{{"admin", "chem"}}));
    chem->LogOff();

    // A context of its own instead of logOn(), which expects each log-on to succeed; here the
    // first two must be refused. The same context is then used for the third try, so a refused
    // log-on has to leave it usable.
    ProjectContext context(location);
    const Password old(testdb::kChemistPassword);
    EXPECT_EQ(context.LogOn("testnode", "CORLINTH", "chem", &old, ProjectContext::SharedSchema),
              LOGON_WRONG_PASSWORD);
    // The given password is right, yet it opens nothing: the answer asks for a new one, and the
    // log-on has to be made again through LogOnChoosing.
    EXPECT_EQ(context.LogOn("testnode", "CORLINTH", "chem", &given, ProjectContext::SharedSchema),
              LOGON_NEW_PASSWORD);
    // Proves the given password and sets the chosen one in a single step, so there is no moment at
    // which the user works under the password the administrator knows.
    ASSERT_EQ(context.LogOnChoosing("testnode", "CORLINTH", "chem", given, Password("Chosen5"),
                                    ProjectContext::SharedSchema),
              0);
    // The flag must be cleared, or the next ordinary log-on would ask for a new password again.
    EXPECT_FALSE(context.GetUser().forceNewPassword);
}

// The last argument names each instance after its back end, so a failure shows at once which
// database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, LabAdministrationTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
