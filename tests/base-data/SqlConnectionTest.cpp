/*
 * Exercises database sessions on SQLite and PostgreSQL: values and blobs, errors, migrations,
 * cancelling, and writers competing for a lock. The parameterised fixture opens one DEMO session
 * on a fresh database, and tests that need a rival or an observer open more on the same location.
 * Where a writer has to wait, one side takes the lock first, a thread starts the second writer,
 * the test watches until that writer is seen waiting, and then the holder commits. Tests that
 * provoke errors silence the error handler first and reset it afterwards.
 */
#include "OtherProcessWriter.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTimeZone>
#include <base/data/AuditorBase.h>
#include <base/data/Migrations.h>
#include <base/data/PgConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SqliteConnection.h>
#include <functional>
#include <thread>

namespace {

class SqlConnectionTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, "DEMO", connection), 0);
    }

    // Returns the first column of a one-row query. It uses EXPECT because gtest's ASSERT macros
    // return without a value, which a function returning qint64 cannot do.
    qint64 count(SqlConnection& c, const QString& sql)
    {
        SqlCursor cursor(false, &c);
        EXPECT_EQ(cursor.Execute(sql), 0) << c.LastErrorText().toStdString();
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> connection;
};

// Until `waiting` waits for another writer's lock (or `gaveUp` says its work ended without): the SQLite
// session counts its waits, a PostgreSQL server shows its session waiting for a lock.
void awaitLockWait(SqlConnection& observer, SqlConnection& waiting, const std::atomic<bool>* gaveUp = nullptr)
{
    if (waiting.GetBackend() == testdb::Backend::SQLite) {
        // An earlier wait would end this loop at once, so callers pass a newly opened session.
        while (static_cast<SqliteConnection&>(waiting).LockWaits() == 0 && !(gaveUp && gaveUp->load()))
            std::this_thread::yield();
        return;
    }
    // The server process id picks out the waiting session's row in pg_stat_activity.
    const int pid = static_cast<PgConnection&>(waiting).BackendPid();
    while (!(gaveUp && gaveUp->load())) {
        // The question goes through the observer, since the waiting session is blocked in another
        // thread and cannot run a query of its own.
        SqlCursor cursor(false, &observer);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_EQ(cursor.Execute("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :pid AND "
                                 "wait_event_type = 'Lock'",
                                 {{"pid", pid}}),
                  0);
        ASSERT_EQ(cursor.Fetch(), 0);
        if (cursor.Int(0) != 0)
            return;
        std::this_thread::yield();
    }
}

// The writer's name goes into TEXT1, which is how the tests later tell whose record was kept.
AuditRecord auditFrom(const char* writer)
{
    AuditRecord record;
    record.action = AuditorBase::FileWritten;
    record.text1 = writer;
    return record;
}

// A global, because the handler is a plain function with no argument through which a test could
// pass its own counter.
int g_errors = 0;
void countError(int, const QString&)
{
    ++g_errors;
}

TEST_P(SqlConnectionTest, ValuesRoundTripThroughBindsAndTransactions)
{
    SqlConnection& c = *connection;
    ASSERT_EQ(c.ExecScript("CREATE TABLE T (ID BIGINT PRIMARY KEY, D DOUBLE PRECISION, S VARCHAR(40), "
                           "B " +
                           QString(c.GetBackend() == testdb::Backend::SQLite ? "BLOB" : "BYTEA") +
                           ", W TIMESTAMP)"),
              0);
    // The length is given because the first byte is zero and would otherwise end the string. The
    // quote and the colon would also upset a statement that had the value pasted into its text.
    const QByteArray blob("\x00\x01\xff:x'", 6);
    const QDateTime when(QDate(2026, 12, 14), QTime(6, 30, 5), QTimeZone::utc());
    SqlCursor insert(false, &c);
    ASSERT_EQ(insert.Execute("INSERT INTO T (ID, D, S, B, W) VALUES (:id, :d, :s, :b, :w)",
                             {{"id", qint64(4294967295LL)},
                              {"d", 2.5},
                              {"s", "O'Brien; DROP TABLE T --"},
                              {"b", blob},
                              {"w", when}}),
              0);
    // The cursor was made with false, so its insert stays pending until Commit.
    EXPECT_TRUE(c.InTransaction());
    ASSERT_EQ(c.Commit(), 0);

    SqlCursor select(false, &c);
    ASSERT_EQ(
        select.Execute("SELECT ID, D, S, B, W FROM T WHERE S = :s", {{"s", "O'Brien; DROP TABLE T --"}}), 0);
    ASSERT_EQ(select.Fetch(), 0);
    EXPECT_EQ(select.Int(0), 4294967295LL);
    EXPECT_DOUBLE_EQ(select.Double(1), 2.5);
    EXPECT_EQ(select.Blob(3), blob);
    // QDateTime compares instants, so a time read back with a different UTC offset would not
    // match.
    EXPECT_EQ(select.DateTime(4), when);
    EXPECT_EQ(select.Fetch(), SQL_NO_DATA);

    // A rolled-back write leaves nothing; a failing statement rolls back the whole transaction.
    ASSERT_EQ(insert.Execute("INSERT INTO T (ID) VALUES (:id)", {{"id", 1}}), 0);
    ASSERT_EQ(c.Rollback(), 0);
    // This row succeeds but is left uncommitted, so that the failing insert below has something to
    // take down with it.
    ASSERT_EQ(insert.Execute("INSERT INTO T (ID) VALUES (:id)", {{"id", 2}}), 0);
    SqlSetErrorHandler(nullptr);
    // The key repeats the row committed above, which breaks the primary key.
    EXPECT_EQ(insert.Execute("INSERT INTO T (ID) VALUES (:id)", {{"id", qint64(4294967295LL)}}),
              SQL_ERR_CONSTRAINT);
    SqlResetErrorHandler();
    EXPECT_FALSE(c.InTransaction());
    // Row 1 went with the explicit rollback and row 2 with the failed statement, leaving the first
    // committed row.
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM T"), 1);

    // Missing and unknown binds are refused before anything runs.
    SqlCursor bad(false, &c);
    ASSERT_EQ(bad.Prepare("SELECT ID FROM T WHERE ID = :id"), 0);
    SqlSetErrorHandler(nullptr);
    EXPECT_EQ(bad.Bind("nope", 1), SQL_ERR_BIND);
    // The refused bind left :id without a value, so running the statement is refused as well.
    EXPECT_EQ(bad.Execute(), SQL_ERR_BIND);
    SqlResetErrorHandler();
}

