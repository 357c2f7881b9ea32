/*
 * Logs users on to a laboratory database and checks what they may then open, do and sign, once on
 * SQLite and once on PostgreSQL. Each test gets a fresh database and a separate session on its
 * shared schema, through which it prepares accounts, policies and projects and reads back what the
 * contexts recorded. The contexts under test open their own sessions. Code that takes no context,
 * such as the sign-off, works on the current one, so those tests set it after the log-on and it is
 * cleared again at the end.
 */
#include "TestDatabase.h"

#include <base/data/AuditorBase.h>
#include <base/data/Migrations.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/SystemInfo.h>

namespace {

// The parameter is the back end. The fixture logs nobody on: each test makes its own contexts,
// often several, to stand for separate starts of the program.
class ProjectContextTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // Many tests provoke SQL errors on purpose, so no handler is installed while they run.
        // TearDown puts the usual one back for the tests that follow.
        SqlSetErrorHandler(nullptr);
    }
    void TearDown() override
    {
        // Also covers a test that stopped at a failed assertion before it could clear the current
        // context itself.
        ProjectContext::SetCurrent(nullptr);
        SqlResetErrorHandler();
    }

    // Returns the first column of the first row, so the query has to give a number, as COUNT(*)
    // does. Names are bound without the colon: {"a", 5} fills :a.
    qint64 sharedCount(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds = {})
    {
        SqlCursor cursor(false, shared.get());
        EXPECT_EQ(cursor.Execute(sql, binds), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }

    // The user is compared as recorded, in the stored spelling: a log-on typed as CHEM is found
    // under chem.
    qint64 audits(int action, const char* user)
    {
        return sharedCount("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND TEXT1 = :u",
                           {{"a", action}, {"u", user}});
    }

    SqlDatabaseLocation location;
    // Belongs to no context, so it can still read after a log-on was refused or a context logged
    // off.
    std::unique_ptr<SqlConnection> shared;
};

TEST_P(ProjectContextTest, LogOnOpensTheProjectWithTheUsersRightsAndIsAudited)
{
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    // Project and user are typed in the wrong case on purpose. The context must report them as
    // stored, DEMO and chem.
    ASSERT_EQ(context.LogOn("testnode", "demo", "CHEM", &password), 0);
    EXPECT_EQ(context.StateWord(), ProjectContext::Ready);
    EXPECT_EQ(context.ProjectName(), "DEMO");
    EXPECT_EQ(context.UserName(), "chem");
    EXPECT_EQ(context.Connection()->Schema(), "DEMO");
    EXPECT_FALSE(context.IsCorlinth());
    EXPECT_TRUE(context.UserHasPrivilege(39));
    // A privilege and an option that are missing are asked for too, because a context that granted
    // everything would pass the other two checks.
    EXPECT_FALSE(context.UserHasPrivilege(0));
    EXPECT_TRUE(context.HasOption(5));
    EXPECT_FALSE(context.HasOption(2));
    EXPECT_EQ(audits(AuditorBase::LogOn, "chem"), 1);

    ASSERT_EQ(context.LogOff(), 0);
    EXPECT_EQ(audits(AuditorBase::LogOff, "chem"), 1);
    // The rights end with the session: the privilege held a moment ago is gone, and the state is
    // the same as after a refused log-on.
    EXPECT_FALSE(context.UserHasPrivilege(39));
    EXPECT_EQ(context.StateWord(), ProjectContext::RefuseToStart);
}

