// Manual integration edits keep the table consistent and the areas right.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>
#include <processing/core/ManualIntegration.h>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

class ManualIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A lone peak at 2, a drop-line pair at 5/5.2, a rider skimmed off the tail of the peak at 8,
        // nothing between 10 and 12.
        s.points = 14400;
        s.offset = 5.0;
        s.peaks = {AnalyticPeak::gauss(300, 2.0, 0.05),  AnalyticPeak::gauss(500, 5.0, 0.05), AnalyticPeak::gauss(400, 5.2, 0.05),
                   {1.0, 8.0, 0.05, 0.08}, AnalyticPeak::gauss(60, 8.45, 0.04), AnalyticPeak::gauss(100, 11.0, 0.05)};
        s.peaks[3].area = 2000.0 / s.peaks[3].height();
        s.generate();
        IntegrationParams p;
        p.peakWidth = 0.2;
        p.threshold = 20.0;
        p.skim = true;
        p.events = {{EventKind::InhibitOn, 10.0, 0}, {EventKind::InhibitOff, 12.0, 0}};
        ASSERT_EQ(Integrator::integrate(s.trace(), p, peaks), Status::Ok);
        ASSERT_EQ(codes(), "BB BV VB BB TT");
        ASSERT_EQ(peaks[4].parent, 3);
    }

    std::string codes() const
    {
        std::string out;
        for (const Peak& p : peaks)
            out += (out.empty() ? "" : " ") + p.code();
        return out;
    }

    double total() const
    {
        double sum = 0.0;
        for (const Peak& p : peaks)
            sum += p.area;
        return sum;
    }

    SyntheticChromatogram s;
    std::vector<Peak> peaks;
};

} // namespace

TEST_F(ManualIntegrationTest, AddsAPeakWhereThereIsRoomOnly)
{
    const ManualIntegration edit(s.trace(), 0.2);
    std::size_t index = 99;
    ASSERT_EQ(edit.add(peaks, 10.6, 11.4, &index), Status::Ok);
    EXPECT_EQ(index, 5u);
    EXPECT_EQ(peaks[5].code(), "MM");
    EXPECT_NEAR(peaks[5].retentionTime, 11.0, s.interval);
    EXPECT_NEAR(peaks[5].area, s.peaks[5].area, 0.001 * s.peaks[5].area);

    const std::vector<Peak> before = peaks;
    EXPECT_EQ(edit.add(peaks, 1.9, 2.5), Status::PeakOverlap);
    EXPECT_EQ(edit.add(peaks, 11.5, 11.0), Status::InvalidArgument);
    EXPECT_EQ(edit.add(peaks, 11.5, 99.0), Status::TimeOutOfRange);
    EXPECT_EQ(edit.add(peaks, NAN, 11.9), Status::InvalidArgument);
    EXPECT_EQ(peaks.size(), before.size());

    std::vector<Peak> alone;
    EXPECT_EQ(ManualIntegration(s.trace(), 1e20).add(alone, 10.6, 11.4), Status::Ok); // an absurd width
}

TEST_F(ManualIntegrationTest, DeletesPeaksButNotParentsOfRiders)
{
    const ManualIntegration edit(s.trace(), 0.2);
    const double parentWithRider = peaks[3].area + peaks[4].area;
    EXPECT_EQ(edit.remove(peaks, 3), Status::PeakHasMembers);
    EXPECT_EQ(edit.remove(peaks, 9), Status::PeakIndexOutOfRange);
    ASSERT_EQ(edit.remove(peaks, 4), Status::Ok); // the rider goes back into its parent
    EXPECT_NEAR(peaks[3].area, parentWithRider, 1e-9 * parentWithRider);
    ASSERT_EQ(edit.remove(peaks, 0), Status::Ok);
    EXPECT_EQ(codes(), "BV VB BB");
    double percent = 0.0;
    for (const Peak& p : peaks)
        percent += p.areaPercent;
    EXPECT_NEAR(percent, 100.0, 1e-9);
}

