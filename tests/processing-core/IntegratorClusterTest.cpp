// Clusters of overlapping peaks keep their area: the drop lines split it, none of it is lost, over the
// whole range of peak widths and thresholds a method may set.
#include "SyntheticRuns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>

using namespace kw::proc;
using kwtest::Heights;

namespace {

// Every true apex has a found apex within one standard deviation.
bool allFound(const kwtest::SyntheticChromatogram& s, const std::vector<Peak>& found)
{
    for (const kwtest::AnalyticPeak& truth : s.peaks)
        if (std::none_of(found.begin(), found.end(), [&](const Peak& p) {
                return std::abs(p.retentionTime - truth.centre) < truth.sigma;
            }))
            return false;
    return true;
}

// The area of the peaks found over the cluster: those that reach into it, noise peaks among its own
// included, since drop lines share the cluster's area among them.
double clusterArea(const kwtest::SyntheticChromatogram& s, const std::vector<Peak>& peaks)
{
    const double from = s.peaks.front().centre - 4.0 * s.peaks.front().sigma;
    const double to = s.peaks.back().centre + 4.0 * s.peaks.back().sigma;
    double sum = 0.0;
    for (const Peak& p : peaks)
        if (p.endTime > from && p.startTime < to)
            sum += p.area;
    return sum;
}

double trueArea(const kwtest::SyntheticChromatogram& s)
{
    double sum = 0.0;
    for (const kwtest::AnalyticPeak& p : s.peaks)
        sum += p.area;
    return sum;
}

} // namespace

// Wherever a width and threshold find every peak of the cluster, the peaks found over it hold its area
// within 0.5 %. A cluster's tail is judged against the cluster's baseline, so a drop line high up in it
// ends nothing.
TEST(IntegratorClusters, EveryGridPointThatFindsAllPeaksKeepsTheClusterArea)
{
    int points = 0, complete = 0;
    for (int count : {2, 3, 5, 12})
        for (Heights heights : {Heights::Rising, Heights::Falling, Heights::Mixed})
            for (double resolution : {0.8, 1.0, 1.25, 1.5})
                for (double noise : {0.0, 0.2}) {
                    const kwtest::SyntheticChromatogram s =
                        kwtest::clusterRun(count, heights, resolution, noise);
                    for (double width : {0.2, 0.3, 0.5, 0.8, 1.0})
                        for (double threshold : {0.2, 1.0, 5.0, 20.0, 50.0}) {
                            IntegrationParams params;
                            params.peakWidth = width;
                            params.threshold = threshold;
                            std::vector<Peak> found;
                            ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
                            ++points;
                            if (!allFound(s, found))
                                continue;
                            ++complete;
                            EXPECT_NEAR(clusterArea(s, found), trueArea(s), 0.005 * trueArea(s))
                                << count << " peaks, heights " << int(heights) << ", Rs " << resolution
                                << ", noise " << noise << ", width " << width << ", threshold " << threshold;
                        }
                }
    // Most of the grid finds every peak; the rest (widths far above the peaks', thresholds far above
    // their slopes) is no test of the area.
    EXPECT_GT(complete, points * 3 / 4);
}

// Three peaks of heights 100, 60 and 35 at resolution 1.0 with noise, threshold 1: every width from 0.3
// to 0.8 finds all three, with their areas.
TEST(IntegratorClusters, ThreePeaksAtResolutionOneKeepTheirAreasAtEveryWidth)
{
    kwtest::SyntheticChromatogram s;
    s.points = 12000;
    s.noise = 0.2;
    s.peaks = {kwtest::AnalyticPeak::gauss(100.0, 4.0, 0.1), kwtest::AnalyticPeak::gauss(60.0, 4.4, 0.1),
               kwtest::AnalyticPeak::gauss(35.0, 4.8, 0.1)};
    s.generate();
    for (double width : {0.3, 0.4, 0.5, 0.6, 0.7, 0.8}) {
        SCOPED_TRACE("width " + std::to_string(width));
        IntegrationParams params;
        params.peakWidth = width;
        params.threshold = 1.0;
        params.minArea = 0.5; // the noise bumps a low threshold lets through
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_NEAR(clusterArea(s, found), trueArea(s), 0.005 * trueArea(s));
        EXPECT_EQ(found[0].code(), "BV");
        EXPECT_EQ(found[2].code(), "VB");
    }
}