// The background reader's session is opened once for the project and closes with it; a fetch still
// holding it keeps it usable until it lets go.
TEST_P(ProjectContextTest, TheBackgroundSessionIsOpenedOnceAndClosesWithTheProject)
{
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    std::shared_ptr<SqlConnection> first;
    EXPECT_EQ(context.BackgroundConnection(first), LOGON_NOT_LOGGED_ON);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &password), 0);
    ASSERT_EQ(context.BackgroundConnection(first), 0);
    EXPECT_EQ(first->Schema(), "DEMO");
    // Taken after the first opening, so just an additional session would change the count.
    // Comparing pointers alone would miss a session that was opened and thrown away.
    const std::uint64_t begun = SqlConnection::SessionsBegun();
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<SqlConnection> again;
        ASSERT_EQ(context.BackgroundConnection(again), 0);
        EXPECT_EQ(again, first);
    }
    EXPECT_EQ(SqlConnection::SessionsBegun(), begun);

    ASSERT_EQ(context.LogOff(), 0);
    // The context has let go of the session and the copies in the loop are gone, so this pointer
    // is the last owner. The cursor below borrows the session and needs it to stay alive.
    EXPECT_EQ(first.use_count(), 1);
    SqlCursor stillReads(false, first.get());
    EXPECT_EQ(stillReads.Execute("SELECT COUNT(*) FROM SAMPLESET"), 0);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &password), 0);
    std::shared_ptr<SqlConnection> reopened;
    ASSERT_EQ(context.BackgroundConnection(reopened), 0);
    // The comparison means something because first still holds the old session: its address cannot
    // have been reused for the new one.
    EXPECT_NE(reopened, first);
}

TEST_P(ProjectContextTest, TheProjectSettingDecidesWhetherTheBrandedAlgorithmsAreAllowed)
{
    const Password password(testdb::kChemistPassword);
    ProjectContext context(location);
    ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
    EXPECT_FALSE(context.AllowTarnwick());
    // The cursor is made with true and no Commit follows, yet the next log-on must already see the
    // change.
    SqlCursor cursor(true, shared.get());
    ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE PROJECTINFO SET ALLOWTARNWICK = 1 WHERE NAME = 'DEMO'")),
              0);
    // The changed setting is checked in a context that logs on afterwards. The first context is
    // not asked again, so the test says nothing about whether an open one notices.
    ProjectContext allowed(location);
    ASSERT_EQ(allowed.LogOn("", "DEMO", "chem", &password), 0);
    EXPECT_TRUE(allowed.AllowTarnwick());
    ASSERT_EQ(allowed.LogOff(), 0);
    // The setting is still 1 in the database, but without a project the answer falls back to no.
    EXPECT_FALSE(allowed.AllowTarnwick());
}

TEST_P(ProjectContextTest, RefusedLogOnsGiveClearCodesAreAuditedAndOpenNothing)
{
    // This project exists but chem was given no access to it, which has to be told apart from a
    // project that does not exist.
    ASSERT_EQ(ProjectBase::Create(*shared, "OTHER", {}), 0);
    struct Case
    {
        const char* user;
        const char* password;
        const char* project;
        int expected;
    };
    // Each row has one reason for refusal. The last passes SQL as a project name: it must be
    // looked up as plain text and found unknown, and the count of users at the end shows that the
    // table is still there.
    const Case cases[] = {
        {"chem", "wrong", "DEMO", LOGON_WRONG_PASSWORD},
        {"nobody", "ChemPass1", "DEMO", LOGON_UNKNOWN_USER},
        {"chem", "ChemPass1", "LOCKED", LOGON_PROJECT_LOCKED},
        {"chem", "ChemPass1", "NOSUCH", LOGON_UNKNOWN_PROJECT},
        {"chem", "ChemPass1", "OTHER", LOGON_NO_ACCESS},
        {"chem", "ChemPass1", "x'; DROP TABLE USERS; --", LOGON_UNKNOWN_PROJECT},
    };
    for (const Case& c : cases) {
        ProjectContext context(location);
        const Password password(c.password);
        // Five of the six cases use chem, so the records add up over the loop and each case is
        // measured against the count just before it. A user who does not exist is recorded under
        // the name typed.
        const qint64 before = audits(AuditorBase::LogOnRefused, c.user);
        EXPECT_EQ(context.LogOn("testnode", c.project, c.user, &password), c.expected)
            << c.user << " " << c.project;
        EXPECT_FALSE(context.IsLoggedOn());
        EXPECT_EQ(context.StateWord(), ProjectContext::RefuseToStart);
        EXPECT_EQ(context.Connection(), nullptr);
        EXPECT_EQ(audits(AuditorBase::LogOnRefused, c.user), before + 1) << c.user << " " << c.project;
    }
    EXPECT_EQ(audits(AuditorBase::LogOn, "chem"), 0);
    // Only the wrong password counted against the account.
    User chem;
    ASSERT_EQ(User::Fetch(*shared, "chem", chem), 0);
    EXPECT_EQ(chem.failedLogons, 1);
    // The two accounts the database started with: trying to log on as nobody created none.
    EXPECT_EQ(sharedCount("SELECT COUNT(*) FROM USERS"), 2);
}

