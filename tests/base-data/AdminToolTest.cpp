/*
 * Starts the kestrawn-admin program as a child process and judges it by its exit code, its two
 * output streams and the database it leaves behind. Passwords reach the program through variables
 * that run() lays over the test's own environment. expectDemoWorks() then opens the result with
 * the library in this process, so tool and library have to agree on the same data. Later commands
 * in a test build on what earlier ones left in the same database, so their order matters.
 * Tampering and a newer schema are imitated with direct SQL.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <base/data/Environment.h>
#include <base/data/Migrations.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace {

// The two streams stay apart because the tests look for help and reports in out, and for the
// reasons of a failure in err.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

// With KW_BINARY_DIR set to /build this gives /build/bin/kestrawn-admin. Unset or empty, it gives
// kestrawn-admin directly in the working directory, with no bin between.
QString adminTool()
{
    const QString binary = qEnvironmentVariable("KW_BINARY_DIR");
    return (binary.isEmpty() ? QDir::currentPath() : binary + QStringLiteral("/bin")) +
           QStringLiteral("/kestrawn-admin");
}

// The child inherits the whole environment of the test, and the given map only adds to it or
// replaces entries. A password variable set where the tests are started would therefore reach the
// program too, and the check for a missing password relies on none being set there.
Outcome run(const QStringList& arguments, const QMap<QString, QString>& environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    // Input ends at once, so a program that asked for something on it could not hold the test up
    // until the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(adminTool(), arguments);
    // The wait is at most two minutes. It also fails when the program could not be started, hence
    // the path in the message. ASSERT_TRUE cannot stand here, as it returns without a value and
    // this function has one to return.
    EXPECT_TRUE(process.waitForFinished(120000)) << adminTool().toStdString();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// What create-demo gives the users admin and chem. The log-ons below repeat these words as
// literals, so a change here has to be made there as well.
const QMap<QString, QString> kDemoPasswords = {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"},
                                               {"KESTRAWN_CHEMIST_PASSWORD", "Chem-secret"}};

// Used for SQLite and PostgreSQL alike, so its SQL must be valid on both. A failed ASSERT leaves
// only this function, and the calling test goes on.
void expectDemoWorks(const SqlDatabaseLocation& location)
{
    ProjectContext context(location);
    const Password password("Chem-secret");
    EXPECT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
    EXPECT_TRUE(context.HasOption(1));
    // Its results are LC results (type 1) of unknown samples (kind 3), as the tables name them, and the
    // PDA samples' two PDA results (type 3).
    SqlCursor cursor(false, context.Connection());
    // One row with three counts: all results, those of an expected type and kind, and those of
    // type 3. On an empty table both sums would be NULL, which is why the total is checked first.
    ASSERT_EQ(cursor.Execute(
                  "SELECT COUNT(*), SUM(CASE WHEN RESULT_TYPE IN (1, 3) AND KIND = 3 THEN 1 ELSE 0 END), "
                  "SUM(CASE WHEN RESULT_TYPE = 3 THEN 1 ELSE 0 END) FROM RESULT"),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_GT(cursor.Int(0), 0);
    // Equality means that no result falls outside the expected types and kind: with ten results of
    // which one had kind 1, the counts would be 9 and 10.
    EXPECT_EQ(cursor.Int(1), cursor.Int(0));
    EXPECT_EQ(cursor.Int(2), 2);
    // Each result carries the record of its storing, so the result audit viewer has a trail to show.
    SqlCursor unrecorded(false, context.Connection());
    // Counts the results without a record of action 131 under their own key; result 7, for
    // example, needs one with the key RESULT:7. Zero means that none is left out, while several
    // records for one result are allowed.
    ASSERT_EQ(unrecorded.Execute("SELECT COUNT(*) FROM RESULT r WHERE NOT EXISTS (SELECT 1 FROM AUDITTRAIL a "
                                 "WHERE a.ACTION = 131 AND a.KEY = 'RESULT:' || CAST(r.ID AS VARCHAR(20)))"),
              0);
    ASSERT_EQ(unrecorded.Fetch(), 0);
    EXPECT_EQ(unrecorded.Int(0), 0);
}

TEST(AdminTool, HelpNamesEveryCommand)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command :
         {"create-database", "create-demo", "add-user", "add-user-type", "add-project", "lock-project",
          "unlock-project", "add-system", "set-policy", "upgrade", "backup-project", "restore-project",
          "set-password", "disable-user", "enable-user"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;
    // Without a command the program must fail and say so on the error stream, unlike --help, which
    // succeeds and writes to standard output.
    const Outcome none = run({});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains("no command")) << none.err.toStdString();
}

TEST(AdminTool, CreatesADemoDatabaseOnceAndAdministersItAsAnAdministrator)
{
    // The program gets a path below the scratch folder, and the test does not create that last
    // folder itself.
    const QString folder = kwtest::newScratchFolder("admin") + QStringLiteral("/lab");
    const Outcome created = run({"--sqlite", folder, "create-demo", "--node", "bench1"}, kDemoPasswords);
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    expectDemoWorks(SqlDatabaseLocation::SQLiteFolder(folder));

    // The passwords are given again, so that their absence cannot be the reason for this refusal.
    const Outcome again = run({"--sqlite", folder, "create-demo"}, kDemoPasswords);
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains("exists already")) << again.err.toStdString();

    // Changes need an administrator's password; a wrong one changes nothing.
    const Outcome refused = run({"--sqlite", folder, "add-project", "NEWP", "--as", "admin"},
                                {{"KESTRAWN_ADMIN_PASSWORD", "wrong"}});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains("not correct")) << refused.err.toStdString();
    // The password is right for chem, so what remains to refuse is the user's lack of
    // administrator rights. KESTRAWN_ADMIN_PASSWORD holds the password of whoever --as names,
    // administrator or not.
    const Outcome notAdmin = run({"--sqlite", folder, "add-project", "NEWP", "--as", "chem"},
                                 {{"KESTRAWN_ADMIN_PASSWORD", "Chem-secret"}});
    EXPECT_NE(notAdmin.exitCode, 0);
    // The same project name as in the two refused runs, now with the right user and password. The
    // option and the grant are both checked by the log-on that follows.
    const Outcome added =
        run({"--sqlite", folder, "add-project", "NEWP", "--as", "admin", "--options", "3", "--grant", "chem"},
            {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"}});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    ProjectContext context(SqlDatabaseLocation::SQLiteFolder(folder));
    const Password password("Chem-secret");
    ASSERT_EQ(context.LogOn("", "NEWP", "chem", &password), 0);
    EXPECT_TRUE(context.HasOption(3));

    // New users need a type and a password of their own.
    const QMap<QString, QString> both = {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"},
                                         {"KESTRAWN_PASSWORD", "Tech-secret"}};
    // Both passwords are present here and in the next run, so this one fails for what its
    // arguments lack, the type among them.
    EXPECT_NE(run({"--sqlite", folder, "add-user", "tech", "--as", "admin"}, both).exitCode, 0);
    const Outcome user =
        run({"--sqlite", folder, "add-user", "tech", "--as", "admin", "--type", "Chemist", "--grant", "DEMO"},
            both);
    ASSERT_EQ(user.exitCode, 0) << user.err.toStdString();
    ProjectContext tech(SqlDatabaseLocation::SQLiteFolder(folder));
    const Password techPassword("Tech-secret");
    EXPECT_EQ(tech.LogOn("", "DEMO", "tech", &techPassword), 0);
    // The type given on the command line has to take effect: a Chemist can work in DEMO but does
    // not hold privilege 0.
    EXPECT_FALSE(tech.UserHasPrivilege(0));

    // No password anywhere: a clear error, not a built-in one.
    const Outcome noPassword = run({"--sqlite", folder + "2", "create-demo"});
    // The path is a new one, lab2 beside lab, so the refusal cannot come from the database made
    // above.
    EXPECT_NE(noPassword.exitCode, 0);
    EXPECT_TRUE(noPassword.err.contains("No password given")) << noPassword.err.toStdString();
}

// If the two answers differed, a caller could learn from them which user names exist.
TEST(AdminTool, UnknownUsersAndWrongPasswordsGetTheSameAnswer)
{
    const QString folder = kwtest::newScratchFolder("admin-same") + QStringLiteral("/lab");
    ASSERT_EQ(run({"--sqlite", folder, "create-demo"}, kDemoPasswords).exitCode, 0);
    const QMap<QString, QString> wrong = {{"KESTRAWN_ADMIN_PASSWORD", "wrong"}};
    const Outcome unknown = run({"--sqlite", folder, "add-project", "NEWP", "--as", "nobody"}, wrong);
    const Outcome mistyped = run({"--sqlite", folder, "add-project", "NEWP", "--as", "admin"}, wrong);
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_EQ(unknown.exitCode, mistyped.exitCode);
    // Each message may differ only in the name that was typed, so both names are replaced by the
    // same word before comparing. The replacement works on copies because the outcomes are const.
    EXPECT_EQ(QString(unknown.err).replace("of nobody", "of NAME"),
              QString(mistyped.err).replace("of admin", "of NAME"));
    EXPECT_TRUE(unknown.err.contains(folder)) << unknown.err.toStdString();
}

TEST(AdminTool, VerifyAuditNamesTheRecordsRemovedFromATrailsEnd)
{
    const QString folder = kwtest::newScratchFolder("admin-audit") + QStringLiteral("/lab");
    ASSERT_EQ(run({"--sqlite", folder, "create-demo"}, kDemoPasswords).exitCode, 0);
    // Both verifications run with these same arguments, so a different answer can only come from
    // the change made between them.
    const QStringList verify = {"--sqlite", folder, "verify-audit", "--as", "admin"};
    const QMap<QString, QString> admin = {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"}};
    const Outcome intact = run(verify, admin);
    ASSERT_EQ(intact.exitCode, 0) << intact.err.toStdString();
    EXPECT_TRUE(intact.out.contains("unchanged")) << intact.out.toStdString();

    std::unique_ptr<SqlConnection> shared;
    // An empty project name opens the shared database, where a name such as DEMO would open that
    // project.
    ASSERT_EQ(SqlConnection::Open(SqlDatabaseLocation::SQLiteFolder(folder), QString(), shared), 0);
    SqlCursor last(false, shared.get());
    ASSERT_EQ(last.Execute("SELECT MAX(ID) FROM AUDITTRAIL"), 0);
    ASSERT_EQ(last.Fetch(), 0);
    // Read after the first verification, so it is still the newest record if that run added one of
    // its own.
    const QString newest = QString::number(last.Int(0));
    SqlCursor remove(true, shared.get());
    // Direct SQL goes past the program's audit functions. The records before the deleted one still
    // form a valid chain, so the loss shows only at the trail's end.
    ASSERT_EQ(remove.Execute("DELETE FROM AUDITTRAIL WHERE ID >= :id", {{"id", last.Int(0)}}), 0);
    shared.reset();

    const Outcome tampered = run(verify, admin);
    EXPECT_NE(tampered.exitCode, 0);
    // The wording alone is not enough; the message must also give the number of the lost record.
    EXPECT_TRUE(tampered.err.contains("newest audit records were removed") && tampered.err.contains(newest))
        << tampered.err.toStdString();
}

TEST(AdminTool, ADatabaseOfANewerSchemaIsNeitherUpgradedNorWritten)
{
    const QString folder = kwtest::newScratchFolder("admin-newer") + QStringLiteral("/lab");
    ASSERT_EQ(run({"--sqlite", folder, "create-demo"}, kDemoPasswords).exitCode, 0);
    const SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder);
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    SqlCursor future(true, shared.get());
    // Only the name of a migration is added and no table changes, so the refusal must rest on the
    // list of names alone.
    ASSERT_EQ(future.Execute("INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES ('9999-base-data-future')"), 0);

    const QMap<QString, QString> admin = {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"}};
    // The last migration this build knows. The message has to name both it and the unknown one, so
    // that a reader sees how far program and database are apart.
    const QString known = Migrations::Available(Migrations::SchemaKind::Shared).last();
    // One command that would change the schema and one that would only write data; both must stop
    // before doing anything.
    for (const QStringList& command : {QStringList{"upgrade"}, QStringList{"add-project", "NEWP"}}) {
        const Outcome outcome = run(QStringList{"--sqlite", folder, "--as", "admin"} + command, admin);
        EXPECT_NE(outcome.exitCode, 0) << command.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.contains("9999-base-data-future") && outcome.err.contains(known))
            << outcome.err.toStdString();
    }
    // On SQLite a project is a file of its own in the folder, so a missing file shows that
    // add-project stopped before creating it.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/NEWP.db")));
}

TEST(AdminTool, AnUnreachableServerIsNamed)
{
    // Port 1 on the local machine normally has no listener, so the connection is refused quickly
    // instead of running into a timeout. The passwords are given to leave the server as the only
    // obstacle.
    const Outcome outcome = run(
        {"--pg-host", "127.0.0.1", "--pg-port", "1", "--pg-database", "lab", "create-demo"}, kDemoPasswords);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.err.contains("cannot be reached")) << outcome.err.toStdString();
}

TEST(AdminTool, CreatesADemoDatabaseOnPostgres)
{
    KW_REQUIRE_BACKEND(testdb::Backend::PostgreSQL);
    const SqlDatabaseLocation location = testdb::EmptyPostgres();
    const Outcome created =
        run({"--pg-host", qEnvironmentVariable("PGHOST"), "--pg-port", qEnvironmentVariable("PGPORT"),
             "--pg-database", location.database, "create-demo"},
            kDemoPasswords);
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    expectDemoWorks(location);
    // The machine settings name the database and no credentials: each user logs on as a role of its own.
    const SqlDatabaseLocation settings = Environment::DatabaseLocation();
    EXPECT_TRUE(settings.userRoles);
    EXPECT_TRUE(settings.user.isEmpty());
    EXPECT_TRUE(settings.servicePassword.isEmpty());
    EXPECT_EQ(settings.database, location.database);
    // The same checks once more, now from the stored settings alone and not from the location the
    // test was given.
    expectDemoWorks(settings);
    // Has to come last, since the log-on above needs the PostgreSQL settings. Without it, later
    // code in this process that reads the machine settings would still be sent to PostgreSQL.
    Environment::SetMachineValue(QStringLiteral("Database/Backend"), QStringLiteral("sqlite"));
}

// The tool backs a project up and restores it under a new name as the schemas' owner, which on PostgreSQL
// is the only role that may make the new project's schema.
TEST(AdminTool, BacksUpAProjectAndRestoresItUnderANewNameOnBothBackEnds)
{
    for (const testdb::Backend backend : {testdb::Backend::SQLite, testdb::Backend::PostgreSQL}) {
        SCOPED_TRACE(testdb::Name(backend));
        // Moves on to the next back end; skipping the test here would drop the other one as well.
        if (!testdb::Available(backend))
            continue;
        // The same database in two forms: the arguments for the program and the location for the
        // library. They must be set together in both branches.
        QStringList where;
        SqlDatabaseLocation location;
        if (backend == testdb::Backend::SQLite) {
            const QString folder = kwtest::newScratchFolder("admin-backup") + QStringLiteral("/lab");
            where = {"--sqlite", folder};
            location = SqlDatabaseLocation::SQLiteFolder(folder);
        } else {
            location = testdb::EmptyPostgres();
            where = {"--pg-host",     qEnvironmentVariable("PGHOST"),
                     "--pg-port",     qEnvironmentVariable("PGPORT"),
                     "--pg-database", location.database};
        }
        ASSERT_EQ(run(where + QStringList{"create-demo"}, kDemoPasswords).exitCode, 0);
        // The backup lies in a scratch folder of its own, apart from the database it was taken
        // from.
        const QString file = kwtest::newScratchFolder("admin-backup-file") + QStringLiteral("/demo.kwb");
        const QMap<QString, QString> admin = {{"KESTRAWN_ADMIN_PASSWORD", "Adm1n-secret"}};
        const Outcome backup =
            run(where + QStringList{"backup-project", "DEMO", file, "--as", "admin"}, admin);
        ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
        // DEMO still exists at this point, which is what makes its name a taken one. The next run
        // differs only in the new name.
        const Outcome taken =
            run(where + QStringList{"restore-project", file, "DEMO", "--as", "admin"}, admin);
        EXPECT_NE(taken.exitCode, 0) << "a name in use is refused";
        const Outcome restored =
            run(where + QStringList{"restore-project", file, "DEMO_COPY", "--as", "admin"}, admin);
        ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
        ProjectContext context(location);
        const Password password("Adm1n-secret");
        EXPECT_EQ(context.LogOn("", "DEMO_COPY", "admin", &password), 0);
        EXPECT_TRUE(context.HasOption(1)) << "the project's options come back with it";
    }
}

} // namespace
