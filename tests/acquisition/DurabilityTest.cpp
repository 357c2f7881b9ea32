// The server loses nothing acquired: a kill mid-injection leaves the data up to the kill, broken off, with
// the set resumable and the queue and instruments back after a restart; a project the database will not write
// to keeps its data in the journal until it will; a long spectral channel grows by blocks.
#include "AcqServerProcess.h"
#include "LoggedOnUser.h"

#include <QFile>
#include <base/data/Environment.h>
#include <base/data/SqlCursor.h>
#include <gtest/gtest.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <model/data/ModelDb.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

class AcquisitionDurability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
        SampleSetMethod method;
        method.SetName(CString("OneLine"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix A");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = 4.0f;
        method.lines = {line};
        ASSERT_EQ(method.Store(CString("chem"), CString()), 0);
        m_methodId = method.GetId();
        // A writer that finds the project locked gives up soon: a test holds the lock on purpose.
        ASSERT_TRUE(Environment::SetMachineValue(QStringLiteral("Database/BusyTimeoutMs"), 200));
        ASSERT_TRUE(
            m_server.Start(m_location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
    }

    SampleSetQueueEntry entry(const char* setName) const
    {
        SampleSetQueueEntry e;
        e.user = CString("chem");
        e.project = CString("DEMO");
        e.methodId = m_methodId;
        e.methodName = CString("OneLine");
        e.sampleSetName = CString(setName);
        return e;
    }

    // The chromatograms of the set's injections, in the order they were made.
    std::vector<std::unique_ptr<ChromDB>> chroms(const char* setName)
    {
        std::vector<std::unique_ptr<ChromDB>> out;
        SampleSetDB set;
        EXPECT_EQ(set.Fetch(CString(setName)), 0);
        Ids injections;
        EXPECT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
        for (quint32 injection : injections) {
            Ids ids;
            EXPECT_EQ(ChromDB::GetInjectionOfChroms(injection, ids), 0);
            for (quint32 id : ids)
                out.push_back(ChromDB::FetchPoly(id));
        }
        return out;
    }

    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
    quint32 m_methodId = 0;
    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
};

TEST_F(AcquisitionDurability, AKilledServerKeepsTheInjectionUpToTheKillAndResumesTheSet)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry broken = entry("Broken"), behind = entry("Behind");
    ASSERT_EQ(client.AppendEntry(broken), ACQ_OK);
    ASSERT_EQ(client.AppendEntry(behind), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(90000), ACQ_OK);

    ASSERT_TRUE(m_server.Restart());
    // The kill's injection: every point up to the kill, 90 s at 5 points (UV) and 2 spectra (PDA) a second.
    std::vector<std::unique_ptr<ChromDB>> kept = chroms("Broken");
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& chrom : kept) {
        ASSERT_TRUE(chrom);
        EXPECT_EQ(chrom->status, ChromStatus::kBrokenOff);
        EXPECT_EQ(chrom->pointCount, dynamic_cast<Chrom3D*>(chrom.get()) ? 181 : 451)
            << chrom->channel.GetString();
    }
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Broken")), 0);
    EXPECT_TRUE(set.resumable);
    EXPECT_EQ(set.resumeLine, 0);
    EXPECT_EQ(set.resumeInjection, 0) << "the broken-off injection is made again";

    // The instruments and the queue are back: the broken set resumes, then the one behind it runs.
    m_node = m_server.Node();
    ChromSys again;
    ASSERT_EQ(again.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(4 * kMinuteMs + 1000), ACQ_OK);
    ASSERT_EQ(set.Fetch(CString("Broken")), 0);
    EXPECT_FALSE(set.resumable);
    std::vector<std::unique_ptr<ChromDB>> resumed = chroms("Broken");
    ASSERT_EQ(resumed.size(), 4u) << "the broken-off injection is made again";
    EXPECT_EQ(resumed[2]->status, ChromStatus::kComplete);
    EXPECT_EQ(resumed[2]->pointCount + resumed[3]->pointCount, 1201 + 481);
    ASSERT_EQ(m_node->AdvanceClock(4 * kMinuteMs + 1000), ACQ_OK);
    EXPECT_EQ(chroms("Behind").size(), 2u);
}