TEST_P(ProjectContextTest, FiveWrongPasswordsDisableTheAccountOfAFreshDatabaseAcrossARestart)
{
    const Password wrong("nope");
    // Each attempt in a context of its own, as separate program starts make them. A guess at the closed
    // account is answered as any wrong password: only the right one learns that it is disabled.
    for (int attempt = 1; attempt <= 6; ++attempt) {
        // The context is new each time, so the count of failures can only come from the database.
        // Five attempts reach the limit, and the sixth meets an account that is already disabled.
        ProjectContext context(location);
        EXPECT_EQ(context.LogOn("", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD) << attempt;
    }
    ProjectContext context(location);
    const Password right(testdb::kChemistPassword);
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &right), LOGON_USER_DISABLED);
    // One record for six wrong passwords: the guess after the account was disabled is not recorded
    // as disabling it again.
    EXPECT_EQ(audits(AuditorBase::AccountDisabled, "chem"), 1);
    User chem;
    ASSERT_EQ(User::Fetch(*shared, "chem", chem), 0);
    EXPECT_TRUE(chem.disabled);
}

TEST_P(ProjectContextTest, RepeatedWrongPasswordsDisableTheAccountWhenThePolicyLimitsThem)
{
    // Lowers the limit from the five of a fresh database to two, so the third attempt is refused
    // although its password is right. One context serves all three, as a refused log-on can be
    // followed by another.
    ASSERT_EQ(SysPolicyBase::Set(*shared, "LimitLogonAttempts", 2), 0);
    const Password wrong("nope");
    const Password right(testdb::kChemistPassword);
    ProjectContext context(location);
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &right), LOGON_USER_DISABLED);
}

