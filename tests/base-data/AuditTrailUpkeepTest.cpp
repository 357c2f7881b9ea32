/*
 * Tests the upkeep of an audit trail: purging old records, copying them to binary or text backups,
 * and checking after a purge that the hash chain still verifies. The fixture opens a project's and
 * the shared connection and empties the project's trail. The tests then write records with chosen
 * dates, run the operation and read the trail back. The helpers work on whichever connection
 * `trail` points at, so it must be set before they are called. A last test, on files alone, covers
 * the owner-only writer.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/LabDatabase.h>
#include <base/data/LogOnRole.h>
#include <base/data/OwnerOnlyFile.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <sys/stat.h>

namespace {

// A project trail with records on given days, each chained as AuditorBase writes them.
class AuditTrailUpkeepTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, "DEMO", project), 0);
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // Starting from an empty trail lets the tests count records exactly. Only the project's
        // trail is emptied here; a test that works on the shared trail has to clear that one
        // itself.
        SqlCursor cursor(true, project.get());
        ASSERT_EQ(cursor.Execute("DELETE FROM AUDITTRAIL"), 0);
        trail = project.get();
    }

    // Writes a record dated `dated` (UTC text) after the others in `trail`.
    void writeDated(const QString& dated, const QString& text)
    {
        AuditRecord record;
        record.action = AuditorBase::FileWritten;
        record.user = "chem";
        record.text1 = text;
        QString previous;
        // The id, the last hash, the insert and the new head belong to one transaction, so that
        // the stored end of the chain cannot name a record that was not kept. A failing ASSERT
        // returns from this helper only; the calling test goes on.
        ASSERT_EQ(trail->Begin(), 0);
        quint32 id = 0;
        ASSERT_EQ(trail->NextId(id), 0);
        quint32 previousId = 0;
        ASSERT_EQ(AuditChain::LastRecord(*trail, previousId, previous), 0);
        // The hash is taken over the previous record's hash, this id, the date text and the
        // record, so the row inserted below must hold exactly the same values. That is why `dated`
        // is stored as the very text that was hashed, and the columns left unset in `record` go in
        // as empty strings.
        const QString hash = AuditChain::Hash(previous, id, dated, record);
        SqlCursor cursor(false, trail);
        ASSERT_EQ(cursor.Execute("INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, TEXT1, STATION, PROJECT, "
                                 "TEXT2, TEXT3, COMMENTS, KEY, HASH) VALUES (:id, :dated, :action, :usr, "
                                 ":text1, '', '', '', '', '', '', :hash)",
                                 {{"id", qint64(id)},
                                  {"dated", dated},
                                  {"action", record.action},
                                  {"usr", "chem"},
                                  {"text1", text},
                                  {"hash", hash}}),
                  0);
        // Moves the end of the chain from the previous record to this one. expectChainHolds checks
        // that end apart from the links, so an insert without this step would not be enough.
        ASSERT_EQ(AuditHead::Advance(*trail, previousId, previous, id, hash), 0);
        ASSERT_EQ(trail->Commit(), 0);
    }

    // Lists by ID, which is the order of writing and not of the dates. The check is an EXPECT
    // because gtest's ASSERT macros can only be used in functions returning void.
    std::vector<QString> texts()
    {
        std::vector<QString> out;
        SqlCursor cursor(false, trail);
        EXPECT_EQ(cursor.Execute("SELECT TEXT1 FROM AUDITTRAIL ORDER BY ID"), 0);
        while (cursor.Fetch() == 0)
            out.push_back(cursor.Text(0));
        return out;
    }

    // Two checks are needed. Following the links finds a changed record, with firstBroken 0 when
    // there is none, but a trail whose last records were cut off still links correctly up to where
    // it stops; VerifyEnd covers that end.
    void expectChainHolds()
    {
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*trail, report), 0);
        EXPECT_EQ(report.firstBroken, 0u);
        bool intact = false;
        ASSERT_EQ(AuditChain::VerifyEnd(*trail, intact), 0);
        EXPECT_TRUE(intact);
    }

    // The local start of a day as the trail stores it, moved by `seconds`.
    static QString storedDate(const QDate& day, int seconds)
    {
        // Midnight is taken from AuditorBase, so the boundary does not depend on the time zone the
        // test runs in: 0 is the first second of the day and -1 the last one before it.
        return AuditorBase::StartOfDay(day).addSecs(seconds).toString("yyyy-MM-dd HH:mm:ss");
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> project;
    std::unique_ptr<SqlConnection> shared;
    SqlConnection* trail = nullptr; // the trail the helpers write, list and verify
    QTemporaryDir folder;
    // The purge's own record carries this day as text, and one test repeats it in SQL, so the
    // literals "2005-07-03" must change with it.
    const QDate purgeDay{2005, 7, 3};
};

// The offsets straddle the boundary: -86400 and -1 must go, 0 and 3600 must stay. Two removed and
// two kept, plus the record the purge writes about itself, leave three.
TEST_P(AuditTrailUpkeepTest, PurgeRemovesOnlyRecordsDatedBeforeTheDayAndTheKeptTrailStillVerifies)
{
    writeDated(storedDate(purgeDay, -86400), "a day before");
    writeDated(storedDate(purgeDay, -1), "a second before");
    writeDated(storedDate(purgeDay, 0), "at midnight");
    writeDated(storedDate(purgeDay, 3600), "an hour after");
    // Starts at a value no purge can report, so a count that was not filled in shows up as a
    // failure.
    qint64 removed = -1;
    ASSERT_EQ(
        AuditorBase::Purge(*project, *shared, purgeDay, "admin", Password(testdb::kAdminPassword), &removed),
        0);
    EXPECT_EQ(removed, 2);
    const std::vector<QString> kept = texts();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], "at midnight");
    EXPECT_EQ(kept[1], "an hour after");
    EXPECT_EQ(kept[2], "2005-07-03") << "the purge's own record names the day";
    // The first kept record was hashed over "a second before", which is now deleted, so
    // verification has to begin at a link whose record no longer exists.
    expectChainHolds();
    // Records written after the purge go on chaining.
    ASSERT_EQ(AuditorBase::Write(*project, AuditRecord{AuditorBase::LogOn, "chem"}), 0);
    expectChainHolds();
}

// With nothing kept from before, the purge's own record is all that remains, and the chain must
// hold from there.
TEST_P(AuditTrailUpkeepTest, APurgeOfEveryRecordLeavesATrailThatVerifiesFromItsOwnRecord)
{
    writeDated(storedDate(purgeDay, -10), "old");
    ASSERT_EQ(AuditorBase::Purge(*project, *shared, purgeDay, "admin", Password(testdb::kAdminPassword)), 0);
    EXPECT_EQ(texts().size(), 1u);
    expectChainHolds();
}

// On the server the program's role may not delete audit records: it purges through the owner's function,
// which removes nothing for a caller that has not written the purge's record first. A project's trail and
// the family's own trail each have that function.
TEST_P(AuditTrailUpkeepTest, TheProgramsRolePurgesOnlyThroughThePurgeThatRecordsItself)
{
    if (GetParam() != testdb::Backend::PostgreSQL)
        GTEST_SKIP() << "the server's roles only";
    // The program connects as the administrator's own role; a chemist's role may not purge at all.
    ASSERT_EQ(LabDatabase::SetUpRuntimeRole(*shared), 0);
    const Password adminPassword(testdb::kAdminPassword);
    const Password chemistPassword(testdb::kChemistPassword);
    ASSERT_EQ(User::SetPassword(*shared, "admin", adminPassword), 0);
    ASSERT_EQ(User::SetPassword(*shared, "chem", chemistPassword), 0);
    // Connections opened with these two locations stand for the program. `project` and `shared`
    // keep the fixture's own rights, and the helpers use them to write and check the trail.
    const SqlDatabaseLocation runtime = LogOnRole::ForUser(location, "admin", adminPassword);
    const SqlDatabaseLocation chemist = LogOnRole::ForUser(location, "chem", chemistPassword);
    {
        // SetUp left the shared trail as it was; it is cleared here so that the second pass of the
        // loop can count on the same three records as the first.
        SqlCursor cursor(true, shared.get());
        ASSERT_EQ(cursor.Execute("DELETE FROM AUDITTRAIL"), 0);
    }
    // An empty schema name opens the shared database, so the same steps run first on the project's
    // trail and then on the shared one, with `trail` moved along for the helpers.
    for (const QString& schema : {QStringLiteral("DEMO"), QString()}) {
        SCOPED_TRACE(schema.isEmpty() ? "the family's trail" : "a project's trail");
        trail = schema.isEmpty() ? shared.get() : project.get();
        writeDated(storedDate(purgeDay, -86400), "old");
        writeDated(storedDate(purgeDay, -1), "old");
        writeDated(storedDate(purgeDay, 10), "new");
        {
            // The inner block closes the program's connections before the trail is checked and, at
            // the end, the roles are dropped.
            std::unique_ptr<SqlConnection> program;
            std::unique_ptr<SqlConnection> programShared;
            ASSERT_EQ(SqlConnection::Open(runtime, schema, program), 0);
            ASSERT_EQ(SqlConnection::Open(runtime, QString(), programShared), 0);
            // The statements that follow are meant to fail, so the error handler is taken off
            // while they run and put back before the purge that must succeed.
            SqlSetErrorHandler(nullptr);
            // Neither the trail nor AUDITANCHOR may be deleted from directly, and calling the
            // purge function with an ID for which no purge record was written must fail too.
            for (const char* sql :
                 {"DELETE FROM AUDITTRAIL", "DELETE FROM AUDITANCHOR",
                  "SELECT AUDIT_PURGE(CAST(999999999 AS BIGINT), CAST('2005-07-03' AS TIMESTAMP))"}) {
                SqlCursor cursor(true, program.get());
                EXPECT_NE(cursor.Execute(sql), 0) << sql;
            }
            // Its own record written first, a purge up to a day that has not begun would take the whole
            // trail.
            {
                ASSERT_EQ(program->Begin(), 0);
                SqlCursor cursor(false, program.get());
                EXPECT_EQ(
                    cursor.Execute("SELECT * FROM AUDIT_WRITE(157, 'admin', '', '', '', '', '', '', '')"), 0);
                // MAX(ID) is the record written just above, so the call does name a record of its
                // own; what is left to refuse is the day, which lies two days ahead.
                EXPECT_NE(cursor.Execute("SELECT AUDIT_PURGE_PAST((SELECT MAX(ID) FROM AUDITTRAIL), "
                                         "CAST(now() + INTERVAL '2 days' AS TIMESTAMP))"),
                          0);
                // Takes back the record AUDIT_WRITE added; the count of three below relies on it.
                program->Rollback();
            }
            // Not even with an administrator's name and password.
            {
                std::unique_ptr<SqlConnection> chem;
                std::unique_ptr<SqlConnection> chemShared;
                ASSERT_EQ(SqlConnection::Open(chemist, schema, chem), 0);
                ASSERT_EQ(SqlConnection::Open(chemist, QString(), chemShared), 0);
                // The name and password are the administrator's and valid, so the refusal has to
                // come from the role that the connection itself logged on with.
                EXPECT_NE(AuditorBase::Purge(*chem, *chemShared, purgeDay, "admin", adminPassword, nullptr),
                          0);
            }
            SqlResetErrorHandler();
            // The two old records and the new one are all still there, and none of the refused
            // attempts left a record behind.
            EXPECT_EQ(texts().size(), 3u);
            qint64 removed = -1;
            ASSERT_EQ(AuditorBase::Purge(*program, *programShared, purgeDay, "admin",
                                         Password(testdb::kAdminPassword), &removed),
                      0);
            EXPECT_EQ(removed, 2);
        }
        EXPECT_EQ(texts(), (std::vector<QString>{"new", "2005-07-03"}));
        expectChainHolds();
    }
    // PostgreSQL roles belong to the server and not to one database, so they would outlive this
    // test's database.
    testdb::DropRoles(*shared);
}

TEST_P(AuditTrailUpkeepTest, PurgeIsRefusedWithoutAnAdministratorsPasswordOrADay)
{
    writeDated(storedDate(purgeDay, -10), "old");
    struct Case
    {
        const char* what;
        const char* user;
        const char* password;
        QDate day;
        int expected;
    };
    // The chemist's row and the one without a day carry correct passwords, so those refusals come
    // from the missing privilege and the null date, not from the log-on.
    const Case cases[] = {
        {"wrong password", "admin", "nope", purgeDay, LOGON_WRONG_PASSWORD},
        {"unknown user", "nobody", "nope", purgeDay, LOGON_UNKNOWN_USER},
        {"no privilege 0", "chem", testdb::kChemistPassword, purgeDay, USER_NO_PRIVILEGE},
        {"no day", "admin", testdb::kAdminPassword, QDate(), SQL_ERR_BIND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AuditorBase::Purge(*project, *shared, c.day, c.user, Password(c.password)), c.expected);
        EXPECT_EQ(texts().size(), 1u);
    }
}

TEST_P(AuditTrailUpkeepTest, BinaryBackupHoldsTheChosenRecordsAsStoredAndReadsBack)
{
    writeDated(storedDate(purgeDay, -10), "old");
    writeDated(storedDate(purgeDay, 10), "new");
    const QString path = folder.filePath("trail.maa");
    // Only "old" lies before the day, so one record is expected in the file. The backup copies and
    // does not remove: the second backup below still finds both records.
    ASSERT_EQ(AuditorBase::Backup(*project, path, purgeDay), 0);
    AuditorBase::BackupManifest manifest;
    std::vector<StoredAuditRecord> records;
    ASSERT_EQ(AuditorBase::ReadBackup(path, manifest, records), 0);
    EXPECT_EQ(manifest.before, purgeDay);
    EXPECT_EQ(manifest.schema, "DEMO");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].record.text1, "old");
    EXPECT_FALSE(records[0].hash.isEmpty());
    // The keyword `struct` is needed because POSIX also has a function named stat, which would
    // hide the type.
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: reading and
    // writing for the owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A null day means no limit here, whereas Purge refuses one.
    ASSERT_EQ(AuditorBase::Backup(*project, path, QDate()), 0) << "a backup of everything replaces it";
    ASSERT_EQ(AuditorBase::ReadBackup(path, manifest, records), 0);
    // `records` still held one entry from the first reading, so 2 and not 3 shows that ReadBackup
    // replaces what the vector held.
    EXPECT_EQ(records.size(), 2u);
    // Hidden files are listed as well, since a scratch file whose name starts with a dot would
    // otherwise go unnoticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no scratch file left";
}

TEST_P(AuditTrailUpkeepTest, TextBackupListsEveryChosenRecordReadOnly)
{
    // The offsets run from -1000 to -751 seconds, so all 250 records fall before the day, while
    // the one at +5 must stay out of the file.
    for (int i = 0; i < 250; ++i)
        writeDated(storedDate(purgeDay, -1000 + i), QString("record %1").arg(i));
    writeDated(storedDate(purgeDay, 5), "kept");
    const QString path = folder.filePath("trail.txt");
    ASSERT_EQ(AuditorBase::BackupText(*project, path, purgeDay), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 252) << "a heading, 250 records and the end of the last line";
    EXPECT_TRUE(lines[0].startsWith("ID\tDATED\tACTION"));
    EXPECT_TRUE(lines[250].contains("record 249"));
    EXPECT_EQ(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

// `chosen` is a link to `victim`. Opening it for writing would follow the link and overwrite
// "keep", so the callback has to write to the path it is handed and not to the chosen one.
TEST(OwnerOnlyFile, ReplacesALinkRatherThanWritingThroughItAndLeavesNothingOnFailure)
{
    QTemporaryDir folder;
    const QString victim = folder.filePath("victim");
    QFile original(victim);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("keep");
    original.close();
    const QString path = folder.filePath("chosen");
    ASSERT_TRUE(QFile::link(victim, path));
    ASSERT_EQ(OwnerOnlyFile::Write(path, false,
                                   [](const QString& file) {
                                       QFile out(file);
                                       // The callback answers 0 for success. `out` is closed as
                                       // the lambda returns, so the three bytes have left its
                                       // buffer before Write carries on.
                                       return out.open(QIODevice::WriteOnly) && out.write("new") == 3 ? 0 : 1;
                                   }),
              0);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), "keep");
    // The callback's own error number comes back unchanged.
    EXPECT_EQ(OwnerOnlyFile::Write(folder.filePath("failed"), false, [](const QString&) { return 7; }), 7);
    // Just `victim` and `chosen` may be there. Hidden and system entries are included so that a
    // scratch file or a dangling link would be counted too.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, AuditTrailUpkeepTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