TEST_F(ManualIntegrationTest, MovesBoundsAndDropLines)
{
    const ManualIntegration edit(s.trace(), 0.2);
    const double pair = peaks[1].area + peaks[2].area;
    // The shared drop line moves for both peaks; together they keep their area.
    ASSERT_EQ(edit.moveEnd(peaks, 1, 5.05), Status::Ok);
    EXPECT_DOUBLE_EQ(peaks[1].endTime, peaks[2].startTime);
    EXPECT_NEAR(peaks[1].endTime, 5.05, s.interval);
    EXPECT_NEAR(peaks[1].area + peaks[2].area, pair, 1e-6 * pair);
    ASSERT_EQ(edit.moveStart(peaks, 2, 5.1), Status::Ok);
    EXPECT_NEAR(peaks[1].endTime, 5.1, s.interval);
    EXPECT_NEAR(peaks[1].area + peaks[2].area, pair, 1e-6 * pair);
    EXPECT_EQ(edit.moveStart(peaks, 2, 4.0), Status::PeakOverlap); // past the neighbour's start
    EXPECT_EQ(edit.moveEnd(peaks, 1, peaks[2].endTime + 0.01),
              Status::PeakOverlap); // past the neighbour's end

    // Pulling a baseline bound into the peak cuts area off and marks the bound as manual.
    const double lone = peaks[0].area;
    ASSERT_EQ(edit.moveStart(peaks, 0, 1.95), Status::Ok);
    EXPECT_EQ(peaks[0].code(), "MB");
    EXPECT_LT(peaks[0].area, 0.8 * lone);
    EXPECT_EQ(edit.moveStart(peaks, 0, 3.0), Status::TimeOutOfRange);                     // after its own end
    EXPECT_EQ(edit.moveEnd(peaks, 0, peaks[0].startTime - 0.01), Status::TimeOutOfRange); // before its start
    EXPECT_EQ(edit.moveEnd(peaks, 0, 5.0), Status::PeakOverlap);    // into the next peak
    EXPECT_EQ(edit.moveEnd(peaks, 3, 8.3), Status::PeakHasMembers); // would cut off the rider
}

TEST_F(ManualIntegrationTest, SplitAndMergeAreInverse)
{
    const ManualIntegration edit(s.trace(), 0.2);
    const Peak whole = peaks[0];
    ASSERT_EQ(edit.split(peaks, 0, 2.0), Status::Ok);
    EXPECT_EQ(codes(), "BV VB BV VB BB TT");
    EXPECT_NEAR(peaks[0].area, peaks[1].area, 0.01 * whole.area);
    EXPECT_NEAR(peaks[0].area + peaks[1].area, whole.area, 1e-9 * whole.area);
    EXPECT_EQ(peaks[5].parent, 4); // the rider follows its parent's new index
    ASSERT_EQ(edit.merge(peaks, 0), Status::Ok);
    EXPECT_EQ(codes(), "BB BV VB BB TT");
    EXPECT_NEAR(peaks[0].area, whole.area, 1e-9 * whole.area);
    EXPECT_NEAR(peaks[0].retentionTime, whole.retentionTime, 1e-12);

    EXPECT_EQ(edit.merge(peaks, 0), Status::NotAdjacent); // a baseline gap lies between
    EXPECT_EQ(edit.merge(peaks, 4), Status::NotAdjacent); // a rider
    EXPECT_EQ(edit.split(peaks, 0, 4.0), Status::TimeOutOfRange);
    EXPECT_EQ(edit.split(peaks, 3, 8.0), Status::PeakHasMembers);
    const double pair = peaks[1].area + peaks[2].area;
    ASSERT_EQ(edit.merge(peaks, 1), Status::Ok);
    EXPECT_EQ(peaks[1].code(), "BB");
    EXPECT_NEAR(peaks[1].area, pair, 1e-9 * pair);
}