TEST_P(ProjectContextTest, APrivateSessionWithoutPasswordNeedsTheAuthenticatedUser)
{
    ProjectContext privateContext(location);
    // A null password asks to reuse a user who is already authenticated. No context is current
    // yet, so there is none to take.
    EXPECT_EQ(privateContext.LogOn("", "CORLINTH", "chem", nullptr, ProjectContext::SharedSchema),
              LOGON_NO_CREDENTIAL);

    ProjectContext main(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(main.LogOn("", "DEMO", "chem", &password), 0);
    ProjectContext::SetCurrent(&main);
    // Setting the current context also decides which session counts as the current SQL connection.
    EXPECT_EQ(SqlConnection::Current(), main.Connection());
    // The current user is chem, so asking for admin without a password is refused. Otherwise any
    // logged-on user could open a session as the administrator.
    EXPECT_EQ(privateContext.LogOn("", "CORLINTH", "admin", nullptr, ProjectContext::SharedSchema),
              LOGON_NO_CREDENTIAL);
    // An empty name means the user of the current context, which is why the private session
    // reports chem below.
    ASSERT_EQ(privateContext.LogOn("", "CORLINTH", CString(), nullptr, ProjectContext::SharedSchema), 0);
    EXPECT_TRUE(privateContext.IsCorlinth());
    EXPECT_EQ(privateContext.UserName(), "chem");
    EXPECT_EQ(privateContext.Schema(), "CORLINTH");
}

TEST_P(ProjectContextTest, SignOffWithAWrongPasswordAnswers4AndTheCountSurvivesAReopen)
{
    {
        ProjectContext context(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(&context);
        SysObjSignOff signOff;
        // The caller keeps this count and each call updates it; the account keeps its own in the
        // database. Both have to reach two.
        int failed = 0;
        Password typed("wrong");
        EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, typed, "reason", failed, "Result 7"), 4);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(typed.IsEmpty()); // wiped after the check
        // The password was wiped by the check before, so it has to be typed again for the second
        // attempt.
        typed.Set("wrong again");
        EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, typed, "reason", failed, "Result 7"), 4);
        EXPECT_EQ(failed, 2);
        // The context ends with this block, and the current one must not point to it afterwards.
        ProjectContext::SetCurrent(nullptr);
    }
    // A new session (a restart) still sees the count.
    User chem;
    ASSERT_EQ(User::Fetch(*shared, "chem", chem), 0);
    EXPECT_EQ(chem.failedSignOffs, 2);

    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
    ProjectContext::SetCurrent(&context);
    // The prompt answers as the sign-off dialog does; the signature keeps what it means and what it signs.
    int failed = 2;
    // The call without a password goes through this prompt, which hands a typed password to the
    // other overload with the same object type and name. It refers to the local count, so it is
    // taken out again while that variable still exists.
    SysObjSignOff::SetPrompt([&failed](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request) {
        Password typed(testdb::kChemistPassword);
        return signOff.PromptForSignoffIfNeeded(request.objectType, typed, "approved", failed,
                                                request.objectName);
    });
    const quint32 record = testdb::StoreSampleSet(*context.Connection());
    ASSERT_NE(record, 0u);
    SysObjSignOff signOff;
    // The record and its version come back below as OBJID and OBJVERSION, and the 20 passed to the
    // sign-off comes back as CATEGORY.
    signOff.SetSignedRecord(record, 3);
    EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, 20, CString("Results reviewed"), "Result 7"), 0);
    SysObjSignOff::SetPrompt(nullptr);
    // A good signature clears both counts: the caller's, which started at 2, and the one stored
    // with the account.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(signOff.GetATComment(), "approved");
    ASSERT_EQ(User::Fetch(*shared, "chem", chem), 0);
    EXPECT_EQ(chem.failedSignOffs, 0);
    SqlCursor cursor(false, context.Connection());
    ASSERT_EQ(cursor.Execute("SELECT USR, OBJNAME, CATEGORY, REASON, OBJID, OBJVERSION FROM SIGNOFF"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Text(0), "chem");
    EXPECT_EQ(cursor.Text(1), "Result 7");
    EXPECT_EQ(cursor.Int(2), 20);
    EXPECT_EQ(cursor.Text(3), "approved");
    EXPECT_EQ(cursor.Int(4), qint64(record));
    EXPECT_EQ(cursor.Int(5), 3);
    // Exactly one signature is stored, so the two attempts with a wrong password left no row
    // behind.
    EXPECT_EQ(cursor.Fetch(), SQL_NO_DATA);
}

