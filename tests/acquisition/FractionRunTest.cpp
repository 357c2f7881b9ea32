// A system with a fraction collector on the real server: a set collected by time windows and by peak, and
// an injection broken off by a crash, each checked against the fraction rows its project holds.
#include "AcqServerProcess.h"
#include "AcquiredSampleSet.h"
#include "LoggedOnUser.h"

#include <gtest/gtest.h>
#include <model/data/Chrom2D.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <servers/acquisition/ColumnModel.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Two components, A near 1 minute and B near 2.2 minutes, well apart.
const char* const kSimulation = R"({
  "seed": 5,
  "baseline": {"offset": 0.001, "drift": 0.0, "noise": 0.00001},
  "components": [
    {"name": "A", "retention": 1.0, "sigma": 0.03, "tau": 0.02, "response": 1.0},
    {"name": "B", "retention": 2.2, "sigma": 0.04, "tau": 0.01, "response": 0.6}
  ],
  "samples": {"Mix": {"A": 1.0, "B": 1.0}}
})";

constexpr int kUvType = 4, kCollectorType = 37;
constexpr double kThreshold = 5000.0; // µV on the UV channel: a good part of either peak

class FractionRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
        ASSERT_TRUE(m_model.LoadJson(kSimulation));
        ASSERT_TRUE(
            m_server.Start(m_location.folder, AcqServerProcess::SimulationFolder({{"FC1", kSimulation}})));
        m_node = m_server.Node();
        // An autosampler, a pump, a UV detector and the collector after it.
        m_server.MakeSystem(*m_node, "FC1", {{9, 1}, {7, 2}, {kUvType, 3}, {kCollectorType, 4}});
        storeMethods("By time", R"(<Collector mode="time" windows="0.5-1.5 2.0-2.5"/>)");
        storeMethods("By peak", QStringLiteral(R"(<Collector mode="peak" threshold="%1" channel="UV A"/>)")
                                    .arg(kThreshold)
                                    .toUtf8()
                                    .constData());
    }

    // An instrument method with the UV detector and the collector's program, and the method set naming it.
    static void storeMethods(const char* name, const char* program)
    {
        InstMeth inst;
        inst.SetName(name);
        inst.setups.push_back(InstSetup(kUvType));
        InstSetup collector(kCollectorType);
        collector.parameters = CString(program);
        inst.setups.push_back(collector);
        ASSERT_EQ(inst.Store("chem"), 0);
        MethSet set;
        set.SetName(name);
        set.instMethName = name;
        ASSERT_EQ(set.Store("chem"), 0);
    }

    static Ids injectionsOf(const char* setName)
    {
        SampleSetDB set;
        EXPECT_EQ(set.Fetch(CString(setName)), 0);
        Ids injections;
        EXPECT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
        return injections;
    }

    static std::vector<FractionDB> fractionsOf(quint32 injection)
    {
        std::vector<FractionDB> out;
        EXPECT_EQ(FractionDB::FetchOfInjection(injection, out), 0);
        return out;
    }

    // The injection's UV chromatogram.
    static std::unique_ptr<Chrom2D> uvOf(quint32 injection)
    {
        Ids chroms;
        EXPECT_EQ(ChromDB::GetInjectionOfChroms(injection, chroms), 0);
        for (quint32 id : chroms) {
            std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            if (dynamic_cast<Chrom2D*>(chrom.get()))
                return std::unique_ptr<Chrom2D>(static_cast<Chrom2D*>(chrom.release()));
        }
        ADD_FAILURE() << "no UV chromatogram";
        return std::make_unique<Chrom2D>();
    }

    // Each fraction collected by peak holds exactly the run of points above the threshold around its
    // peak's apex, as the stored signal shows.
    void expectPeakFractions(quint32 injection, const std::vector<FractionDB>& fractions, int firstTube)
    {
        const std::unique_ptr<Chrom2D> uv = uvOf(injection);
        const std::vector<double>& y = uv->values;
        const double dt = uv->sampleInterval;
        ASSERT_GT(dt, 0.0);
        for (std::size_t p = 0; p < fractions.size(); ++p) {
            SCOPED_TRACE(p);
            const FractionDB& f = fractions[p];
            EXPECT_EQ(f.injId, injection);
            EXPECT_EQ(f.peakNum, int(p) + 1);
            EXPECT_EQ(f.tube, firstTube + int(p));
            EXPECT_LT(f.startTime, m_model.ApexTime(p));
            EXPECT_GT(f.endTime, m_model.ApexTime(p));
            const auto first = std::size_t(std::lround(f.startTime / dt));
            const auto after = std::size_t(std::lround(f.endTime / dt));
            ASSERT_LT(after, y.size());
            ASSERT_GT(first, 0u);
            EXPECT_EQ(f.chromId, uv->id);
            EXPECT_EQ(f.firstIndex, int(first)) << "the review marks the fraction by its points";
            EXPECT_EQ(f.lastIndex, int(after) - 1);
            EXPECT_LE(y[first - 1], kThreshold);
            EXPECT_LE(y[after], kThreshold);
            for (std::size_t k = first; k < after; ++k)
                ASSERT_GT(y[k], kThreshold) << "point " << k;
        }
    }

    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
    ColumnModel m_model;
    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
};