TEST_F(AcquisitionDurability, DataTheDatabaseCannotTakeWaitsInTheJournalUntilItCan)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry locked = entry("Locked");
    ASSERT_EQ(client.AppendEntry(locked), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(3 * kMinuteMs), ACQ_OK);
    SystemStatus* s = nullptr;
    {
        // Another session holds the project's write lock while the injection ends.
        ModelDb::Transaction hold;
        ASSERT_EQ(hold.Status(), 0);
        ASSERT_EQ(m_node->AdvanceClock(kMinuteMs + 1000), ACQ_OK);
        ASSERT_EQ(client.GetStatus(&s), ACQ_OK);
        EXPECT_EQ(s->storeCode, ACQ_STORE_PENDING);
        delete s;
        ASSERT_EQ(m_node->AdvanceClock(5000), ACQ_OK); // tries again, and waits longer
        hold.End(0);
    }
    ASSERT_EQ(m_node->AdvanceClock(10000), ACQ_OK);
    ASSERT_EQ(client.GetStatus(&s), ACQ_OK);
    EXPECT_EQ(s->storeCode, ACQ_OK);
    EXPECT_TRUE(s->statusText.IsEmpty())
        << "once stored, the status no longer says otherwise: " << s->statusText.GetString();
    delete s;
    std::vector<std::unique_ptr<ChromDB>> stored = chroms("Locked");
    ASSERT_EQ(stored.size(), 2u);
    for (const auto& chrom : stored) {
        EXPECT_EQ(chrom->status, ChromStatus::kComplete);
        EXPECT_EQ(chrom->pointCount, dynamic_cast<Chrom3D*>(chrom.get()) ? 481 : 1201)
            << chrom->channel.GetString();
    }
}

TEST_F(AcquisitionDurability, ASpectralChannelGrowsByBlocksAndItsWholeBlocksAreNotWrittenAgain)
{
    SampleSetMethod method;
    method.SetName(CString("Long"));
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString("Mix A");
    line.injVolume = 10.0f;
    line.runTime = 10.0f;
    method.lines = {line};
    ASSERT_EQ(method.Store(CString("chem"), CString()), 0);
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry e = entry("Long");
    e.methodId = method.GetId();
    e.methodName = CString("Long");
    ASSERT_EQ(client.AppendEntry(e), ACQ_OK);
    // Five minutes at 2 spectra a second: the first block of 512 is whole and stored.
    ASSERT_EQ(m_node->AdvanceClock(5 * kMinuteMs), ACQ_OK);
    quint32 pda = GetNULL_IDENT();
    for (const auto& chrom : chroms("Long"))
        if (dynamic_cast<Chrom3D*>(chrom.get()))
            pda = chrom->id;
    ASSERT_FALSE(ModelDb::IsNull(pda));
    // SQLite gives a row written again a new rowid.
    const auto firstBlockRow = [pda] {
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(
                      QStringLiteral("SELECT rowid FROM CHROMDATA WHERE CHROM_ID = :id AND BLOCK_NO = 0"),
                      {{"id", ModelDb::Id(pda)}}),
                  0);
        return cursor.Fetch() == 0 ? cursor.Int(0) : -1;
    };
    const qint64 before = firstBlockRow();
    ASSERT_GT(before, 0);

    ASSERT_EQ(m_node->AdvanceClock(5 * kMinuteMs + 1000), ACQ_OK);
    EXPECT_EQ(firstBlockRow(), before);
    const std::unique_ptr<ChromDB> stored = ChromDB::FetchPoly(pda);
    auto* spectra = dynamic_cast<Chrom3D*>(stored.get());
    ASSERT_TRUE(spectra);
    EXPECT_EQ(spectra->status, ChromStatus::kComplete);
    ASSERT_EQ(spectra->pointCount, 1201);
    std::vector<double> all;
    ASSERT_EQ(spectra->LoadSpectra(0, 1201, all), 0) << "the blocks follow each other without a gap";
    EXPECT_EQ(all.size(), std::size_t(1201 * spectra->wavelengthCount));
}

TEST_F(AcquisitionDurability, AProjectThatCannotBeOpenedIsRefusedWhenItsSetIsAppended)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("NOSUCH")), ACQ_OK);
    SampleSetQueueEntry e = entry("Nowhere");
    e.project = CString("NOSUCH");
    EXPECT_EQ(client.AppendEntry(e), ACQ_NO_PROJECT);
}

} // namespace
