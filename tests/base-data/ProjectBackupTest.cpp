// A project backed up and restored under a new name comes back whole, on both database back ends; a file
// that is not a back-up we can read is refused before anything is created, and a restore that fails
// half-way leaves no project behind.
#include "TestDatabase.h"

#include <QFile>
#include <base/data/AuditorBase.h>
#include <base/data/LabAdministration.h>
#include <base/data/ProjectBackup.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <map>
#include <sqlite3.h>

namespace {

// Two channels of one injection, with bytes of every value.
QByteArray channelBytes(int seed)
{
    QByteArray bytes(4096, '\0');
    // 31 is odd, so each run of 256 bytes holds every value once, and 4096 bytes hold 16 such
    // runs. The seed shifts the pattern: seed 1 starts 1, 32, 63 and seed 2 starts 2, 33, 64, so
    // swapped channels differ.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + seed) & 0xff);
    return bytes;
}

// Alters a back-up through SQLite directly, past ProjectBackup's own code. The file has to exist
// already, because sqlite3_open would otherwise create an empty one. Several statements may be
// given, separated by semicolons. A failed assertion here leaves only this function, and the
// calling test runs on.
void editBackup(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives each test a fresh laboratory on the back end under test, with a project SOURCE whose rows,
// settings and policy differ from an empty project's. Tests back it up to the fixture's file and
// restore from there, using the administrator's session unless they are about another user's
// rights.
class ProjectBackupTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        admin = logOn("admin", testdb::kAdminPassword);
        ASSERT_EQ(LabAdministration::CreateProject(*admin, "SOURCE", {1, 5}, "assays"), 0);
        // The project has to exist first, because sourceWithComments reads its stored row before
        // changing it.
        ASSERT_EQ(LabAdministration::StoreProjectProperties(*admin, sourceWithComments()), 0);
        fillSource();
        // The back end's name keeps the two runs off one file. A leftover from an earlier run is
        // removed, since one test takes the file's absence as proof that a refused back-up wrote
        // nothing.
        file = kwtest::scratchDir() + QStringLiteral("/%1-source.kwb").arg(testdb::Name(GetParam()));
        QFile::remove(file);
    }
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    // Logs on to the shared schema, not to a project. The context is returned even when the log-on
    // failed, with the failure already recorded against the test.
    std::unique_ptr<ProjectContext> logOn(const char* user, const char* password)
    {
        auto context = std::make_unique<ProjectContext>(location);
        const Password credential(password);
        EXPECT_EQ(context->LogOn("testnode", "CORLINTH", user, &credential, ProjectContext::SharedSchema), 0);
        return context;
    }

    // Starts from the stored row, so writing it back changes these two settings and keeps the
    // options and description given at creation.
    ProjectBase sourceWithComments()
    {
        ProjectBase project;
        EXPECT_EQ(ProjectBase::Fetch(*admin->Shared(), "SOURCE", project), 0);
        project.commentMode = 2;
        project.methodProtection = true;
        return project;
    }

    // Opens a separate session on the project's schema. The caller owns it, and it ends with the
    // caller's pointer.
    std::unique_ptr<SqlConnection> openProject(const char* name)
    {
        std::unique_ptr<SqlConnection> project;
        EXPECT_EQ(admin->Shared()->OpenAnother(project, name), 0);
        return project;
    }