TEST_P(SqlConnectionTest, BlobsAreReadInPartsStraightIntoTheCallersMemory)
{
    SqlConnection& c = *connection;
    ASSERT_EQ(c.ExecScript("CREATE TABLE T (K BIGINT, N INTEGER, D DOUBLE PRECISION, S VARCHAR(40), B " +
                           QString(c.GetBackend() == testdb::Backend::SQLite ? "BLOB" : "BYTEA") +
                           ", PRIMARY KEY (K, N))"),
              0);
    // Larger than a database page, so SQLite keeps most of it on overflow pages.
    QByteArray blob(70'000, Qt::Uninitialized);
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256
    // is 1793 mod 256 = 1. A read from a wrong offset therefore shows up in the comparison.
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7 + i / 251);
    SqlCursor insert(true, &c);
    ASSERT_EQ(
        insert.Execute("INSERT INTO T (K, N, D, S, B) VALUES (1, 2, -0.25, 'na\u00efve', :b)", {{"b", blob}}),
        0);
    // This row names no B, so its blob is null; the null case below reads it.
    ASSERT_EQ(insert.Execute("INSERT INTO T (K, N) VALUES (1, 3)"), 0);

    // Whole, and from an offset across page boundaries.
    SqlCursor select(false, &c);
    // K and N together are the primary key, so at most one row can match.
    ASSERT_EQ(select.SelectBlob("T", "B", {{"K", 1}, {"N", 2}}), 0);
    ASSERT_EQ(select.Fetch(), 0);
    ASSERT_EQ(select.BlobSize(0), blob.size());
    // ReadBlob fills memory the caller already owns, so the buffer is sized from BlobSize
    // beforehand.
    QByteArray whole(blob.size(), '\0');
    ASSERT_EQ(select.ReadBlob(0, 0, whole.data(), whole.size()), 0);
    EXPECT_EQ(whole, blob);
    QByteArray part(9'000, '\0');
    // The range runs from 4,093 to 13,093, starting 3 bytes short of 4,096 and crossing 8,192 and
    // 12,288 as well.
    ASSERT_EQ(select.ReadBlob(0, 4'093, part.data(), part.size()), 0);
    EXPECT_EQ(part, blob.mid(4'093, 9'000));
    SqlSetErrorHandler(nullptr);
    // Offset 69,999 plus 2 bytes ends one past the blob's 70,000. The buffer has ample room, so it
    // is the blob's end that refuses the read.
    EXPECT_NE(select.ReadBlob(0, blob.size() - 1, part.data(), 2), 0);
    EXPECT_NE(select.ReadBlob(0, -1, part.data(), 1), 0);
    SqlResetErrorHandler();
    // Reading parts did not move the cursor; this Fetch is what steps past the single row.
    EXPECT_EQ(select.Fetch(), SQL_NO_DATA);

    // A null blob has no size; a missing row is no row.
    ASSERT_EQ(select.SelectBlob("T", "B", {{"K", 1}, {"N", 3}}), 0);
    ASSERT_EQ(select.Fetch(), 0);
    // The row exists, so Fetch succeeds, and -1 keeps a null from passing for a blob of size zero.
    EXPECT_EQ(select.BlobSize(0), -1);
    // A key without a row is not an error of SelectBlob; it shows at the Fetch.
    ASSERT_EQ(select.SelectBlob("T", "B", {{"K", 9}, {"N", 2}}), 0);
    EXPECT_EQ(select.Fetch(), SQL_NO_DATA);
    SqlSetErrorHandler(nullptr);
    // A table name cannot be sent as a bind, so SelectBlob has to check it as an identifier before
    // using it in a statement.
    EXPECT_EQ(select.SelectBlob("T; DROP TABLE T", "B", {{"K", 1}}), SQL_ERR_IDENTIFIER);
    SqlResetErrorHandler();

    // Binary results read back as text results do, and an ordinary query's blob reads in place too.
    for (const bool binary : {false, true}) {
        // A new cursor for each round, because the result format is chosen before Execute and must
        // not carry over.
        SqlCursor row(false, &c);
        if (binary)
            row.PreferBinaryResults();
        ASSERT_EQ(row.Execute("SELECT K, N, D, S, B FROM T WHERE N = 2"), 0);
        ASSERT_EQ(row.Fetch(), 0);
        EXPECT_EQ(row.Int(0), 1);
        EXPECT_EQ(row.Int(1), 2);
        // -0.25 has an exact binary form, so plain equality holds in both result formats.
        EXPECT_EQ(row.Double(2), -0.25);
        EXPECT_EQ(row.Text(3), QString::fromUtf8("na\u00efve"));
        EXPECT_EQ(row.Blob(4), blob);
        ASSERT_EQ(row.BlobSize(4), blob.size());
        ASSERT_EQ(row.ReadBlob(4, 4'093, part.data(), part.size()), 0);
        EXPECT_EQ(part, blob.mid(4'093, 9'000));
    }
}

TEST_P(SqlConnectionTest, DatesComeFromTheServerAndToDateWorksOnBothBackEnds)
{
    QDateTime now;
    SqlCursor cursor(false, connection.get());
    // The time comes through a query on the session, so it is the database's clock that is asked.
    ASSERT_EQ(cursor.SqlDate(now), 0);
    EXPECT_TRUE(now.isValid());
    SqlCursor insert(true, connection.get());
    ASSERT_EQ(insert.Execute("INSERT INTO AUDITTRAIL (ID, DATED, ACTION) VALUES (1, :w, 0)",
                             {{"w", QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc())}}),
              0);
    // The record is dated 1 June, so it counts as before 1 July and not as before 1 May. TO_DATE
    // is built into PostgreSQL but not into SQLite, where the session has to make it work.
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM AUDITTRAIL WHERE AUDITTRAIL.DATED < "
                                 "TO_DATE('07/01/2026','MM/DD/YYYY')"),
              1);
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM AUDITTRAIL WHERE AUDITTRAIL.DATED < "
                                 "TO_DATE('05/01/2026','MM/DD/YYYY')"),
              0);
}

