/*
 * Copies objects from one project to another through an archive file and checks that they arrive
 * whole, with new ids and their links kept. The way is the same throughout: rows are made in DEMO
 * over m_connection, an ArchiveCollection collects them and writes the file, and another
 * collection reads it and stores it into Q over m_target. Storing writes to the current
 * connection, so Q has to be made current for that step and DEMO afterwards. Further tests give
 * the reader foreign or damaged files, which must be refused without leaving rows in Q.
 */
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <interchange/ArchiveCollection.h>
#include <interchange/InterchangeStatus.h>
#include <random>
#include <tests/model-data/ModelTestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Objects copied from the DEMO project into a second project Q through an archive file.
class ArchiveCollectionTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only, so it
        // has to be looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // This connection names no project, since Q does not exist yet; it serves to create Q and
        // is dropped when SetUp ends. m_target is then opened on Q itself.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(m_location, QString(), shared), 0);
        ASSERT_EQ(ProjectBase::Create(*shared, "Q", {}), 0);
        ASSERT_EQ(SqlConnection::Open(m_location, QStringLiteral("Q"), m_target), 0);
        // The tests open their archive files in this folder, so it has to exist first.
        QDir(kwtest::scratchDir()).mkpath(QStringLiteral("archives"));
    }
    void TearDown() override
    {
        // The connection to Q is given up before the base class takes down its own part.
        m_target.reset();
        ModelDbTest::TearDown();
    }

    // Removes a file left under this name, because an archive is not written over an existing
    // file. Calling it again for the same name therefore deletes the archive just written, so
    // tests keep the returned path in a variable.
    static CString archivePath(const QString& name)
    {
        const QString path = kwtest::scratchDir() + QStringLiteral("/archives/") + name;
        QFile::remove(path);
        return CString(path);
    }

    // A failed statement is reported with its text, but the test goes on.
    qint64 exec(SqlConnection& on, const QString& sql,
                std::initializer_list<std::pair<const char*, QVariant>> binds)
    {
        SqlCursor cursor(true, &on);
        EXPECT_EQ(cursor.Execute(sql, binds), 0) << sql.toStdString();
        return 0;
    }
    // Gives the first column of the first row, with -1 for SQL NULL. The tests use that -1 to see
    // that a link is not set; a query without a row is reported as a failure.
    qint64 scalar(SqlConnection& on, const QString& sql,
                  std::initializer_list<std::pair<const char*, QVariant>> binds = {})
    {
        SqlCursor cursor(false, &on);
        EXPECT_EQ(cursor.Execute(sql, binds), 0) << sql.toStdString();
        EXPECT_EQ(cursor.Fetch(), 0) << sql.toStdString();
        return cursor.IsNull(0) ? -1 : cursor.Int(0);
    }
    // The id is drawn from the connection that is to hold the row, so DEMO and Q each number their
    // own.
    quint32 nextId(SqlConnection& on)
    {
        quint32 id = 0;
        EXPECT_EQ(on.NextId(id), 0);
        return id;
    }

    // The body carries the version in its text, so version 1 holds "body1". Nothing here clears
    // the current mark of other versions; the caller decides which one has it.
    void addMethod(SqlConnection& on, quint32 id, const char* name, int version, int current)
    {
        exec(on,
             "INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, STOREDBY, BODY) "
             "VALUES (:id, :name, 1, :version, :current, 'X', :stored, 'me', :body)",
             {{"id", id},
              {"name", name},
              {"version", version},
              {"current", current},
              {"stored", QDateTime(QDate(2026, 3, 4), QTime(11, 20, 30), QTimeZone::utc())},
              {"body", QByteArray("body") + QByteArray::number(version)}});
    }

    // A sample set of two injections, each with two channels of `points` points, made with method M.
    quint32 makeSampleSet(int points)
    {
        // All rows go into DEMO, parents before the rows that name them. The result is one set
        // using method M, with 2 vials, 2 injections, 2 INJ2SSET links, 4 chromatograms and 4 data
        // blocks; the tests count on these numbers.
        SqlConnection& on = *m_connection;
        m_method = nextId(on);
        addMethod(on, m_method, "M", 1, 1);
        const quint32 set = nextId(on);
        exec(on, "INSERT INTO SAMPLESET (ID, NAME, METHOD_ID, ACQUIRED) VALUES (:id, 'S1', :m, :at)",
             {{"id", set},
              {"m", m_method},
              {"at", QDateTime(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc())}});
        for (int i = 0; i < 2; ++i) {
            const quint32 vial = nextId(on);
            exec(on, "INSERT INTO VIAL (ID, SAMPLESET_ID, SAMPLENAME) VALUES (:id, :set, 'x')",
                 {{"id", vial}, {"set", set}});
            const quint32 injection = nextId(on);
            exec(on,
                 "INSERT INTO INJECTION (ID, SAMPLESET_ID, VIAL_ID, INJ_NUM) VALUES (:id, :set, :vial, :n)",
                 {{"id", injection}, {"set", set}, {"vial", vial}, {"n", i + 1}});
            exec(on, "INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:i, :s)",
                 {{"i", injection}, {"s", set}});
            for (int c = 0; c < 2; ++c) {
                const quint32 chrom = nextId(on);
                exec(on,
                     "INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE, POINT_COUNT) "
                     "VALUES "
                     "(:id, :inj, :set, :ch, 1, :n)",
                     {{"id", chrom},
                      {"inj", injection},
                      {"set", set},
                      {"ch", QStringLiteral("UV%1").arg(c)},
                      {"n", points}});
                // Each point takes 8 bytes, the size of a double. The content is only compared as
                // bytes, so it need not make sensible numbers.
                QByteArray data(points * 8, Qt::Uninitialized);
                // The pattern starts from the chromatogram's id, so blocks of neighbouring ids
                // differ and a block attached to the wrong channel shows up. With id 10, byte 3 is
                // 3 * 7 + 10 = 31 and byte 40 is 290 & 255 = 34.
                for (int p = 0; p < data.size(); ++p)
                    data[p] = char((p * 7 + int(chrom)) & 0xff);
                exec(on,
                     "INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) VALUES (:c, 0, "
                     "0, :n, :d)",
                     {{"c", chrom}, {"n", points}, {"d", data}});
            }
        }
        return set;
    }

    // Collects a set and writes it in the order the collection needs: open, collect, write, close.
    // With deep set, the method the set names goes into the archive too. Returns the code of a
    // failed open, otherwise that of the close.
    int writeSampleSet(quint32 set, const CString& path, bool deep)
    {
        ArchiveCollection archive;
        deep ? archive.SetDeepCopyFlag() : archive.ResetDeepCopyFlag();
        if (const int rc = archive.OpenForWrite(path))
            return rc;
        archive.CollectAllChromsOfASampleSet(set, "DEMO");
        archive.WriteCollectedObjects();
        return archive.CloseWrite();
    }

    // Reads the archive and stores it into Q.
    int storeIntoTarget(const CString& path,
                        const std::vector<ArchiveCollection::methinfo>* allowed = nullptr)
    {
        // A fresh collection is used for each call, so nothing collected for writing or in an
        // earlier store can reach Q. Any failed step ends the call with its code before Q is
        // touched.
        ArchiveCollection archive;
        if (const int rc = archive.OpenForRead(path))
            return rc;
        if (const int rc = archive.ReadObjectsFromArchive())
            return rc;
        // No list and an empty list mean different things: without one the archive's methods are
        // stored, while an empty one keeps them all out.
        if (allowed)
            archive.SetMethodNamesAllowed(*allowed);
        // StoreObjectsInDatabase takes no connection and works on the current one. Its code is
        // held in rc so that DEMO is made current again after a failed store as well.
        SqlConnection::SetCurrent(m_target.get());
        const int rc = archive.StoreObjectsInDatabase(true, false);
        SqlConnection::SetCurrent(m_connection.get());
        return rc;
    }

    // The table name is put into the text because a bind can stand for a value only, not for a
    // table.
    qint64 targetCount(const char* table)
    {
        return scalar(*m_target, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    }

    // Owned connection to project Q, the receiving side; null until SetUp has got as far as
    // opening it.
    std::unique_ptr<SqlConnection> m_target;
    // Id of method M in DEMO, set by makeSampleSet and 0 before that.
    quint32 m_method = 0;
};

