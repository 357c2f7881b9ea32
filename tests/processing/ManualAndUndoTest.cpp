// Manual integration on stored peaks (whose geometry the façade rebuilds); a copy of the result taken
// before an edit (as the review's undo keeps one) brings the peaks back.
#include "ProcessingFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <processing/core/Status.h>

namespace {

class ManualAndUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
        m_chrom = proctest::ChromOf(m_trace);
        m_method = proctest::MethodWith(proctest::ThreePeakParams(m_trace));
        ASSERT_EQ(Proc::Integrate(m_chrom, m_result, *m_method), 0);
        ASSERT_EQ(m_result.peaks.size(), 3u);
    }

    static std::vector<double> areas(const Result& r)
    {
        std::vector<double> out;
        for (const Peak& p : r.peaks)
            out.push_back(p.area);
        return out;
    }

    kwtest::SyntheticChromatogram m_trace;
    Chrom2D m_chrom;
    std::unique_ptr<ProcMeth> m_method;
    Result m_result;
};

TEST_F(ManualAndUndoTest, ACopyTakenBeforeTheEditRestoresThePeakTable)
{
    const std::vector<double> before = areas(m_result);
    std::unique_ptr<Result> saved = m_result.Clone();

    int selected = 1;
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kDeletePeak, selected), 0);
    ASSERT_EQ(m_result.peaks.size(), 2u);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(m_result.peaks[1].name, CString("C"));
    EXPECT_EQ(m_result.peaks[1].number, 2);

    m_result = *saved;
    EXPECT_EQ(areas(m_result), before);
    EXPECT_EQ(m_result.peaks[1].name, CString("B"));
}

TEST_F(ManualAndUndoTest, SplitKeepsTheAreaAndMergeJoinsItAgain)
{
    const double b = m_result.peaks[1].area;
    int selected = 1;
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kSplitAtTime, selected, 4.03), 0);
    ASSERT_EQ(m_result.peaks.size(), 4u);
    // The rebuilt baseline runs through the signal at the peak's bounds; the noise there moves it a little.
    EXPECT_NEAR(m_result.peaks[1].area + m_result.peaks[2].area, b, 0.005 * b);
    EXPECT_EQ(m_result.peaks[1].name, CString("B"));
    EXPECT_EQ(m_result.peaks[2].name, CString(""));

    // The two halves share a drop line, which the rebuilt geometry must see to merge them.
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kMergePeaks, selected), 0);
    ASSERT_EQ(m_result.peaks.size(), 3u);
    EXPECT_NEAR(m_result.peaks[1].area, b, 0.005 * b);
}

TEST_F(ManualAndUndoTest, NewBaselineSelectsItsPeakAndRefusedEditsChangeNothing)
{
    int selected = -1;
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kNewBaseline, selected, 7.0, 7.4), 0);
    ASSERT_EQ(m_result.peaks.size(), 4u);
    EXPECT_EQ(selected, 3);

    const std::vector<double> before = areas(m_result);
    struct Case
    {
        Proc::ManualType type;
        int index;
        double time;
        int status;
    };
    const Case cases[] = {
        {Proc::kDeletePeak, 4, 0.0, int(kw::proc::Status::PeakIndexOutOfRange)},
        {Proc::kDeletePeak, -1, 0.0, int(kw::proc::Status::PeakIndexOutOfRange)},
        {Proc::kDeleteMemberPeak, 0, 0.0, int(kw::proc::Status::PeakIndexOutOfRange)}, // a main peak
        {Proc::kSplitAtTime, 1, 9.0, int(kw::proc::Status::TimeOutOfRange)},
        {Proc::kMergePeaks, 0, 0.0, int(kw::proc::Status::NotAdjacent)},
        {Proc::kSplitAtTime, 1, std::nan(""), int(kw::proc::Status::InvalidArgument)},
        {Proc::kBaselinePoint, 0, 7.7, int(kw::proc::Status::TimeOutOfRange)}, // no peak there
        {static_cast<Proc::ManualType>(42), 0, 0.0, PROC_BAD_MANUAL_TYPE},
    };
    for (const Case& c : cases) {
        int index = c.index;
        EXPECT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, c.type, index, c.time), c.status)
            << int(c.type) << "/" << c.index;
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(areas(m_result), before);
    }
}

} // namespace

namespace {

// A small rider skimmed off the tail of a large peak: the rebuilt geometry must know it is a member.
TEST(ManualIntegrationOnRiders, MemberPeaksAreDeletedOnTheirOwnAndSelectTheirOwner)
{
    kwtest::SyntheticChromatogram s;
    s.points = 12000;
    s.offset = 20.0;
    s.drift = 1.0;
    s.noise = 0.5;
    s.seed = 4;
    kwtest::AnalyticPeak parent{1.0, 5.0, 0.05, 0.08};
    parent.area = 2000.0 / parent.height();
    const double riderHeight = 60.0, riderSigma = 0.04;
    s.peaks = {parent, {riderHeight * riderSigma * std::sqrt(2.0 * M_PI), 5.45, riderSigma, 0.0}};
    s.generate();

    ProcMethParams params;
    params.intParam.peakWidth = 0.2;
    params.intParam.threshold = s.threshold(0.2);
    params.intParam.minHeight = 20.0 * s.noise;
    params.intParam.skim = true;
    params.intParam.skimRatio = 10.0;
    const auto method = proctest::MethodWith(params);
    const Chrom2D chrom = proctest::ChromOf(s);
    Result result;
    ASSERT_EQ(Proc::Integrate(chrom, result, *method), 0);
    ASSERT_EQ(result.peaks.size(), 2u);

    int selected = 0;
    EXPECT_EQ(Proc::ManIntegrate(chrom, result, *method, Proc::kDeletePeak, selected),
              int(kw::proc::Status::PeakHasMembers));
    selected = 1;
    ASSERT_EQ(Proc::ManIntegrate(chrom, result, *method, Proc::kDeleteMemberPeak, selected), 0);
    ASSERT_EQ(result.peaks.size(), 1u);
    EXPECT_EQ(selected, 0);
}

} // namespace

