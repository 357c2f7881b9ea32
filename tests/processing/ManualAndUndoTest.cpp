// Manual integration on stored peaks (whose geometry the façade rebuilds); a copy of the result taken
// before an edit (as the review's undo keeps one) brings the peaks back.
#include "ProcessingFixture.h"

#include <cmath>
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
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kSplitPeak, selected, 4.03), 0);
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

TEST_F(ManualAndUndoTest, AddPeakSelectsItAndRefusedEditsChangeNothing)
{
    int selected = -1;
    ASSERT_EQ(Proc::ManIntegrate(m_chrom, m_result, *m_method, Proc::kAddPeak, selected, 7.0, 7.4), 0);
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
        {Proc::kSplitPeak, 1, 9.0, int(kw::proc::Status::TimeOutOfRange)},
        {Proc::kMergePeaks, 0, 0.0, int(kw::proc::Status::NotAdjacent)},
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
