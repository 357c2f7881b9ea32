// A PostgreSQL restart in the middle of a run loses nothing: the server keeps what it acquires while the
// database is away and stores every injection once it is back; and a database that hangs blocks no answer:
// status comes within a second, pause and stop soon, and everything is stored once it goes on. The database
// is a server of the test's own, so that stopping it disturbs no other test.
#include "AcqServerProcess.h"
#include "LoggedOnUser.h"
#include "MachineDatabase.h"
#include "PrivatePostgres.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <base/data/LabDatabase.h>
#include <gtest/gtest.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/SystemStatus.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// A private server made a laboratory database; false (with the test skipped or failed) when it cannot run.
bool startLaboratory(PrivatePostgres& postgres)
{
    if (!postgres.Start())
        return false;
    std::unique_ptr<SqlConnection> shared;
    return LabDatabase::Create(postgres.Location(), shared) == 0 &&
           LabDatabase::CreateDemo(*shared, Password(testdb::kAdminPassword),
                                   Password(testdb::kChemistPassword), "testnode") == 0;
}

// A laboratory database on a server of the test's own, chem logged on to it.
class AcquisitionOnPostgres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Password::SetHashLimits(Password::HashLimits::Minimum);
        if (!startLaboratory(m_postgres)) {
            if (kwtest::servicesRequired())
                FAIL() << "a PostgreSQL server of the test's own could not be started";
            GTEST_SKIP() << "PostgreSQL cannot be run here";
        }
        m_location = m_postgres.Location();
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
    }

    PrivatePostgres m_postgres;
    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
};

int storeCode(ChromSys& client)
{
    SystemStatus* s = nullptr;
    const int rc = client.GetStatus(&s);
    const int code = rc == ACQ_OK ? s->storeCode : rc;
    delete s;
    return code;
}

TEST_F(AcquisitionOnPostgres, ARestartOfTheDatabaseDuringARunLosesNoInjection)
{
    SampleSetMethod method;
    method.SetName(CString("TwoLines"));
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString("Mix A");
    line.platePosition = CString("1:A,1");
    line.injVolume = 10.0f;
    line.runTime = 4.0f;
    SampleSetLine second = line;
    second.sampleName = CString("Mix B");
    second.platePosition = CString("1:A,2");
    method.lines = {line, second};
    ASSERT_EQ(method.Store(CString("chem"), CString()), 0);

    const MachineDatabase settings(m_location);
    AcqServerProcess server;
    ASSERT_TRUE(server.Start(QString(), kwtest::newScratchFolder(QStringLiteral("simulation"))));
    auto node = server.Node();
    ASSERT_TRUE(server.MakeSystem(*node));
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry entry;
    entry.project = CString("DEMO");
    entry.methodId = method.GetId();
    entry.methodName = CString("TwoLines");
    entry.sampleSetName = CString("Through the restart");
    ASSERT_EQ(client.AppendEntry(entry), ACQ_OK);
    ASSERT_EQ(node->AdvanceClock(kMinuteMs), ACQ_OK);

    // The database goes away while the first injection runs; it ends, and the second starts, meanwhile.
    ASSERT_TRUE(m_postgres.Stop());
    ASSERT_EQ(node->AdvanceClock(4 * kMinuteMs), ACQ_OK);
    EXPECT_EQ(storeCode(client), ACQ_STORE_PENDING);
    ASSERT_TRUE(m_postgres.StartAgain());
    // Past the second injection's end and the longest pause between tries.
    for (int minute = 0; minute < 6; ++minute)
        ASSERT_EQ(node->AdvanceClock(kMinuteMs), ACQ_OK);
    EXPECT_EQ(storeCode(client), ACQ_OK);

    // Its session died with the server.
    ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Through the restart")), 0);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    for (quint32 injection : injections) {
        SCOPED_TRACE(injection);
        Ids ids;
        ASSERT_EQ(ChromDB::GetInjectionOfChroms(injection, ids), 0);
        ASSERT_EQ(ids.size(), 2u);
        for (quint32 id : ids) {
            const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            ASSERT_TRUE(chrom);
            EXPECT_EQ(chrom->status, ChromStatus::kComplete);
            // Four minutes at 5 points (UV) and 2 spectra (PDA) a second.
            EXPECT_EQ(chrom->pointCount, dynamic_cast<Chrom3D*>(chrom.get()) ? 481 : 1201)
                << chrom->channel.GetString();
        }
    }
}

TEST_F(AcquisitionOnPostgres, AHungDatabaseBlocksNoAnswer)
{
    // Injections of three seconds, on the real clock: each end writes to the database.
    SampleSetMethod method;
    method.SetName(CString("Quick"));
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString("Mix A");
    line.injVolume = 10.0f;
    line.runTime = 0.05f;
    line.injections = 50;
    method.lines = {line};
    ASSERT_EQ(method.Store(CString("chem"), CString()), 0);

    const MachineDatabase settings(m_location);
    AcqServerProcess server;
    server.SetManualClock(false);
    ASSERT_TRUE(server.Start(QString(), kwtest::newScratchFolder(QStringLiteral("simulation"))));
    auto node = server.Node();
    ASSERT_TRUE(server.MakeSystem(*node));
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry entry;
    entry.project = CString("DEMO");
    entry.methodId = method.GetId();
    entry.sampleSetName = CString("Through the hang");
    ASSERT_EQ(client.AppendEntry(entry), ACQ_OK);
    const QDeadlineTimer deadline(60000);
    // The injection a status names (0 while none is acquired yet), answered within a second.
    const auto injection = [&client](bool acquiring) {
        QElapsedTimer asked;
        asked.start();
        SystemStatus* s = nullptr;
        EXPECT_EQ(client.GetStatus(&s), ACQ_OK);
        EXPECT_LT(asked.elapsed(), 1000) << "a status waited for the database";
        const int number = s && (!acquiring || s->runLength > 0.0f) ? s->currentInjection : 0;
        delete s;
        return number;
    };
    while (injection(true) < 1 && !deadline.hasExpired()) {
    }

    ASSERT_TRUE(m_postgres.Freeze());
    // The first injection ends into the hung database; the status keeps answering at once.
    int reached = 1;
    while (reached < 2 && !deadline.hasExpired() && !HasFailure())
        reached = std::max(reached, injection(false));
    ASSERT_GE(reached, 2) << "the run reached the end of its first injection";
    QElapsedTimer asked;
    asked.start();
    EXPECT_EQ(client.PauseCurrentSampleSetMethod(5.0f), ACQ_OK) << "the user proved before stands";
    EXPECT_EQ(client.StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);
    EXPECT_LT(asked.elapsed(), 25000);

    ASSERT_TRUE(m_postgres.Thaw());
    // What waited is stored once the database goes on, and the status says nothing is left.
    while (storeCode(client) != ACQ_OK && !deadline.hasExpired()) {
    }
    EXPECT_EQ(storeCode(client), ACQ_OK);
    ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Through the hang")), 0);
    Ids injections, ids;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_FALSE(injections.empty());
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections.front(), ids), 0);
    ASSERT_EQ(ids.size(), 2u);
    for (quint32 id : ids) {
        const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
        ASSERT_TRUE(chrom);
        EXPECT_EQ(chrom->status, ChromStatus::kComplete) << "the injection that ended into the hang";
        EXPECT_GT(chrom->pointCount, 0);
    }
}

} // namespace