// A signature given before its record exists waits for it, and is stored naming it inside the store's
// transaction: kept with the record, lost with it, refused without it.
TEST_P(ProjectContextTest, APendingSignatureIsStoredOnlyWithTheRecordItNames)
{
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
    ProjectContext::SetCurrent(&context);
    SqlConnection& project = *context.Connection();
    // Counts through the context's own session, the same one that stores the record and the
    // signature.
    auto count = [&project](const QString& sql) {
        SqlCursor cursor(false, &project);
        EXPECT_EQ(cursor.Execute(sql), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    };
    struct Case
    {
        const char* name;
        bool storeRecord; // else the signature names no record
        // Whether the surrounding transaction is committed. False plays a store that failed after
        // the signature was written.
        bool commit;
        int answer; // of StoreSigned
        bool kept;
    };
    const Case cases[] = {
        {"stored with its record", true, true, 0, true},
        {"the record's store failed", true, false, 0, false},
        {"no record named", false, true, SQL_ERR_CONSTRAINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = count("SELECT COUNT(*) FROM SIGNOFF");
        SysObjSignOff signOff;
        int failed = 0;
        Password typed(testdb::kChemistPassword);
        // No record was set beforehand, so the password is checked now and the signature is held
        // back until StoreSigned names its record.
        ASSERT_EQ(signOff.PromptForSignoffIfNeeded(1, typed, "approved", failed, "Method"), 0);
        EXPECT_TRUE(signOff.IsPending());
        EXPECT_EQ(count("SELECT COUNT(*) FROM SIGNOFF"), before) << "nothing is stored before the record";
        // Record and signature go into one transaction, so a rollback removes both together.
        ASSERT_EQ(project.Begin(), 0);
        const quint32 record = c.storeRecord ? testdb::StoreSampleSet(project) : 0;
        EXPECT_EQ(signOff.StoreSigned(project, record, 4), c.answer);
        // A refused signature is rolled back whatever the case asks for: the third case has commit
        // set, but its answer is not 0, so it takes the Rollback branch.
        ASSERT_EQ(c.commit && c.answer == 0 ? project.Commit() : project.Rollback(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SIGNOFF WHERE OBJID = %1 AND OBJVERSION = 4 AND "
                                       "USR = 'chem' AND REASON = 'approved'")
                            .arg(record)),
                  c.kept ? 1 : 0);
        // The signature's audit record names it, or there is none.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL A JOIN SIGNOFF S ON A.TEXT2 = "
                                       "CAST(S.ID AS VARCHAR(20)) WHERE A.ACTION = %1 AND S.OBJID = %2")
                            .arg(int(AuditorBase::SignOff))
                            .arg(record)),
                  c.kept ? 1 : 0);
    }
    // On the server the owner's writer of signatures refuses one that names nothing or a record that is
    // not stored, whoever calls it; the system's row is found in the shared schema.
    if (GetParam() == testdb::Backend::PostgreSQL) {
        // A real record to compare with: the same call must succeed for it and fail for the id
        // that was never stored.
        const quint32 set = testdb::StoreSampleSet(project);
        SystemInfos systems;
        ASSERT_EQ(systems.FetchAll(*context.Shared()), 0);
        const SystemInfo* system = systems.FindByFullName(CString("LC1 on testnode"));
        ASSERT_NE(system, nullptr);
        const struct
        {
            const char* what;
            qint64 record;
            // The answer expected from calling the database function directly, without going
            // through SysObjSignOff.
            int answer;
        } named[] = {{"nothing", 0, SQL_ERR_CONSTRAINT},
                     {"a record never stored", 4000000000LL, SQL_ERR_CONSTRAINT},
                     {"a sample set", qint64(set), 0},
                     {"the system's row", qint64(system->id), 0}};
        for (const auto& n : named) {
            SCOPED_TRACE(n.what);
            SqlCursor cursor(false, &project);
            EXPECT_EQ(
                cursor.Execute(QStringLiteral("SELECT SIGNOFF_WRITE(CAST('chem' AS VARCHAR), 1, CAST(:id "
                                              "AS BIGINT), 0, CAST('x' AS VARCHAR), 1, CAST('r' AS "
                                              "VARCHAR), CAST('r' AS VARCHAR))"),
                               {{"id", n.record}}),
                n.answer);
            // After an error PostgreSQL refuses further statements until the transaction is rolled
            // back, so the next case needs this. It also drops the signatures of the cases that
            // succeed.
            project.Rollback();
        }
    }
    ProjectContext::SetCurrent(nullptr);
}

TEST_P(ProjectContextTest, WrongSignOffPasswordsCountTowardTheLockout)
{
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
    ProjectContext::SetCurrent(&context);
    SysObjSignOff signOff;
    int failed = 0;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Made anew for each attempt, since a check wipes the password it was given.
        Password typed("wrong");
        // Attempts 1 to 4 answer that the password is wrong. The fifth reaches the limit and
        // answers that the account is disabled, the same code a log-on gives.
        EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, typed, "reason", failed, "Result 7"),
                  attempt < 5 ? int(SysObjSignOff::WrongPassword) : int(LOGON_USER_DISABLED))
            << attempt;
    }
    ProjectContext::SetCurrent(nullptr);
    User chem;
    ASSERT_EQ(User::Fetch(*shared, "chem", chem), 0);
    EXPECT_TRUE(chem.disabled);
    // Disabling the account through a signature leaves the same single record as doing it through
    // a log-on.
    EXPECT_EQ(audits(AuditorBase::AccountDisabled, "chem"), 1);
}

