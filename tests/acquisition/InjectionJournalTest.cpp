// The journal keeps what was written before a crash: a torn last entry is ignored, and ids added later land
// after the last whole entry.
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <servers/acquisition/InjectionJournal.h>
#include <tests/support/TestEnvironment.h>

namespace {

InjectionRecord twoTraces()
{
    InjectionRecord record;
    record.project = QStringLiteral("DEMO");
    record.systemName = CString("LC1");
    record.setId = 7;
    record.injection = 2;
    record.line.sampleName = CString("Mix A");
    record.injected = QDateTime::fromMSecsSinceEpoch(1700000000000LL, QTimeZone::utc());
    RecordTrace uv;
    uv.name = CString("UV A");
    uv.interval = 1.0 / 300.0;
    RecordTrace pda;
    pda.name = CString("PDA");
    pda.wavelengthCount = 3;
    pda.wavelengthStart = 200.0;
    pda.wavelengthStep = 2.0;
    record.traces = {uv, pda};
    return record;
}

TEST(InjectionJournal, ATornLastEntryIsIgnoredAndIdsAddedLaterAreFound)
{
    const QString path = kwtest::newScratchFolder(QStringLiteral("journal")) + QStringLiteral("/a.kwj");
    InjectionRecord record = twoTraces();
    {
        InjectionJournal journal;
        ASSERT_TRUE(journal.Create(path, record));
        const double uv[] = {1.0, 2.0, 3.0};
        const double pda[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
        journal.AppendValues(0, uv, 2);
        journal.AppendValues(1, pda, 6);
        journal.AppendValues(0, uv + 2, 1);
    }
    {
        // A crash in the middle of the next entry.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray("\x00\x00\x01\x00partial", 11));
    }
    InjectionJournal::Contents loaded;
    ASSERT_TRUE(InjectionJournal::Load(path, loaded));
    EXPECT_FALSE(loaded.ended);
    EXPECT_EQ(loaded.record.project, QStringLiteral("DEMO"));
    EXPECT_EQ(loaded.record.injection, 2);
    EXPECT_EQ(loaded.record.injected, record.injected);
    ASSERT_EQ(loaded.record.traces.size(), 2u);
    EXPECT_EQ(loaded.record.traces[1].wavelengthCount, 3);
    EXPECT_EQ(loaded.values[0], (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(loaded.values[1].size(), 6u);
    EXPECT_FALSE(loaded.record.HasRows());

    loaded.record.injectionId = 41;
    loaded.record.traces[0].chromId = 42;
    loaded.record.traces[1].chromId = 43;
    InjectionJournal::AppendIdsTo(path, loaded);
    InjectionJournal::Contents again;
    ASSERT_TRUE(InjectionJournal::Load(path, again));
    EXPECT_TRUE(again.record.HasRows());
    EXPECT_EQ(again.record.traces[1].chromId, 43u);
    EXPECT_EQ(again.values, loaded.values);
}

TEST(InjectionJournal, AFileWithoutItsRecordIsNotAJournal)
{
    const QString path = kwtest::newScratchFolder(QStringLiteral("journal")) + QStringLiteral("/b.kwj");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x00\x00\x10torn", 8));
    file.close();
    InjectionJournal::Contents loaded;
    EXPECT_FALSE(InjectionJournal::Load(path, loaded));
}

} // namespace