TEST_F(FractionRun, ASetCollectsByTimeAndByPeakIntoTubesInTurn)
{
    acquired::RunSampleSet(*m_node, "FC1", "Collected",
                           {acquired::InjectLine("Mix", 3.0f, "By time"),
                            acquired::InjectLine("Mix", 3.0f, "By peak"),
                            acquired::InjectLine("Mix", 3.0f, "")},
                           "chem");
    const Ids injections = injectionsOf("Collected");
    ASSERT_EQ(injections.size(), 3u);

    // The time windows, tube after tube from the rack's first.
    const std::vector<FractionDB> byTime = fractionsOf(injections[0]);
    ASSERT_EQ(byTime.size(), 2u);
    const struct
    {
        double start, end;
        int tube;
        const char* position;
    } windows[] = {{0.5, 1.5, 1, "A1"}, {2.0, 2.5, 2, "A2"}};
    for (std::size_t k = 0; k < byTime.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(byTime[k].startTime, windows[k].start);
        EXPECT_DOUBLE_EQ(byTime[k].endTime, windows[k].end);
        EXPECT_EQ(byTime[k].tube, windows[k].tube);
        EXPECT_EQ(byTime[k].name, CString(windows[k].position));
        EXPECT_EQ(byTime[k].peakNum, 0);
    }

    // Both peaks, each in a tube of its own, after the tubes the first injection filled.
    const std::vector<FractionDB> byPeak = fractionsOf(injections[1]);
    ASSERT_EQ(byPeak.size(), 2u);
    expectPeakFractions(injections[1], byPeak, 3);
    EXPECT_EQ(byPeak[1].name, CString("A4"));

    // A method set without an instrument method sets up no program: nothing is collected.
    EXPECT_TRUE(fractionsOf(injections[2]).empty());

    // The fractions lead back to their injection.
    quint32 injection = 0;
    ASSERT_EQ(FractionDB::GetInjId(byPeak[0].id, injection), 0);
    EXPECT_EQ(injection, injections[1]);
}

TEST_F(FractionRun, AMethodWithAProgramTheCollectorCannotRunSkipsItsLine)
{
    storeMethods("Bad windows", R"(<Collector mode="time" windows="2.0-1.0"/>)");
    acquired::RunSampleSet(
        *m_node, "FC1", "Refused",
        {acquired::InjectLine("Mix", 1.0f, "Bad windows"), acquired::InjectLine("Mix", 1.0f, "By time")},
        "chem");
    const Ids injections = injectionsOf("Refused");
    ASSERT_EQ(injections.size(), 1u) << "the refused line makes no injection";
    // The run stopped at 1 minute: the first window only, cut short at the run's end.
    const std::vector<FractionDB> f = fractionsOf(injections[0]);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_DOUBLE_EQ(f[0].startTime, 0.5);
    EXPECT_NEAR(f[0].endTime, 1.0, 1e-9);
    EXPECT_EQ(f[0].tube, 1);
}

TEST_F(FractionRun, AnInjectionBrokenOffByACrashKeepsTheFractionsCollectedBeforeIt)
{
    ChromSys client;
    acquired::StartSampleSet(client, "FC1", "Crashed", {acquired::InjectLine("Mix", 3.0f, "By peak")},
                             "chem");
    // Past A's peak, before B's: the project holds no fraction before the injection ends.
    ASSERT_EQ(m_node->AdvanceClock(90000), ACQ_OK);
    const Ids running = injectionsOf("Crashed");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(fractionsOf(running[0]).empty());

    m_server.Kill();
    ASSERT_TRUE(m_server.Restart());
    const std::vector<FractionDB> f = fractionsOf(running[0]);
    ASSERT_EQ(f.size(), 1u) << "A's peak, from the journal";
    expectPeakFractions(running[0], f, 1);
}

} // namespace