TEST_P(ProjectContextTest, ADatabaseOfANewerSchemaIsRefusedNamingBothVersions)
{
    // Counted before the attempt, because this refusal must write nothing at all, not even the
    // record that other refused log-ons leave.
    const qint64 records = sharedCount("SELECT COUNT(*) FROM AUDITTRAIL");
    SqlCursor future(true, shared.get());
    // Stands for a database that a later program has migrated: the name is none this program
    // knows.
    ASSERT_EQ(future.Execute("INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES ('9999-base-data-future')"), 0);
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &password), SQL_ERR_SCHEMA_NEWER);
    const QString text = context.RefusalText();
    EXPECT_TRUE(text.contains("9999-base-data-future")) << text.toStdString();
    // The text has to name the newest migration this program has as well as the unknown one, so a
    // reader can see how far apart the two are. The last name in the list is taken as the newest.
    EXPECT_TRUE(text.contains(Migrations::Available(Migrations::SchemaKind::Shared).last()))
        << text.toStdString();
    EXPECT_TRUE(text.contains(location.Describe())) << text.toStdString();
    EXPECT_EQ(sharedCount("SELECT COUNT(*) FROM AUDITTRAIL"), records);
}

TEST_P(ProjectContextTest, ProjectsAndSystemsAreListedForTheUser)
{
    Projects projects;
    ASSERT_EQ(projects.Fetch(*shared, "chem", 1), 0);
    // Chem's two projects are DEMO and LOCKED. A locked project is listed with its flag, although
    // a log-on to it is refused.
    ASSERT_EQ(projects.size(), 2u);
    ASSERT_NE(projects.Find("demo"), nullptr);
    EXPECT_TRUE(projects.Find("DEMO")->HasOption(1));
    EXPECT_TRUE(projects.Find("LOCKED")->locked);
    ASSERT_EQ(ProjectBase::Create(*shared, "OTHER", {2}), 0);
    // Names that differ only in case count as one project, so "other" collides with OTHER.
    EXPECT_EQ(ProjectBase::Create(*shared, "other", {}), PROJECT_EXISTS);
    // The name also becomes the name of a schema, so a blank and SQL key words are refused, the
    // latter in whatever case they are written.
    for (const char* refused : {"bad name", "FROM", "into", "Order"})
        EXPECT_EQ(ProjectBase::Create(*shared, refused, {}), SQL_ERR_IDENTIFIER) << refused;
    // OTHER now exists, but chem has no access and still sees two. The administrator sees all
    // three.
    ASSERT_EQ(projects.Fetch(*shared, "chem", 1), 0);
    EXPECT_EQ(projects.size(), 2u);
    ASSERT_EQ(projects.Fetch(*shared, "admin", 1), 0);
    EXPECT_EQ(projects.size(), 3u);

    SystemInfos systems;
    ASSERT_EQ(systems.FetchAll(*shared), 0);
    ASSERT_NE(systems.FindByFullName("LC1 on testnode"), nullptr);
    // The node is found in any case, as the project was above.
    EXPECT_EQ(systems.FindByNode("TESTNODE")->name, "LC1");
    ASSERT_EQ(SystemInfo::Remove(*shared, "testnode", "LC1"), 0);
    // The same list is fetched again. It ends up empty, so FetchAll replaces the old contents
    // instead of adding to them.
    ASSERT_EQ(systems.FetchAll(*shared), 0);
    EXPECT_TRUE(systems.empty());
}

// Runs each test once per back end, so what is checked here has to hold for both unless a test
// asks for one by name.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectContextTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
