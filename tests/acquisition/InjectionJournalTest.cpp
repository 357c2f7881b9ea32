// The journal keeps what was written before a crash or a fault of the disk: a torn or damaged entry loses
// only itself, values after it land where they belong, ids added later are found, and a journal of the
// first kind (entries without markers) still reads.
#include <QCborArray>
#include <QCborMap>
#include <QFile>
#include <QTimeZone>
#include <QtEndian>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqFrame.h>
#include <servers/acquisition/InjectionJournal.h>
#include <tests/support/TestEnvironment.h>

namespace {

// The ids are left unset here, so a record passed to Create carries none and a test can tell ids
// that came from a later entry. Each call builds an equal record, which lets a test compare a
// reloaded journal with a fresh one.
InjectionRecord twoTraces()
{
    InjectionRecord record;
    record.project = QStringLiteral("DEMO");
    record.systemName = CString("LC1");
    record.setId = 7;
    record.injection = 2;
    record.line.sampleName = CString("Mix A");
    // A fixed instant in UTC makes the comparison after reloading independent of the clock and
    // time zone of the machine.
    record.injected = QDateTime::fromMSecsSinceEpoch(1700000000000LL, QTimeZone::utc());
    RecordTrace uv;
    uv.name = CString("UV A");
    uv.interval = 1.0 / 300.0;
    RecordTrace pda;
    pda.name = CString("PDA");
    // With three wavelengths per spectrum, the six PDA values that writeJournal appends make two
    // whole spectra.
    pda.wavelengthCount = 3;
    pda.wavelengthStart = 200.0;
    pda.wavelengthStep = 2.0;
    record.traces = {uv, pda};
    return record;
}

// A journal of the record, its ids, and three entries of values: UV 1 2, PDA six values, UV 3.
QString writeJournal(std::vector<qint64>* entryStarts = nullptr)
{
    const QString path = kwtest::newScratchFolder(QStringLiteral("journal")) + QStringLiteral("/a.kwj");
    InjectionRecord record = twoTraces();
    InjectionJournal journal;
    EXPECT_TRUE(journal.Create(path, record));
    // The file's size just before an append is the offset of the entry about to be written, so
    // each mark must come directly before its append.
    const auto mark = [&] {
        if (entryStarts)
            entryStarts->push_back(QFile(path).size());
    };
    // Set only after Create, so these ids reach the file through the ids entry alone.
    record.injectionId = 41;
    record.traces[0].chromId = 42;
    record.traces[1].chromId = 43;
    mark();
    journal.AppendIds(record);
    const double uv[] = {1.0, 2.0, 3.0};
    const double pda[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    mark();
    journal.AppendValues(0, 0, uv, 2);
    mark();
    journal.AppendValues(1, 0, pda, 6);
    mark();
    // The second argument is the place of the first value within its trace: this one goes to index
    // 2, after the two values at 0 and 1. That is how it keeps its place when the entry before it
    // is lost.
    journal.AppendValues(0, 2, uv + 2, 1);
    journal.Close();
    return path;
}

void overwrite(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile file(path);
    // ReadWrite keeps the existing content, where WriteOnly alone would truncate the file. The
    // length stays the same, so later entries keep their offsets.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    file.write(bytes);
}

// Starting from an empty vector, Extend gives only the values that run on from index 0. If the
// first entry is lost the result is empty, even though End() still counts the later value.
std::vector<double> contiguous(const InjectionJournal::Trace& trace)
{
    std::vector<double> values;
    trace.Extend(values);
    return values;
}

TEST(InjectionJournal, WhatWasWrittenReadsBackWithIdsAddedLater)
{
    const QString path = writeJournal();
    InjectionJournal::Contents loaded;
    ASSERT_TRUE(InjectionJournal::Load(path, loaded));
    EXPECT_TRUE(loaded.hasRecord);
    EXPECT_FALSE(loaded.ended);
    EXPECT_EQ(loaded.skippedBytes, 0);
    EXPECT_EQ(loaded.record.project, QStringLiteral("DEMO"));
    EXPECT_EQ(loaded.record.injection, 2);
    EXPECT_EQ(loaded.record.injected, twoTraces().injected);
    ASSERT_EQ(loaded.record.traces.size(), 2u);
    EXPECT_EQ(loaded.record.traces[1].wavelengthCount, 3);
    EXPECT_TRUE(loaded.record.HasRows());
    EXPECT_EQ(loaded.record.traces[1].chromId, 43u);
    EXPECT_EQ(contiguous(loaded.traces[0]), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(contiguous(loaded.traces[1]).size(), 6u);

    // Ids can be appended to a journal already closed, and the last ids entry wins: 52 replaces 42
    // for the first trace.
    InjectionRecord later = loaded.record;
    later.traces[0].chromId = 52;
    ASSERT_TRUE(InjectionJournal::AppendIdsTo(path, later));
    ASSERT_TRUE(InjectionJournal::Load(path, loaded));
    EXPECT_EQ(loaded.record.traces[0].chromId, 52u);
}

TEST(InjectionJournal, ADamagedStretchLosesOnlyItself)
{
    struct Case
    {
        const char* what;
        int entry; // which entry is damaged: 0 the record, 1 the ids, 2-4 the values
        bool tear; // cut the file there instead of damaging the entry
        bool hasRecord;
        std::vector<double> uv; // what reads without a gap
        std::size_t uvEnd;      // how far the UV values run, gaps included
    };
    // In the middle case the entry holding UV 1 and 2 is lost while 3 survives at index 2, so
    // nothing reads from the start but the end is 3. In the torn case the 3 is lost, leaving two
    // values and an end of 2.
    const Case cases[] = {
        {"a torn last entry", 4, true, true, {1.0, 2.0}, 2},
        {"a damaged entry in the middle", 2, false, true, {}, 3},
        {"a damaged record at the head", 0, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<qint64> starts;
        const QString path = writeJournal(&starts);
        // The starts leave out the record, so entry n is found at n - 1.
        const qint64 at = c.entry == 0 ? 0 : starts[std::size_t(c.entry - 1)];
        if (c.tear)
            ASSERT_TRUE(QFile::resize(path, at + 10));
        else
            overwrite(path, at + 20, QByteArray(4, '\x55'));
        InjectionJournal::Contents loaded;
        ASSERT_TRUE(InjectionJournal::Load(path, loaded));
        EXPECT_EQ(loaded.hasRecord, c.hasRecord);
        EXPECT_GT(loaded.skippedBytes, 0);
        EXPECT_TRUE(loaded.hasIds) << "the ids' own entry is whole";
        // This holds for the damaged record too, so the ids entry alone must be enough to restore
        // the list of traces.
        EXPECT_EQ(loaded.record.traces.size(), 2u);
        EXPECT_EQ(loaded.record.traces[1].chromId, 43u);
        if (!c.hasRecord)
            continue; // a journal without its record stores no values
        EXPECT_EQ(contiguous(loaded.traces[0]), c.uv);
        EXPECT_EQ(loaded.traces[0].End(), c.uvEnd) << "the value after the gap keeps its place";
        EXPECT_EQ(contiguous(loaded.traces[1]).size(), 6u);
    }
}

TEST(InjectionJournal, AnEmptyFileHasNoRecord)
{
    const QString path = kwtest::newScratchFolder(QStringLiteral("journal")) + QStringLiteral("/b.kwj");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    InjectionJournal::Contents loaded;
    // Loading succeeds on an empty file; the caller has to look at hasRecord to learn that there
    // is nothing to store.
    ASSERT_TRUE(InjectionJournal::Load(path, loaded));
    EXPECT_FALSE(loaded.hasRecord);
    EXPECT_FALSE(loaded.hasIds);
}

TEST(InjectionJournal, AJournalOfTheFirstKindStillReads)
{
    // Length-prefixed entries whose values follow one another, and a torn last entry.
    const QString path = kwtest::newScratchFolder(QStringLiteral("journal")) + QStringLiteral("/c.kwj");
    QCborMap begin;
    begin.insert(QStringLiteral("t"), QStringLiteral("begin"));
    begin.insert(QStringLiteral("project"), QStringLiteral("DEMO"));
    QCborMap trace;
    trace.insert(QStringLiteral("name"), QStringLiteral("UV A"));
    begin.insert(QStringLiteral("traces"), QCborArray{trace});
    // An entry names its trace by index in "k" and packs two little-endian doubles of 8 bytes into
    // "v". It gives no position, so the order in the file alone places the values.
    const auto data = [](double a, double b) {
        QByteArray bytes(16, Qt::Uninitialized);
        qToLittleEndian(a, bytes.data());
        qToLittleEndian(b, bytes.data() + 8);
        QCborMap m;
        m.insert(QStringLiteral("t"), QStringLiteral("data"));
        m.insert(QStringLiteral("k"), 0);
        m.insert(QStringLiteral("v"), bytes);
        return AcqFrame::Encode(m);
    };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The last piece has a length prefix but only two bytes of body. The explicit size of 6 is
    // needed because the literal begins with a zero byte, where QByteArray would otherwise stop.
    file.write(AcqFrame::Encode(begin) + data(1.0, 2.0) + data(3.0, 4.0) +
               QByteArray("\x00\x00\x01\x00pa", 6));
    file.close();
    InjectionJournal::Contents loaded;
    ASSERT_TRUE(InjectionJournal::Load(path, loaded));
    EXPECT_TRUE(loaded.hasRecord);
    EXPECT_EQ(loaded.record.project, QStringLiteral("DEMO"));
    // The second entry continues at index 2, and the torn tail costs none of the four values
    // before it.
    EXPECT_EQ(contiguous(loaded.traces[0]), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
}

} // namespace