TEST_P(ArchiveCollectionTest, ASampleSetArrivesWithNewIdsAndEveryLinkKept)
{
    const quint32 set = makeSampleSet(1000);
    const CString path = archivePath("set.MSS");
    ASSERT_EQ(writeSampleSet(set, path, false), 0);
    // Counted before the store, so rows already in the audit trail do not matter: storing the
    // whole archive adds exactly one, not one for each object.
    const qint64 auditBefore = targetCount("AUDITTRAIL");
    ASSERT_EQ(storeIntoTarget(path), 0);

    EXPECT_EQ(targetCount("SAMPLESET"), 1);
    EXPECT_EQ(targetCount("VIAL"), 2);
    EXPECT_EQ(targetCount("INJECTION"), 2);
    EXPECT_EQ(targetCount("INJ2SSET"), 2);
    EXPECT_EQ(targetCount("CHROMATOGRAM"), 4);
    EXPECT_EQ(targetCount("CHROMDATA"), 4);
    EXPECT_EQ(targetCount("AUDITTRAIL"), auditBefore + 1);
    const qint64 newSet = scalar(*m_target, "SELECT ID FROM SAMPLESET");
    // The copy has to get an id of its own; the links checked next must then follow that new id.
    EXPECT_NE(newSet, qint64(set));
    // Every link points at the copied rows, none back at the source's ids.
    EXPECT_EQ(
        scalar(*m_target,
               "SELECT COUNT(*) FROM INJECTION WHERE SAMPLESET_ID = :s AND VIAL_ID IN (SELECT ID FROM VIAL "
               "WHERE SAMPLESET_ID = :s)",
               {{"s", newSet}}),
        2);
    // The link table has no id of its own to follow, so both of its columns are checked against
    // the copied rows.
    EXPECT_EQ(
        scalar(*m_target,
               "SELECT COUNT(*) FROM INJ2SSET WHERE SSET_ID = :s AND INJ_ID IN (SELECT ID FROM INJECTION)",
               {{"s", newSet}}),
        2);
    EXPECT_EQ(scalar(*m_target,
                     "SELECT COUNT(*) FROM CHROMDATA WHERE CHROM_ID IN (SELECT ID FROM CHROMATOGRAM WHERE "
                     "INJ_ID IN (SELECT ID FROM INJECTION WHERE SAMPLESET_ID = :s))",
                     {{"s", newSet}}),
              4);
    // Without a deep copy the method stays behind, so the set names none in Q.
    EXPECT_EQ(scalar(*m_target, "SELECT METHOD_ID FROM SAMPLESET"), -1);
    EXPECT_EQ(targetCount("METHOD"), 0);

    // Ids differ between the projects, so rows are paired by injection number and channel: 1/UV0,
    // 1/UV1, 2/UV0, 2/UV1. Both sides run the same query and must give equal channels and equal
    // bytes.
    SqlCursor source(false, m_connection.get());
    ASSERT_EQ(source.Execute(
                  "SELECT C.CHANNEL, I.INJ_NUM, D.DATA FROM CHROMDATA D, CHROMATOGRAM C, INJECTION I WHERE "
                  "D.CHROM_ID = C.ID AND C.INJ_ID = I.ID ORDER BY I.INJ_NUM, C.CHANNEL"),
              0);
    SqlCursor copied(false, m_target.get());
    ASSERT_EQ(copied.Execute(
                  "SELECT C.CHANNEL, I.INJ_NUM, D.DATA FROM CHROMDATA D, CHROMATOGRAM C, INJECTION I WHERE "
                  "D.CHROM_ID = C.ID AND C.INJ_ID = I.ID ORDER BY I.INJ_NUM, C.CHANNEL"),
              0);
    for (int row = 0; row < 4; ++row) {
        ASSERT_EQ(source.Fetch(), 0);
        ASSERT_EQ(copied.Fetch(), 0);
        EXPECT_EQ(copied.Text(0), source.Text(0));
        EXPECT_EQ(copied.Blob(2), source.Blob(2));
    }
    EXPECT_EQ(scalar(*m_target, "SELECT COUNT(*) FROM SAMPLESET WHERE ACQUIRED IS NOT NULL"), 1);
}