    // Writes two channels, with ids 2001 and 2002 and one data block each. Everything is inserted
    // by plain SQL, so the tests know exactly what a copy must contain.
    void fillSource()
    {
        auto project = openProject("SOURCE");
        SqlCursor cursor(false, project.get());
        for (int channel = 1; channel <= 2; ++channel) {
            ASSERT_EQ(cursor.Execute(
                          "INSERT INTO CHROMATOGRAM (ID, INJ_ID, CHANNEL, DATATYPE, TEMPORARY, "
                          "SAMPLE_INTERVAL, ACQUIRED) VALUES (:id, 7, :channel, 1, 0, 0.25, :acquired)",
                          {{"id", 2000 + channel},
                           {"channel", QStringLiteral("UV %1").arg(channel)},
                           {"acquired", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc())}}),
                      0);
            ASSERT_EQ(cursor.Execute("INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) "
                                     "VALUES (:id, 0, 0, 1024, :data)",
                                     {{"id", 2000 + channel}, {"data", channelBytes(channel)}}),
                      0);
        }
        // This session ends with the function, and other sessions see the rows only once they are
        // committed.
        ASSERT_EQ(project->Commit(), 0);
        // The retention policy belongs to the project but lives in the shared schema under the
        // project's id. A restore that copied only the project's own tables would lose it.
        SqlCursor policy(false, admin->Shared());
        ASSERT_EQ(policy.Execute("INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) "
                                 "SELECT ID, 'RETENTION', '30' FROM PROJECTINFO WHERE NAME = 'SOURCE'"),
                  0);
        ASSERT_EQ(admin->Shared()->Commit(), 0);
    }

    // Each table's row count of a project schema.
    std::map<QString, qint64> rowCounts(const char* name)
    {
        auto project = openProject(name);
        std::map<QString, qint64> counts;
        // The list includes the id sequence and the record of migrations, not just laboratory
        // data. Only the numbers of rows are compared here; channels and acquired compare
        // contents.
        for (const char* table : {"NEXTID", "AUDITTRAIL", "CHROMATOGRAM", "CHROMDATA", "SAMPLESET",
                                  "INJECTION", "METHOD", "SCHEMA_MIGRATIONS"}) {
            SqlCursor cursor(false, project.get());
            EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
            EXPECT_EQ(cursor.Fetch(), 0);
            counts[table] = cursor.Int(0);
        }
        return counts;
    }

    // The map is keyed by channel id, so two projects compare equal whatever order the rows arrive
    // in. It holds one block per channel, which is what fillSource writes; a second block would
    // replace the first.
    std::map<qint64, QByteArray> channels(const char* name)
    {
        auto project = openProject(name);
        SqlCursor cursor(false, project.get());
        std::map<qint64, QByteArray> data;
        EXPECT_EQ(cursor.Execute("SELECT CHROM_ID, DATA FROM CHROMDATA"), 0);
        // The loop ends on an error as well as at the last row, so callers that need a full result
        // check its size.
        while (cursor.Fetch() == 0)
            data[cursor.Int(0)] = cursor.Blob(1);
        return data;
    }

    // Reads the time of the first channel, 2001, as ISO text with seconds. A shift of zone or a
    // lost time of day on the way through the back-up would change it.
    QString acquired(const char* name)
    {
        auto project = openProject(name);
        SqlCursor cursor(false, project.get());
        EXPECT_EQ(cursor.Execute("SELECT ACQUIRED FROM CHROMATOGRAM WHERE ID = 2001"), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.DateTime(0).toString(Qt::ISODate);
    }

    // True when either the project's row or its schema exists, so a false answer shows that
    // neither half was left behind.
    bool projectExists(const char* name)
    {
        ProjectBase project;
        // Starts as true, so a query that fails without setting it counts as a schema still there
        // and cannot pass for a tidy result.
        bool schema = true;
        EXPECT_EQ(admin->Shared()->SchemaExists(name, schema), 0);
        return ProjectBase::Fetch(*admin->Shared(), name, project) == 0 || schema;
    }

    // Counts in the shared schema's trail, where the records stand even when the project they name
    // does not exist.
    int audited(int action, const char* text1)
    {
        SqlCursor cursor(false, admin->Shared());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND TEXT1 = :t",
                                 {{"a", action}, {"t", text1}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return int(cursor.Int(0));
    }

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> admin;
    QString file;
};

TEST_P(ProjectBackupTest, ARestoredCopyHasEveryRowChannelBytesAndSettingsOfTheOriginal)
{
    ASSERT_EQ(ProjectBackup::Backup(*admin, "SOURCE", file), 0) << SqlLastErrorText().toStdString();
    EXPECT_EQ(audited(AuditorBase::FileWritten, "SOURCE"), 1);
    ASSERT_EQ(ProjectBackup::Check(file), 0) << SqlLastErrorText().toStdString();
    ASSERT_EQ(ProjectBackup::Restore(*admin, file, "COPY"), 0) << SqlLastErrorText().toStdString();
    EXPECT_EQ(audited(AuditorBase::ProjectCreated, "COPY"), 1);

    EXPECT_EQ(rowCounts("COPY"), rowCounts("SOURCE"));
    const auto original = channels("SOURCE");
    // Two empty maps would also compare equal, so the original is first shown to hold both
    // channels.
    EXPECT_EQ(original.size(), 2u);
    EXPECT_EQ(channels("COPY"), original);
    EXPECT_EQ(acquired("COPY"), acquired("SOURCE"));

    ProjectBase copy;
    ASSERT_EQ(ProjectBase::Fetch(*admin->Shared(), "COPY", copy), 0);
    // The schema is the one setting that must not be carried over: the copy has to name its own,
    // COPY, while the options, description and comment mode stay as in SOURCE.
    EXPECT_EQ(copy.schema, CString("COPY"));
    EXPECT_EQ(copy.options, (std::set<int>{1, 5}));
    EXPECT_EQ(copy.description, CString("assays"));
    EXPECT_EQ(copy.commentMode, 2);
    EXPECT_TRUE(copy.methodProtection);
    SqlCursor policy(false, admin->Shared());
    // The policy is looked up by the copy's id, so it passes only if the restore filed it under
    // the new project rather than under the id it had in SOURCE.
    ASSERT_EQ(
        policy.Execute("SELECT VALUE FROM PROJECTPOLICIES WHERE PROJECT_ID = :id AND NAME = 'RETENTION'",
                       {{"id", qint64(copy.id)}}),
        0);
    ASSERT_EQ(policy.Fetch(), 0);
    EXPECT_EQ(policy.Text(0), QStringLiteral("30"));

    EXPECT_EQ(ProjectBackup::Restore(*admin, file, "SOURCE"), PROJECT_EXISTS) << "a name in use is refused";
    // The refused restore must not have touched the project that already holds the name.
    EXPECT_EQ(channels("SOURCE"), original);
}

TEST_P(ProjectBackupTest, BothNeedTheirPrivilegeAndTheProjectsAccess)
{
    auto chem = logOn("chem", testdb::kChemistPassword);
    // The same user succeeds on DEMO two steps later, so it is the missing access to SOURCE that
    // refuses this one.
    EXPECT_EQ(ProjectBackup::Backup(*chem, "SOURCE", file), USER_NO_PRIVILEGE) << "no access to SOURCE";
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(ProjectBackup::Backup(*chem, "DEMO", file), 0) << SqlLastErrorText().toStdString();

    ASSERT_EQ(LabAdministration::CreateUserType(*admin, "Viewer", {39}), 0);
    ASSERT_EQ(LabAdministration::CreateUser(*admin, "view", "Viewer", "Viewer", Password("ViewPass1")), 0);
    auto viewer = logOn("view", "ViewPass1");
    EXPECT_EQ(ProjectBackup::Backup(*viewer, "DEMO", file), USER_NO_PRIVILEGE);
    // The restore is tried with the good file that chem's back-up left, so the file cannot be the
    // reason for the refusal. Chem then restores that same file under the same name.
    EXPECT_EQ(ProjectBackup::Restore(*viewer, file, "DEMO2"), USER_NO_PRIVILEGE);
    EXPECT_FALSE(projectExists("DEMO2"));
    EXPECT_EQ(ProjectBackup::Restore(*chem, file, "DEMO2"), 0) << SqlLastErrorText().toStdString();
}

TEST_P(ProjectBackupTest, AFileThatIsNoReadableBackupIsRefusedBeforeAnythingIsMade)
{
    ASSERT_EQ(ProjectBackup::Backup(*admin, "SOURCE", file), 0) << SqlLastErrorText().toStdString();
    // The intact bytes are kept in memory, because the cases spoil the file in place and those
    // that need a good one write it back first. EXPECT is used since ASSERT cannot return from a
    // function with a result.
    const QByteArray good = [&] {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }();
    // Truncating matters for the short text, which would otherwise leave the tail of the longer
    // back-up behind it. The file closes when the function returns, so the bytes are on disk
    // before Check opens it.
    const auto write = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        // Check and Restore must both answer with this code.
        int refusal;
    };
    const Case cases[] = {
        {"text", [&] { write("not a database at all"); }, SQL_ERR_DAMAGED},
        {"another program's SQLite file",
         [&] {
             write(good);
             editBackup(file, "PRAGMA application_id = 7");
         },
         SQL_ERR_DAMAGED},
        {"a later format",
         [&] {
             write(good);
             editBackup(file, "PRAGMA user_version = 2");
         },
         SQL_ERR_DAMAGED},
        {"damaged pages",
         [&] {
             // Overwrites at most 8192 bytes from the middle, or fewer when the file ends sooner.
             // SQLite's header at the start stays intact, so looking at the header alone would not
             // find the damage.
             QByteArray bytes = good;
             for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 8192 && i < bytes.size(); ++i)
                 bytes[i] = char(0x5a);
             write(bytes);
         },
         SQL_ERR_DAMAGED},
        {"an unknown migration",
         [&] {
             write(good);
             editBackup(file, "INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES ('9999-later-feature.sql')");
         },
         SQL_ERR_SCHEMA_NEWER},
        {"a changed migration",
         [&] {
             // The migration's name stays a known one and just its checksum differs, which has to
             // give another answer than an unknown name does.
             write(good);
             editBackup(file, "UPDATE SCHEMA_MIGRATIONS SET CHECKSUM = 'edited' WHERE NAME LIKE '0001%'");
         },
         SQL_ERR_MIGRATION_CHANGED},
        {"no file", [&] { QFile::remove(file); }, SQL_ERR_DAMAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_EQ(ProjectBackup::Check(file), c.refusal);
        EXPECT_FALSE(SqlLastErrorText().isEmpty());
        // Restore is called although Check has already refused, since it has to make the same
        // checks itself before it creates a project.
        EXPECT_EQ(ProjectBackup::Restore(*admin, file, "COPY"), c.refusal);
        EXPECT_FALSE(projectExists("COPY"));
    }
    // Looks back over all the cases: none of the refused restores may have recorded a project as
    // created.
    EXPECT_EQ(audited(AuditorBase::ProjectCreated, "COPY"), 0);
}