TEST_P(SqlConnectionTest, ErrorsReachTheHandlerUnlessSilenced)
{
    // Both backend runs may share one process, so the counter starts again from zero here.
    g_errors = 0;
    SqlSetErrorHandler(&countError);
    SqlCursor cursor(false, connection.get());
    EXPECT_EQ(cursor.Execute("SELECT NOPE FROM NOWHERE"), SQL_ERR_STATEMENT);
    EXPECT_EQ(g_errors, 1);
    SqlSetErrorHandler(nullptr);
    // Silencing stops the report but not the result: the caller gets the same code and the counter
    // stays at 1.
    EXPECT_EQ(cursor.Execute("SELECT NOPE FROM NOWHERE"), SQL_ERR_STATEMENT);
    EXPECT_EQ(g_errors, 1);
    SqlResetErrorHandler();
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back, so an
    // ordinary query succeeding here shows that this was done.
    EXPECT_EQ(count(*connection, "SELECT 1"), 1);
}

TEST_P(SqlConnectionTest, TheStatementTraceSeesEachRunWithItsValuesUntilItEnds)
{
    SqlConnection& c = *connection;
    ASSERT_EQ(c.ExecScript("CREATE TABLE TRACED (ID BIGINT, S VARCHAR(20))"), 0);
    std::vector<std::pair<QString, std::vector<QVariant>>> seen;
    // The trace writes into a local vector while the connection belongs to the fixture, so it must
    // be ended before the test returns.
    c.SetStatementTrace([&](const QString& sql, const std::vector<QVariant>& values) {
        seen.push_back({sql, values});
    });
    // S stands before ID here while the loop binds id first, so the trace can be seen to list
    // values in statement order rather than in bind order.
    const QString insert = QStringLiteral("INSERT INTO TRACED (S, ID) VALUES (:s, :id)");
    SqlCursor cursor(true, &c);
    ASSERT_EQ(cursor.Prepare(insert), 0);
    for (int id : {1, 2}) {
        ASSERT_EQ(cursor.Bind("id", id), 0);
        ASSERT_EQ(cursor.Bind("s", QStringLiteral("row %1").arg(id)), 0);
        ASSERT_EQ(cursor.Execute(), 0);
    }
    // A statement prepared under the trace stops telling it once the trace ends.
    c.SetStatementTrace({});
    // Only id is bound anew; s keeps its value from the previous run, since a missing bind would
    // be refused.
    ASSERT_EQ(cursor.Bind("id", 3), 0);
    ASSERT_EQ(cursor.Execute(), 0);
    // All three runs reached the table, though the trace heard of two.
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM TRACED"), 3);

    // An ASSERT, because the loop below indexes two entries and would run past the end of a
    // shorter vector.
    ASSERT_EQ(seen.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(seen[run].first, insert);
        EXPECT_EQ(seen[run].second,
                  (std::vector<QVariant>{QStringLiteral("row %1").arg(run + 1), QVariant(run + 1)}));
    }
}