namespace {

// Two peaks parted by a drop line under one baseline: each manual type by its number.
class ManualTypesOnTwoPeaks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_trace.points = 4800; // 4 minutes at 20 Hz
        m_trace.offset = 5.0;
        m_trace.noise = 0.01;
        m_trace.seed = 7;
        m_trace.peaks = {kwtest::AnalyticPeak::gauss(40.0, 1.8, 0.06),
                         kwtest::AnalyticPeak::gauss(30.0, 2.1, 0.06)};
        m_trace.generate();
        m_chrom = proctest::ChromOf(m_trace);
        ProcMethParams params;
        params.intParam.peakWidth = 0.25;
        params.intParam.threshold = m_trace.threshold(0.25);
        params.intParam.minHeight = 1.0;
        m_method = proctest::MethodWith(params);
        ASSERT_EQ(Proc::Integrate(m_chrom, m_result, *m_method), 0);
        ASSERT_EQ(m_result.peaks.size(), 2u);
        ASSERT_DOUBLE_EQ(m_result.peaks[0].endTime, m_result.peaks[1].startTime);
    }

    kwtest::SyntheticChromatogram m_trace;
    Chrom2D m_chrom;
    std::unique_ptr<ProcMeth> m_method;
    Result m_result;
};

TEST_F(ManualTypesOnTwoPeaks, EachTypeEditsThePeaksItNames)
{
    const Peaks before = m_result.peaks;
    const double valley = before[0].endTime;
    const double tolerance = 0.051; // one sample
    struct Case
    {
        int type;
        int index;
        double time1, time2;
        std::size_t peaks;
        int selected;
        std::function<void(const Peaks&)> check;
    };
    const Case cases[] = {
        {1, -1, 3.0, 3.4, 3, 2, [&](const Peaks& p) { EXPECT_NEAR(p[2].startTime, 3.0, tolerance); }},
        {2, 0, 0, 0, 1, 0, [&](const Peaks& p) { EXPECT_NEAR(p[0].retentionTime, 2.1, 0.01); }},
        // The baseline's start is the first peak's, whichever peak of the two names it.
        {3, 1, 1.4, 0, 2, 1, [&](const Peaks& p) { EXPECT_NEAR(p[0].startTime, 1.4, tolerance); }},
        {4, 0, 2.6, 0, 2, 0, [&](const Peaks& p) { EXPECT_NEAR(p[1].endTime, 2.6, tolerance); }},
        {5, 1, valley + 0.1, 0, 2, 1,
         [&](const Peaks& p) {
             EXPECT_NEAR(p[1].startTime, valley + 0.1, tolerance);
             EXPECT_DOUBLE_EQ(p[0].endTime, p[1].startTime);
         }},
        {6, 0, valley - 0.1, 0, 2, 0,
         [&](const Peaks& p) { EXPECT_NEAR(p[1].startTime, valley - 0.1, tolerance); }},
        {7, 0, 1.8, 0, 3, 0, [&](const Peaks& p) { EXPECT_NEAR(p[0].endTime, 1.8, tolerance); }},
        // The baseline now touches the signal in the valley, which stands above the common baseline.
        {8, -1, valley, 0, 2, 0,
         [&](const Peaks& p) {
             EXPECT_LT(p[0].area, before[0].area);
             EXPECT_LT(p[1].area, before[1].area);
         }},
    };
    for (const Case& c : cases) {
        Result result = m_result;
        int selected = c.index;
        ASSERT_EQ(Proc::ManIntegrate(m_chrom, result, *m_method, Proc::ManualType(c.type), selected, c.time1,
                                     c.time2),
                  0)
            << "type " << c.type;
        EXPECT_EQ(result.peaks.size(), c.peaks) << "type " << c.type;
        EXPECT_EQ(selected, c.selected) << "type " << c.type;
        if (result.peaks.size() == c.peaks)
            c.check(result.peaks);
    }

    // Type 9 takes only a member; a main peak is refused and the peaks stay.
    int selected = 0;
    EXPECT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kDeleteMemberPeak, selected),
              int(kw::proc::Status::PeakIndexOutOfRange));
    EXPECT_EQ(m_result.peaks.size(), 2u);
}

// The review passes -50000.0 for a time it has none for: an edit that needs one is refused unchanged.
TEST_F(ManualTypesOnTwoPeaks, TheReviewsUnsetTimeIsRefused)
{
    Chrom2D chrom = m_chrom;
    const Peaks before = m_result.peaks;
    Chroms companions;
    for (Proc::ManualType type : {Proc::kSplitAtTime, Proc::kNewBaseline, Proc::kBaselinePoint}) {
        int selected = 0;
        EXPECT_NE(Proc::ManIntegrate(&chrom, &m_result, m_method.get(), nullptr, false, false, type, selected,
                                     nullptr, companions, nullptr, 1, -50000.0, -50000.0, nullptr, nullptr),
                  0);
        EXPECT_EQ(m_result.peaks.size(), before.size());
        EXPECT_DOUBLE_EQ(m_result.peaks[0].area, before[0].area);
    }
}

} // namespace