// SQLite's CREATE TABLE AS copies columns without their constraints, which is what lets the edit
// below set DATA to null. The file stays a readable back-up, and the project's own table rejects
// the rows.
TEST_P(ProjectBackupTest, ARestoreFailingHalfWayLeavesNoProjectAndTheNameFree)
{
    ASSERT_EQ(ProjectBackup::Backup(*admin, "SOURCE", file), 0) << SqlLastErrorText().toStdString();
    // A channel without its data cannot go into a project: the copy fails after the first tables.
    editBackup(file, "CREATE TABLE LOOSE AS SELECT * FROM CHROMDATA; DROP TABLE CHROMDATA; "
                     "ALTER TABLE LOOSE RENAME TO CHROMDATA; UPDATE CHROMDATA SET DATA = NULL");
    // Check has to pass, otherwise Restore would refuse the file at the start and the half-way
    // failure would never be reached.
    ASSERT_EQ(ProjectBackup::Check(file), 0);
    EXPECT_NE(ProjectBackup::Restore(*admin, file, "COPY"), 0);
    EXPECT_FALSE(projectExists("COPY"));
    EXPECT_EQ(audited(AuditorBase::ProjectCreated, "COPY"), 0);

    // Writes a good back-up over the edited file and restores it under the same name. That
    // succeeds only if the failed attempt left neither a project nor a schema called COPY.
    ASSERT_EQ(ProjectBackup::Backup(*admin, "SOURCE", file), 0);
    EXPECT_EQ(ProjectBackup::Restore(*admin, file, "COPY"), 0) << SqlLastErrorText().toStdString();
}

// The back end's name becomes the end of each test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectBackupTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