TEST_P(SqlConnectionTest, BadSchemaNamesAndMissingSchemasAreRefused)
{
    std::unique_ptr<SqlConnection> other;
    SqlSetErrorHandler(nullptr);
    // A malformed name and a well-formed name without a schema give different codes, so a caller
    // can tell a bad name from a missing project.
    EXPECT_EQ(SqlConnection::Open(location, "x; DROP SCHEMA corlinth", other), SQL_ERR_IDENTIFIER);
    EXPECT_EQ(SqlConnection::Open(location, "NOSUCHPROJECT", other), SQL_ERR_NO_SCHEMA);
    EXPECT_EQ(connection->CreateSchema("DEMO"), SQL_ERR_EXISTS);
    SqlResetErrorHandler();
    // A refused Open leaves the caller's pointer empty.
    EXPECT_EQ(other, nullptr);
}

TEST_P(SqlConnectionTest, MigrationsAreRecordedAndNotAppliedTwice)
{
    QStringList applied;
    // The fresh DEMO schema is already migrated, so a further Apply finds nothing to do.
    ASSERT_EQ(Migrations::Apply(*connection, Migrations::SchemaKind::Project, &applied), 0);
    EXPECT_TRUE(applied.isEmpty());
    // There is one record for each migration the program knows; a second application would have
    // added more or failed.
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM SCHEMA_MIGRATIONS"),
              Migrations::Available(Migrations::SchemaKind::Project).size());
    // The shared schema's tables are reachable unqualified and qualified from a project session.
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM PROJECTINFO"), 2);
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM CORLINTH.PROJECTINFO WHERE NAME = 'DEMO'"), 1);
}

TEST_P(SqlConnectionTest, AnEditedMigrationOrANewerSchemaIsRefusedNamingBothVersions)
{
    using Migrations::SchemaKind;
    const QStringList known = Migrations::Available(SchemaKind::Project);
    SqlCursor edit(true, connection.get());
    ASSERT_EQ(edit.Execute("UPDATE SCHEMA_MIGRATIONS SET CHECKSUM = 'edited' WHERE NAME = :name",
                           {{"name", known.first()}}),
              0);
    SqlSetErrorHandler(nullptr);
    // Apply compares the recorded checksum even for a migration it would not run again.
    EXPECT_EQ(Migrations::Apply(*connection, SchemaKind::Project), SQL_ERR_MIGRATION_CHANGED);
    EXPECT_TRUE(SqlLastErrorText().contains(known.first())) << SqlLastErrorText().toStdString();

    // A schema migrated before checksums were kept adopts the program's.
    ASSERT_EQ(edit.Execute("UPDATE SCHEMA_MIGRATIONS SET CHECKSUM = NULL"), 0);
    // Setting the checksums to NULL also wiped the 'edited' one, so this Apply fills them all in
    // and the schema is in order for the next step.
    EXPECT_EQ(Migrations::Apply(*connection, SchemaKind::Project), 0);
    EXPECT_EQ(count(*connection, "SELECT COUNT(*) FROM SCHEMA_MIGRATIONS WHERE CHECKSUM IS NULL"), 0);
    EXPECT_EQ(Migrations::Check(*connection, SchemaKind::Project), 0);

    // The row carries no checksum and a name the program does not know, so it is the name that
    // gets the schema refused.
    ASSERT_EQ(edit.Execute("INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES ('9999-base-data-future')"), 0);
    EXPECT_EQ(Migrations::Check(*connection, SchemaKind::Project), SQL_ERR_SCHEMA_NEWER);
    // Copied now, because the Apply below fails too and may replace the last error's text.
    const QString text = SqlLastErrorText();
    EXPECT_TRUE(text.contains("9999-base-data-future") && text.contains(known.last())) << text.toStdString();
    // Apply refuses as well, rather than passing over a migration it does not know.
    EXPECT_EQ(Migrations::Apply(*connection, SchemaKind::Project), SQL_ERR_SCHEMA_NEWER);
    SqlResetErrorHandler();
}