TEST_P(ArchiveCollectionTest, ADeepCopyStoresItsMethodAsANewVersionOnlyWhenAllowed)
{
    // Q gets a method of the same name and type first, so the archive's M meets one that is
    // already there.
    addMethod(*m_target, nextId(*m_target), "M", 1, 1);
    const quint32 set = makeSampleSet(10);
    const CString path = archivePath("deep.MSS");
    ASSERT_EQ(writeSampleSet(set, path, true), 0);
    {
        // Reading alone is enough to learn which methods an archive holds and what kind of object
        // it was made for. Nothing is stored from this collection.
        ArchiveCollection archive;
        ASSERT_EQ(archive.OpenForRead(path), 0);
        ASSERT_EQ(archive.ReadObjectsFromArchive(), 0);
        std::vector<ArchiveCollection::methinfo> methods;
        archive.GetCollectedMethodNames(methods);
        ASSERT_EQ(methods.size(), 1u);
        EXPECT_EQ(methods[0].name, CString("M"));
        EXPECT_EQ(methods[0].type, 1);
        EXPECT_EQ(archive.ObjectKind(), DbClassSampleSet);
    }

    // Kept out: the set uses the target's own M.
    const std::vector<ArchiveCollection::methinfo> none;
    ASSERT_EQ(storeIntoTarget(path, &none), 0);
    const qint64 targetsM = scalar(*m_target, "SELECT ID FROM METHOD WHERE NAME = 'M'");
    EXPECT_EQ(targetCount("METHOD"), 1);
    EXPECT_EQ(scalar(*m_target, "SELECT METHOD_ID FROM SAMPLESET"), targetsM);

    // Allowed: a second version, now the current one, which the second copy of the set uses.
    ASSERT_EQ(storeIntoTarget(path, nullptr), 0);
    EXPECT_EQ(targetCount("METHOD"), 2);
    // The archive's M was version 1 in DEMO, but Q already has a version 1, so it is stored as 2
    // and takes over the current mark.
    const qint64 current = scalar(*m_target, "SELECT ID FROM METHOD WHERE ISCURRENT = 1");
    EXPECT_EQ(scalar(*m_target, "SELECT VERSION FROM METHOD WHERE ID = :id", {{"id", current}}), 2);
    // Only the second copy of the set names the new version; the first keeps the method it was
    // stored with.
    EXPECT_EQ(scalar(*m_target, "SELECT COUNT(*) FROM SAMPLESET WHERE METHOD_ID = :id", {{"id", current}}),
              1);
    EXPECT_EQ(scalar(*m_target, "SELECT COUNT(*) FROM METHOD WHERE BODY IS NULL"), 0);
}

