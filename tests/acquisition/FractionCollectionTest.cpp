// The simulated fraction collector's programs and what it collects from a signal.
#include <gtest/gtest.h>
#include <servers/acquisition/FractionCollection.h>

TEST(FractionCollector, ReadsOnlyWholeProgramsFromTheMethod)
{
    const struct
    {
        const char* xml;
        bool ok;
    } cases[] = {
        {R"(<Collector mode="time" windows="1.0-1.5 2.0-2.5"/>)", true},
        {R"(<Collector mode="peak" threshold="0.05" channel="UV"/>)", true},
        {R"(<Collector mode="peak" threshold="0.05"/>)", true},
        {R"(<Collector mode="time" windows=""/>)", false},                // nothing to collect
        {R"(<Collector mode="time" windows="1.5-1.0"/>)", false},         // backwards
        {R"(<Collector mode="time" windows="1.0-2.0 1.5-2.5"/>)", false}, // overlapping
        {R"(<Collector mode="time" windows="-1-2"/>)", false},
        {R"(<Collector mode="time" windows="1.0-nan"/>)", false},
        {R"(<Collector mode="peak" threshold="high"/>)", false},
        {R"(<Collector mode="peak"/>)", false},
        {R"(<Collector mode="volume" windows="1-2"/>)", false},
        {R"(<Collector mode="time" windows="1-2")", false}, // not well-formed
        {"", false},
    };
    for (const auto& c : cases) {
        CollectorProgram program;
        EXPECT_EQ(CollectorProgram::Read(CString(c.xml), program), c.ok) << c.xml;
    }
    CollectorProgram program;
    ASSERT_TRUE(
        CollectorProgram::Read(CString(R"(<Collector mode="time" windows="1.0-1.5 2.0-2.5"/>)"), program));
    ASSERT_EQ(program.windows.size(), 2u);
    EXPECT_DOUBLE_EQ(program.windows[1].first, 2.0);
    EXPECT_DOUBLE_EQ(program.windows[1].second, 2.5);
}

TEST(FractionCollector, TimeWindowsFillTubesInTurnUntilTheRunOrTheRackEnds)
{
    FractionCollection c;
    c.program.windows = {{0.5, 1.0}, {1.5, 2.5}, {3.0, 3.5}};
    c.rack = {2, 2};
    c.firstTube = 2;
    // A run stopped at 2.0 minutes cuts its second window short and never reaches the third.
    const std::vector<CollectedFraction> stopped = CollectFractions(c, {}, 0.0, 2.0);
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_DOUBLE_EQ(stopped[0].start, 0.5);
    EXPECT_DOUBLE_EQ(stopped[0].end, 1.0);
    EXPECT_EQ(stopped[0].tube, 2);
    EXPECT_EQ(stopped[0].position, QStringLiteral("A2"));
    EXPECT_EQ(stopped[0].peak, 0);
    EXPECT_DOUBLE_EQ(stopped[1].end, 2.0);
    EXPECT_EQ(stopped[1].position, QStringLiteral("B1"));
    // The whole run: the rack holds three tubes from the second on, so the fourth window would go to waste.
    c.program.windows.emplace_back(3.6, 3.8);
    const std::vector<CollectedFraction> whole = CollectFractions(c, {}, 0.0, 4.0);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole.back().tube, 4);
    EXPECT_EQ(whole.back().position, QStringLiteral("B2"));
}

TEST(FractionCollector, EachPeakAboveTheThresholdGoesToATubeOfItsOwn)
{
    FractionCollection c;
    c.program.mode = CollectorProgram::Mode::Peak;
    c.program.threshold = 1.0;
    c.rack = {8, 12};
    // Points 0.1 minutes apart: a peak over points 2-4, one that touches the threshold only (not above it),
    // one over 8-9 and one the run's end cuts off.
    const std::vector<double> signal{0, 0.5, 2, 3, 2, 0.5, 1.0, 0.5, 4, 4, 0, 0, 5};
    const std::vector<CollectedFraction> f = CollectFractions(c, signal, 0.1, 1.2);
    ASSERT_EQ(f.size(), 3u);
    const struct
    {
        double start, end;
        int tube, peak;
    } expected[] = {{0.2, 0.5, 1, 1}, {0.8, 1.0, 2, 2}, {1.2, 1.2, 3, 3}};
    for (std::size_t k = 0; k < f.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(f[k].start, expected[k].start, 1e-12);
        EXPECT_NEAR(f[k].end, expected[k].end, 1e-12);
        EXPECT_EQ(f[k].tube, expected[k].tube);
        EXPECT_EQ(f[k].peak, expected[k].peak);
    }
    // A full rack collects nothing more.
    c.firstTube = 97;
    EXPECT_TRUE(CollectFractions(c, signal, 0.1, 1.2).empty());
}