// Migrations that moved into their library's number range are not applied again to a schema that
// recorded them under the former name.
TEST_P(SqlConnectionTest, AMigrationRecordedUnderItsFormerNameIsKept)
{
    using Migrations::SchemaKind;
    SqlCursor edit(true, connection.get());
    // Puts two records back under their former names, as a schema migrated before the move would
    // hold them.
    ASSERT_EQ(edit.Execute("UPDATE SCHEMA_MIGRATIONS SET NAME = '0240-base-data-audit-purge.sql' "
                           "WHERE NAME = '0005-base-data-audit-purge.sql'"),
              0);
    ASSERT_EQ(edit.Execute("UPDATE SCHEMA_MIGRATIONS SET NAME = '0300-model-data-vial-molar-masses.sql' "
                           "WHERE NAME = '0194-model-data-vial-molar-masses.sql'"),
              0);
    // Check already accepts the former names; otherwise such a schema would look newer than the
    // program.
    EXPECT_EQ(Migrations::Check(*connection, SchemaKind::Project), 0) << SqlLastErrorText().toStdString();
    QStringList applied;
    EXPECT_EQ(Migrations::Apply(*connection, SchemaKind::Project, &applied), 0)
        << SqlLastErrorText().toStdString();
    EXPECT_EQ(applied, QStringList());
    // Besides running nothing again, the records now carry the current names, so later comparisons
    // need no special case for this schema.
    EXPECT_EQ(count(*connection,
                    "SELECT COUNT(*) FROM SCHEMA_MIGRATIONS WHERE NAME IN "
                    "('0005-base-data-audit-purge.sql', '0194-model-data-vial-molar-masses.sql')"),
              2);
}

TEST_P(SqlConnectionTest, CancelFromAnotherThreadStopsTheQueryAndKeepsTheConnection)
{
    std::unique_ptr<SqlConnection> worker;
    ASSERT_EQ(connection->OpenAnother(worker), 0);
    // Both queries run far longer than the test needs: one counts up to two billion, the other
    // sleeps for two minutes. The cancel is therefore sure to find them at work.
    const QString slow =
        GetParam() == testdb::Backend::SQLite
            ? QStringLiteral(
                  "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < 2000000000) "
                  "SELECT COUNT(*) FROM C")
            : QStringLiteral("SELECT pg_sleep(120)");
    // The session itself stays: what it made before the cancel is there after it.
    SqlCursor make(false, worker.get());
    // A temporary table lives as long as its session, so it would be gone if the cancel had cost
    // the connection and a new one had been opened.
    ASSERT_EQ(make.Execute("CREATE TEMPORARY TABLE KEPT_BY_SESSION (X INTEGER)"), 0);
    // Committed now, or the rollback that follows a cancelled statement would remove the table
    // too.
    ASSERT_EQ(worker->Commit(), 0);
    int result = -1;
    std::thread thread([&] {
        SqlSetErrorHandler(nullptr);
        SqlCursor cursor(false, worker.get());
        result = cursor.Execute(slow);
        // The cancel may surface in Execute or only while the first row is being worked out, so
        // the result of either is taken.
        if (result == 0)
            result = cursor.Fetch();
    });
    // Waits for the statement to be running; a cancel sent sooner would test the early case
    // further down instead.
    while (!worker->IsExecuting())
        std::this_thread::yield();
    worker->Cancel();
    // The thread writes result without a lock, so it is read only after the join.
    thread.join();
    EXPECT_EQ(result, SQL_ERR_CANCELLED);
    EXPECT_EQ(count(*worker, "SELECT COUNT(*) FROM AUDITTRAIL"), 0);
    // The table is empty, so what matters is that the query runs at all: without the table it
    // would fail.
    EXPECT_EQ(count(*worker, "SELECT COUNT(*) FROM KEPT_BY_SESSION"), 0);
    // A cancel that arrives before the statement starts stops that statement, and only that one.
    worker->Cancel();
    SqlCursor cursor(false, worker.get());
    SqlSetErrorHandler(nullptr);
    EXPECT_EQ(cursor.Execute("SELECT 1"), SQL_ERR_CANCELLED);
    SqlResetErrorHandler();
    // The early cancel was used up by the statement before, so this one runs.
    EXPECT_EQ(count(*worker, "SELECT 2"), 2);
}