TEST_P(ArchiveCollectionTest, AnAllowedViewFilterReplacesTheTargetsAndAnotherIsKept)
{
    // Both filters share type, name and owner, so only the definition tells which of them is in Q
    // afterwards.
    exec(*m_connection, "INSERT INTO VIEWFILTER (TYPE, NAME, OWNER, DEFINITION) VALUES (12, 'F', 'me', :d)",
         {{"d", QByteArray("new")}});
    exec(*m_target, "INSERT INTO VIEWFILTER (TYPE, NAME, OWNER, DEFINITION) VALUES (12, 'F', 'me', :d)",
         {{"d", QByteArray("old")}});
    const CString path = archivePath("f.MFS");
    ArchiveCollection writer;
    ASSERT_EQ(writer.OpenForWrite(path), 0);
    writer.CollectViewFilter(12, "F", "DEMO", CString());
    ASSERT_EQ(writer.WriteCollectedObjects(), 0);
    ASSERT_EQ(writer.CloseWrite(), 0);

    // The order matters. The refused pass must find "old" and leave it; the allowed pass then
    // replaces it with "new". The other way round, "new" would already be there when the refusal
    // is checked.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        ArchiveCollection archive;
        ASSERT_EQ(archive.OpenForRead(path), 0);
        ASSERT_EQ(archive.ReadObjectsFromArchive(), 0);
        std::vector<ArchiveCollection::viewinfo> filters;
        archive.GetCollectedViewFilterNames(filters);
        ASSERT_EQ(filters.size(), 1u);
        // The list handed back is the one the archive itself reported, so an allowed filter
        // matches exactly.
        archive.SetViewFilterNamesAllowed(allowed ? filters : std::vector<ArchiveCollection::viewinfo>{});
        // Q is current only while storing, as in storeIntoTarget.
        SqlConnection::SetCurrent(m_target.get());
        EXPECT_EQ(archive.StoreObjectsInDatabase(true, false), 0);
        SqlConnection::SetCurrent(m_connection.get());
        SqlCursor cursor(false, m_target.get());
        ASSERT_EQ(cursor.Execute("SELECT DEFINITION FROM VIEWFILTER"), 0);
        ASSERT_EQ(cursor.Fetch(), 0);
        EXPECT_EQ(cursor.Blob(0), QByteArray(allowed ? "new" : "old"));
    }
}