TEST_P(SqlConnectionTest, ASecondWriterOfTheSameSchemaWaitsItsTurn)
{
    std::unique_ptr<SqlConnection> second;
    // A third session is needed to watch: the first holds the lock and the second is blocked on
    // it.
    std::unique_ptr<SqlConnection> observer;
    ASSERT_EQ(connection->OpenAnother(second), 0);
    ASSERT_EQ(connection->OpenAnother(observer), 0);
    // The explicit transaction keeps the first record uncommitted, and so the second writer
    // waiting, until the Commit below.
    ASSERT_EQ(connection->Begin(), 0);
    ASSERT_EQ(AuditorBase::Write(*connection, auditFrom("first")), 0);
    int result = -1;
    // Runs in its own thread because the write blocks until this thread commits.
    std::thread writer([&] { result = AuditorBase::Write(*second, auditFrom("second")); });
    awaitLockWait(*observer, *second);
    // Committing before the wait was seen would let the second writer through without ever testing
    // its turn.
    ASSERT_EQ(connection->Commit(), 0);
    writer.join();
    EXPECT_EQ(result, 0) << second->LastErrorText().toStdString();
    EXPECT_EQ(count(*observer, "SELECT COUNT(*) FROM AUDITTRAIL WHERE TEXT1 IN ('first', 'second')"), 2);
}

TEST_P(SqlConnectionTest, AWriterHeldPastTheTimeOutIsBusyAndLeavesNothing)
{
    SqlDatabaseLocation impatient = location;
    // A copy, so the short time-out applies to the second session and the fixture's own keeps its
    // setting.
    impatient.busyTimeoutMs = 50;
    std::unique_ptr<SqlConnection> second;
    ASSERT_EQ(SqlConnection::Open(impatient, "DEMO", second), 0);
    ASSERT_EQ(connection->Begin(), 0);
    ASSERT_EQ(AuditorBase::Write(*connection, auditFrom("first")), 0);
    SqlSetErrorHandler(nullptr);
    // Called on this thread on purpose: the holder cannot commit meanwhile, so after 50 ms the
    // time-out is the way out.
    EXPECT_EQ(AuditorBase::Write(*second, auditFrom("second")), SQL_ERR_BUSY);
    SqlResetErrorHandler();
    // The busy write rolled back its transaction, so the session holds nothing that could block
    // the first one's commit.
    EXPECT_FALSE(second->InTransaction());
    ASSERT_EQ(connection->Commit(), 0);
    EXPECT_EQ(count(*second, "SELECT COUNT(*) FROM AUDITTRAIL WHERE TEXT1 = 'second'"), 0);
    EXPECT_EQ(count(*second, "SELECT COUNT(*) FROM AUDITTRAIL WHERE TEXT1 = 'first'"), 1);
    // The lock is free again: the same session writes.
    EXPECT_EQ(AuditorBase::Write(*second, auditFrom("second")), 0);
}

// Reading before writing, while another process holds the id sequence: SQLite cannot turn a read into a
// write once another writer holds the lock, so it must not wait holding one. Each pattern waits its turn,
// and an open list still yields every row.
TEST_P(SqlConnectionTest, AWriterThatHasReadWaitsForAnotherProcessesWrite)
{
    // The work returns a status and counts its ids through the reference, so a case that stops
    // early shows in both.
    struct Case
    {
        const char* name;
        std::function<int(SqlConnection&, int& written)> work;
        int writes;
    };
    const Case cases[] = {
        {"a read first in the write's own transaction",
         [](SqlConnection& session, int& written) {
             int rc = session.Begin();
             SqlCursor read(false, &session);
             // The read comes first so that the transaction already has a view of NEXTID when
             // NextId wants to write to it.
             if (rc == 0)
                 rc = read.Execute("SELECT VALUE FROM NEXTID WHERE NAME = 'ID'");
             if (rc == 0)
                 rc = read.Fetch();
             quint32 id = 0;
             if (rc == 0 && (rc = session.NextId(id)) == 0)
                 ++written;
             // Hands the outcome to Finish to end the transaction; after a 0 the observer below
             // sees the new id as committed.
             return session.Finish(rc);
         },
         1},
        {"a list still open while each of its rows is written",
         [](SqlConnection& session, int& written) {
             SqlCursor list(false, &session);
             int rc = list.Execute("SELECT NAME FROM SCHEMA_MIGRATIONS WHERE NAME < '0004' ORDER BY NAME");
             while (rc == 0 && (rc = list.Fetch()) == 0) {
                 quint32 id = 0;
                 // A failed NextId leaves its code in rc, which ends the loop and is returned.
                 if ((rc = session.NextId(id)) == 0)
                     ++written;
             }
             // Running out of rows is how the list normally ends, so that code becomes success
             // while others pass through.
             return rc == SQL_NO_DATA ? 0 : rc;
         },
         3}, // the project schema's first three migrations
    };
    std::unique_ptr<SqlConnection> observer;
    ASSERT_EQ(connection->OpenAnother(observer), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the other process takes its lock, so its own step is not yet included.
        const qint64 before = count(*observer, "SELECT VALUE FROM NEXTID WHERE NAME = 'ID'");
        testdb::OtherProcessWriter other;
        ASSERT_TRUE(other.Hold(location, "DEMO")) << other.Why().toStdString();
        std::unique_ptr<SqlConnection> session;
        ASSERT_EQ(connection->OpenAnother(session), 0);
        // Atomic because this thread polls it while the worker runs; result and written are plain
        // and are read after the join.
        std::atomic<bool> ended{false};
        int result = -1;
        int written = 0;
        std::thread worker([&] {
            result = c.work(*session, written);
            // Lets awaitLockWait stop if the work ended without waiting; it would otherwise spin
            // forever.
            ended = true;
        });
        awaitLockWait(*observer, *session, &ended);
        // Releases the lock once the session is waiting, so the work can go on.
        EXPECT_TRUE(other.Commit());
        worker.join();
        EXPECT_EQ(result, 0) << session->LastErrorText().toStdString();
        EXPECT_EQ(written, c.writes);
        // The 1 is the id drawn by the other process. From 10, the list case ends at 10 + 1 + 3 =
        // 14; a lost update would give less.
        EXPECT_EQ(count(*observer, "SELECT VALUE FROM NEXTID WHERE NAME = 'ID'"), before + 1 + written);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SqlConnectionTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST(SqliteConnection, ProjectsAttachOnDemandAndTheLeastRecentlyUsedIsDetached)
{
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::SQLite);
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    // Twelve projects are more than the nine that may stay attached, so some have to be detached
    // along the way.
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        ASSERT_EQ(shared->CreateSchema(name), 0);
        std::unique_ptr<SqlConnection> project;
        ASSERT_EQ(shared->OpenAnother(project, name), 0);
        // Gives the new project its tables, among them the AUDITTRAIL queried below.
        ASSERT_EQ(Migrations::Apply(*project, Migrations::SchemaKind::Project), 0);
    }
    auto& lite = static_cast<SqliteConnection&>(*shared);
    // The second round returns to projects detached during the first, which shows that they are
    // attached again when named.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i) {
            SqlCursor cursor(false, shared.get());
            ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM P%1.AUDITTRAIL").arg(i)), 0) << i;
            ASSERT_EQ(cursor.Fetch(), 0);
            // The list has the most recently used schema first, so the one just queried must lead
            // it.
            EXPECT_EQ(lite.AttachedSchemas().value(0), QStringLiteral("P%1").arg(i));
        }
        EXPECT_LE(lite.AttachedSchemas().size(), 9);
    }
    // A name that is no schema is an ordinary error, not an attach.
    SqlSetErrorHandler(nullptr);
    SqlCursor cursor(false, shared.get());
    EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM NOPE.AUDITTRAIL"), SQL_ERR_STATEMENT);
    SqlResetErrorHandler();
}

TEST(SqliteConnection, AWriterWaitsForAnotherProcessWritingTheSameProject)
{
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::SQLite);
    // Debian's sqlite3 shell holds the project's write lock until told to commit.
    QProcess other;
    other.start(QStringLiteral("sqlite3"), {location.folder + QStringLiteral("/DEMO.db")});
    ASSERT_TRUE(other.waitForStarted()) << "sqlite3 is needed (scripts/packages.txt)";
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The word 'held'
    // is printed after the insert, so seeing it proves that the lock is taken.
    other.write("BEGIN IMMEDIATE;\nINSERT INTO AUDITTRAIL (ID, DATED, ACTION, TEXT1) "
                "VALUES (1, '2026-12-14 06:00:00', 156, 'other process');\nSELECT 'held';\n");
    QByteArray said;
    // The output may arrive in pieces, so it is gathered until the word is complete, or until 30
    // seconds pass with nothing new.
    while (!said.contains("held") && other.waitForReadyRead(30000))
        said += other.readAllStandardOutput();
    ASSERT_TRUE(said.contains("held")) << other.readAllStandardError().toStdString();

    std::unique_ptr<SqlConnection> session;
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", session), 0);
    int result = -1;
    std::thread writer([&] { result = AuditorBase::Write(*session, auditFrom("this process")); });
    // The commit must not be sent before the writer has met the lock, or there would be no wait to
    // test.
    while (static_cast<SqliteConnection&>(*session).LockWaits() == 0)
        std::this_thread::yield();
    other.write("COMMIT;\n.quit\n");
    // QProcess buffers what is written and no event loop runs here, so the commit is pushed out
    // before the join that depends on it.
    other.waitForBytesWritten(30000);
    writer.join();
    EXPECT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(result, 0) << session->LastErrorText().toStdString();
    SqlCursor cursor(false, session.get());
    ASSERT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    // One record from the shell and one from this process.
    EXPECT_EQ(cursor.Int(0), 2);
}