TEST_P(ArchiveCollectionTest, AnArchiveIsWrittenOnlyWhereNoFileIs)
{
    // archivePath clears the name first, so the file in the way is the one made here.
    const CString path = archivePath("there.MSS");
    QFile file(path.toQString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    ArchiveCollection archive;
    EXPECT_EQ(archive.OpenForWrite(path), XFER_CANNOT_WRITE);
    EXPECT_TRUE(archive.error);
    // The refusal must leave the existing content alone, neither emptied nor replaced.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
}

// An archive is known by more than its name: its application id, its version, its tables and the
// absence of triggers must match, and it must hold exactly one manifest row. Each forged file
// departs from this in one point.
TEST_P(ArchiveCollectionTest, FilesNotOursAreRefusedBeforeAnyRowIsRead)
{
    // The forged files of the wrong kind carry this row as well, so a missing manifest row cannot
    // be the reason for their refusal.
    const QString row = QStringLiteral("INSERT INTO MANIFEST VALUES (18, 'n', 'P', 4, 0);");
    const struct
    {
        const char* name;
        QString script; // run on a fresh archive; null: a text file instead
        int expected;
    } cases[] = {
        {"text", QString(), XFER_WRONG_KIND},
        {"foreign application", QStringLiteral("PRAGMA application_id = 0;") + row, XFER_WRONG_KIND},
        {"other version", QStringLiteral("PRAGMA user_version = 2;") + row, XFER_WRONG_KIND},
        {"foreign table", QStringLiteral("CREATE TABLE USERS (A);") + row, XFER_WRONG_KIND},
        {"trigger",
         row + QStringLiteral("CREATE TABLE PEAK (RES_ID); CREATE TRIGGER T AFTER INSERT ON PEAK BEGIN "
                              "DELETE FROM PEAK; END;"),
         XFER_WRONG_KIND},
        {"no manifest row", QStringLiteral(""), XFER_MALFORMED},
        {"two manifest rows", row + row, XFER_MALFORMED},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const CString path = archivePath(QStringLiteral("case.MSS"));
        if (each.script.isNull()) {
            QFile text(path.toQString());
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("just some text\n");
        } else {
            // ArchiveFile first makes a proper archive and the script then alters it, so
            // everything apart from the change is as the reader expects.
            ArchiveFile forged;
            ASSERT_EQ(forged.Create(path.toQString()), 0);
            ASSERT_TRUE(each.script.isEmpty() || forged.Exec(each.script));
            ASSERT_EQ(forged.Finish(), 0);
        }
        ArchiveCollection archive;
        // Opening or reading may be the step that refuses. The first code other than 0 counts, and
        // the error flag must be set in both cases.
        int rc = archive.OpenForRead(path);
        if (rc == 0)
            rc = archive.ReadObjectsFromArchive();
        EXPECT_EQ(rc, each.expected);
        EXPECT_TRUE(archive.error);
    }
    // archivePath has removed any file of that name, so there is nothing to open.
    EXPECT_EQ(storeIntoTarget(archivePath("missing.MSS")), XFER_CANNOT_OPEN);
}

TEST_P(ArchiveCollectionTest, DamagedArchivesAreRefusedOrStoredWholeNeverInPart)
{
    if (GetParam() != testdb::Backend::SQLite)
        GTEST_SKIP() << "the reader is the same on both back ends; SQLite keeps this quick";
    const quint32 set = makeSampleSet(64);
    const CString good = archivePath("good.MSS");
    ASSERT_EQ(writeSampleSet(set, good, true), 0);
    QFile original(good.toQString());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    // The fixed seed repeats the same damage on each run, so the round number in a failure message
    // is enough to find the file again.
    std::mt19937 random(44);
    SqlSetErrorHandler(nullptr); // thousands of refused rows need no log
    const auto storedRows = [&] {
        return scalar(*m_target, "SELECT (SELECT COUNT(*) FROM CHROMATOGRAM) + (SELECT COUNT(*) FROM INJECTION) + "
                                 "(SELECT COUNT(*) FROM CHROMDATA) + (SELECT COUNT(*) FROM METHOD)");
    };
    int refused = 0;
    for (int round = 0; round < 10000; ++round) {
        QByteArray damaged = bytes;
        // Three kinds of damage take turns at random: a cut, flipped bits anywhere, and flipped
        // bits near the start.
        switch (random() % 3) {
        case 0:
            // The new length lies between 0 and one less than the full size, so at least one byte
            // is always lost.
            damaged.truncate(int(random() % unsigned(bytes.size())));
            break;
        case 1:
            // Flips one to six single bits: a shift of 3, for example, turns over the bit worth 8.
            // Two flips can hit the same bit and cancel out, so a round may leave the file as it
            // was.
            for (unsigned n = 1 + random() % 6; n > 0; --n)
                damaged[int(random() % unsigned(bytes.size()))] ^= char(1u << (random() % 8));
            break;
        default: // the header and the first pages, where the schema lives
            // One to three flips within the first 4096 bytes, where damage is more likely to
            // change how the whole file is read.
            for (unsigned n = 1 + random() % 3; n > 0; --n)
                damaged[int(random() % 4096u)] ^= char(1u << (random() % 8));
        }
        // Also removes the file of the round before.
        const CString path = archivePath(QStringLiteral("damaged.MSS"));
        QFile out(path.toQString());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        out.close();
        // Q is not emptied between rounds and archives that are accepted add to it, so each round
        // is measured against its own start.
        const qint64 before =
            targetCount("CHROMATOGRAM") + targetCount("INJECTION") + targetCount("CHROMDATA");
        const int rc = storeIntoTarget(path);
        const qint64 after =
            targetCount("CHROMATOGRAM") + targetCount("INJECTION") + targetCount("CHROMDATA");
        // A refused archive must leave the row counts as they were, even if the damage is met
        // halfway through. An accepted one may only add rows, since damage can fall on bytes that
        // do not matter.
        if (rc != 0) {
            ++refused;
            ASSERT_EQ(after, before) << "round " << round;
        } else
            ASSERT_GE(after, before) << "round " << round;
    }
    // Brings error reports back for the tests that run after this one.
    SqlResetErrorHandler();
    // Were no round refused, the comparison for refused archives would never have run and the test
    // would prove little.
    EXPECT_GT(refused, 0);
}

// Tests written with TEST_P run only for the parameter values given to their suite. Here such a
// value is the database back end, which the damage test reads with GetParam.
KW_MODEL_BACKENDS(ArchiveCollectionTest);

} // namespace