TEST(SqliteConnection, ASessionWritesNoSchemaButItsOwn)
{
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::SQLite);
    std::unique_ptr<SqlConnection> project;
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", project), 0);
    SqlSetErrorHandler(nullptr);
    SqlCursor write(false, project.get());
    EXPECT_EQ(write.Execute("UPDATE CORLINTH.USERS SET DISABLED = 1"), SQL_ERR_STATEMENT);
    // MESSAGES is named without a schema, so the refusal does not hang on the CORLINTH prefix.
    EXPECT_EQ(write.Execute("INSERT INTO MESSAGES (ID, DATED, SEVERITY, CATEGORY, STRINGID) "
                            "VALUES (1, CURRENT_TIMESTAMP, 1, 1, 1)"),
              SQL_ERR_STATEMENT);
    SqlResetErrorHandler();
    EXPECT_FALSE(project->InTransaction());
    // Reading the shared schema stays open to every session.
    SqlCursor read(false, project.get());
    ASSERT_EQ(read.Execute("SELECT COUNT(*) FROM CORLINTH.USERS WHERE DISABLED = 0"), 0);
    ASSERT_EQ(read.Fetch(), 0);
    // Both users are still enabled, so the refused UPDATE changed none of them.
    EXPECT_EQ(read.Int(0), 2);
}

// Opens no session itself, as these tests need two of their own, under names that tell them apart.
class PostgresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(testdb::Backend::PostgreSQL);
        location = testdb::Fresh(testdb::Backend::PostgreSQL);
    }
    SqlDatabaseLocation location;
};

TEST_F(PostgresTest, TwoSessionsSeeEachOthersCommittedAuditRecords)
{
    std::unique_ptr<SqlConnection> a;
    std::unique_ptr<SqlConnection> b;
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", a), 0);
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", b), 0);
    AuditRecord record;
    record.action = 20;
    record.user = "chem";
    record.text1 = "from a";
    ASSERT_EQ(a->Begin(), 0);
    ASSERT_EQ(AuditorBase::Write(*a, record), 0);
    // Asks afresh on each call with a new cursor, so that the answer reflects what is committed at
    // that moment.
    auto seen = [](SqlConnection& c, const char* text) {
        SqlCursor cursor(false, &c);
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE TEXT1 = :t", {{"t", text}}), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    };
    EXPECT_EQ(seen(*b, "from a"), 0); // not yet committed
    ASSERT_EQ(a->Commit(), 0);
    // The same session asks again and now finds the record: under PostgreSQL's usual read
    // committed level each statement sees what was committed before it began.
    EXPECT_EQ(seen(*b, "from a"), 1);
    record.text1 = "from b";
    // No Begin goes before this write, so it commits by itself and the other session sees it at
    // once.
    ASSERT_EQ(AuditorBase::Write(*b, record), 0);
    EXPECT_EQ(seen(*a, "from b"), 1);
}

TEST_F(PostgresTest, ADroppedSessionReportsTheLossChangesNothingAndReconnects)
{
    std::unique_ptr<SqlConnection> c;
    std::unique_ptr<SqlConnection> killer;
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", c), 0);
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", killer), 0);
    // Made with false, so the row is still uncommitted when the session is lost.
    SqlCursor insert(false, c.get());
    ASSERT_EQ(
        insert.Execute("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE) VALUES (1, CURRENT_TIMESTAMP, 'x', 1)"),
        0);
    SqlCursor kill(true, killer.get());
    // Ends the server process behind the first session from a second one, much as a crash or a
    // dropped network link would.
    ASSERT_EQ(kill.Execute("SELECT pg_terminate_backend(:pid)",
                           {{"pid", static_cast<PgConnection&>(*c).BackendPid()}}),
              0);
    SqlSetErrorHandler(nullptr);
    // The client learns of the loss here. The commit must report it, or the caller would believe
    // that the row was saved.
    EXPECT_EQ(c->Commit(), SQL_ERR_CONNECTION_LOST);
    SqlResetErrorHandler();
    EXPECT_FALSE(c->InTransaction());
    SqlCursor check(false, c.get());
    // The test does not reopen anything; the next statement brings the session back.
    ASSERT_EQ(check.Execute("SELECT COUNT(*) FROM SIGNOFF"), 0);
    ASSERT_EQ(check.Fetch(), 0);
    // The uncommitted row died with the old session and was not sent again.
    EXPECT_EQ(check.Int(0), 0);
}

// Needs no running server, so it does not ask for the backend as the other PostgreSQL tests do.
TEST(PostgresConnection, AnUnreachableServerIsAClearError)
{
    SqlDatabaseLocation location;
    location.backend = testdb::Backend::PostgreSQL;
    location.host = "127.0.0.1";
    // Nothing normally listens on port 1 of the local machine, and the two-second limit below
    // bounds the wait if no refusal comes.
    location.port = 1;
    location.database = "kestrawn";
    location.connectTimeoutSeconds = 2;
    std::unique_ptr<SqlConnection> c;
    SqlSetErrorHandler(nullptr);
    EXPECT_EQ(SqlConnection::Open(location, QString(), c), SQL_ERR_CONNECT);
    SqlResetErrorHandler();
}

} // namespace
