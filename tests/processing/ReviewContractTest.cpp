// The engine as the review calls it: the long argument lists, member peaks, the branded algorithms
// chosen by the method, the smoothing-and-offset copy and the event check.
#include "ProcessingFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <processing/core/Status.h>

namespace {

// Sets the three times and leaves name, area and amount at their defaults, which is enough for the
// tests of naming and membership, where no signal is integrated.
Peak spanPeak(double start, double apex, double end)
{
    Peak p;
    p.startTime = start;
    p.retentionTime = apex;
    p.endTime = end;
    return p;
}

TEST(ReviewContract, TheLongFormsIntegrateAndRemeasureAfterTheReviewDeletedAPeak)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    Chrom2D chrom = proctest::ChromOf(trace);
    auto method = proctest::MethodWith(proctest::ThreePeakParams(trace));
    Result result;
    Chroms subs, companions;
    ASSERT_EQ(Proc::Integrate(&chrom, &result, method.get(), nullptr, subs, nullptr, false, nullptr, nullptr,
                              nullptr, nullptr, true, nullptr, false, nullptr),
              0);
    ASSERT_EQ(result.peaks.size(), 3u);
    EXPECT_EQ(result.peaks[1].name, "B");

    // The review takes peak A out itself and names the peak it selects.
    result.peaks.erase(result.peaks.begin());
    // With A already gone, index 0 is B. The call must not take a second peak out: two peaks stay,
    // and B, which stood second, now carries number 1.
    int selected = 0;
    ASSERT_EQ(Proc::ManIntegrate(&chrom, &result, method.get(), nullptr, false, false, Proc::kDeletePeak,
                                 selected, &result, companions, nullptr, 1, -50000.0, -50000.0, nullptr,
                                 nullptr),
              0);
    ASSERT_EQ(result.peaks.size(), 2u);
    EXPECT_EQ(result.peaks[0].name, "B");
    EXPECT_EQ(result.peaks[0].number, 1);

    // A selection beyond the peaks is refused and leaves the result alone; so is a missing channel.
    selected = 2;
    // Two peaks are left, so 2 is the first index past the end. The copy is needed because the
    // same result is passed as input and output.
    const Peaks before = result.peaks;
    EXPECT_EQ(Proc::ManIntegrate(&chrom, &result, method.get(), nullptr, false, false, Proc::kDeletePeak,
                                 selected, &result, companions, nullptr, 1, -50000.0, -50000.0, nullptr,
                                 nullptr),
              int(kw::proc::Status::PeakIndexOutOfRange));
    EXPECT_EQ(result.peaks.size(), before.size());
    EXPECT_EQ(Proc::Integrate(nullptr, &result, method.get(), nullptr, subs, nullptr, false, nullptr, nullptr,
                              nullptr, nullptr, true, nullptr, false, nullptr),
              PROC_NO_DATA);
}

TEST(ReviewContract, NamingThePeaksAsTheyStandKeepsNamesNoComponentGave)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    auto method = proctest::MethodWith(proctest::ThreePeakParams(trace));
    Result result;
    // Components A, B and C stand at 2, 4 and 6 minutes.
    result.peaks = {spanPeak(1.8, 2.0, 2.2), spanPeak(2.8, 3.0, 3.2), spanPeak(4.8, 5.0, 5.2),
                    spanPeak(5.8, 6.0, 6.2)};
    // Windows are 0.2 wide. The peak at 3.0 is a whole minute from A and B, so no component claims
    // it and its own name stays. The peak at 5.0 is just as far from B at 4.0, but its name is a
    // component's, so it is cleared.
    result.peaks[1].name = "Impurity";
    result.peaks[2].name = "B"; // no longer where B is looked for
    ASSERT_EQ(Proc::NamePeaks(result, *method), 0);
    std::vector<CString> names;
    for (const Peak& p : result.peaks)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<CString>{"A", "Impurity", "", "C"}));
}

TEST(ReviewContract, NamedPeaksTakeTheAmountTheirComponentExpectsOfTheSample)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ProcMethParams params = proctest::ThreePeakParams(trace);
    // A: one value for "Spiked" samples and one for the rest; B: none; C: a value left unset.
    params.components[0].defaultValues = {{"Default", 2.0, -50000.0}, {"Spiked", 5.0, -50000.0}};
    // In the place of the amount, -50000.0 stands for a value not set; C's entry must therefore
    // count as no amount, not as a large negative one.
    params.components[2].defaultValues = {{"Default", -50000.0, 3.0}};
    auto method = proctest::MethodWith(params);
    struct Case
    {
        const char* sample;
        double amountOfA;
    };
    // The sample "spiked" finds the entry "Spiked", so case does not matter, and takes 5.0.
    // "Blank" has no entry of its own and falls back to "Default", 2.0.
    for (const Case& c : {Case{"spiked", 5.0}, Case{"Blank", 2.0}, Case{"", 2.0}}) {
        SCOPED_TRACE(c.sample);
        Result result;
        result.peaks = {spanPeak(1.8, 2.0, 2.2), spanPeak(3.8, 4.0, 4.2), spanPeak(5.8, 6.0, 6.2)};
        ASSERT_EQ(Proc::NamePeaksAndSetDefaultAmts(result, *method, c.sample), 0);
        EXPECT_EQ(result.peaks[0].name, CString("A"));
        EXPECT_EQ(result.peaks[0].amount, c.amountOfA);
        // NaN is unequal even to itself, so a missing amount has to be tested with isnan and not
        // by comparison.
        EXPECT_TRUE(std::isnan(result.peaks[1].amount)) << "no default value";
        EXPECT_TRUE(std::isnan(result.peaks[2].amount)) << "an unset default value";
    }
}

TEST(ReviewContract, APeakInsideAWiderOnesSpanIsItsMember)
{
    // The span 2.2 to 2.8 lies within 1.0 to 3.0, so peak 1 belongs to peak 0. Peak 2 starts at
    // 3.0, just where peak 0 ends, and touching is not being inside.
    const Peaks peaks{spanPeak(1.0, 1.5, 3.0), spanPeak(2.2, 2.4, 2.8), spanPeak(3.0, 3.5, 4.0)};
    EXPECT_EQ(Proc::PeakOwner(peaks, 1), 0);
    EXPECT_EQ(Proc::PeakOwner(peaks, 0), -1);
    EXPECT_EQ(Proc::PeakOwner(peaks, 2), -1);
    EXPECT_EQ(Proc::MemberPeaks(peaks, 0), std::vector<int>{1});
    EXPECT_TRUE(Proc::MemberPeaks(peaks, 2).empty());
    // An index past the peaks gives the same -1 as a peak without an owner, so callers cannot tell
    // the two apart by the return value.
    EXPECT_EQ(Proc::PeakOwner(peaks, 7), -1);
}

TEST(ReviewContract, TheMethodsAlgorithmChoosesTheDetector)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom2D chrom = proctest::ChromOf(trace);
    ProcMethParams params = proctest::ThreePeakParams(trace);
    // Both sets of detection parameters are filled in, so that changing intAlgorithm alone
    // switches the detector.
    params.tarnwick.peakWidth = params.intParam.peakWidth;
    params.tarnwick.threshold = 50.0;
    for (int algorithm : {1, 2}) {
        SCOPED_TRACE(algorithm);
        params.intAlgorithm = algorithm;
        Result result;
        ASSERT_EQ(Proc::Integrate(chrom, result, *proctest::MethodWith(params)), 0);
        ASSERT_EQ(result.peaks.size(), 3u);
        EXPECT_EQ(result.peaks[2].name, "C");
        // The trace gives 30 over minutes and the result keeps seconds, so 1800 is expected; 3
        // percent allows 54 either way, room for noise and for two detectors that place peak ends
        // differently.
        EXPECT_NEAR(result.peaks[2].area, 30.0 * proctest::kSecondsPerMinute,
                    30.0 * proctest::kSecondsPerMinute * 0.03);
    }
    // Only 1 and 2 are accepted above. Another number has to be refused as a bad method and not
    // fall back to one of them.
    params.intAlgorithm = 3;
    Result result;
    EXPECT_EQ(Proc::Integrate(chrom, result, *proctest::MethodWith(params)), PROC_BAD_METHOD);
}

TEST(ReviewContract, SmoothAndOffsetMakesAMovedDerivedCopy)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom2D chrom = proctest::ChromOf(trace);
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Chrom2D out;
        // The offset of 0.5 moves the start time while the number of points stays, so the whole
        // trace shifts. The values must differ for each of the three kinds, which shows that kind
        // 0 also changes the signal.
        ASSERT_EQ(Proc::SmoothAndOffset(chrom, {0.5, kind, 15, 1}, out), 0);
        EXPECT_EQ(out.values.size(), chrom.values.size());
        EXPECT_DOUBLE_EQ(out.startTime, chrom.startTime + 0.5);
        EXPECT_EQ(out.derived, 1);
        EXPECT_NE(out.values, chrom.values);
    }
    Chrom2D out;
    // Kind 3 follows the last one accepted above and is refused with the same code as an unknown
    // algorithm.
    EXPECT_EQ(Proc::SmoothAndOffset(chrom, {0.0, 3, 15, 1}, out), PROC_BAD_METHOD);
}

TEST(ReviewContract, TheEventCheckNamesTheFirstUnusableEvent)
{
    IntParam params;
    // Starts at 0, a valid index, so that the -1 below proves the call itself resets it when no
    // event is at fault.
    int bad = 0;
    EXPECT_EQ(Proc::CheckEvents(params, bad), 0);
    EXPECT_EQ(bad, -1);
    // The first event may carry 0.0 as its last number, but a peak width of zero is unusable, so
    // the index reported is 1.
    params.events = {{IntEvent::kValleyOn, 1.0, 0.0}, {IntEvent::kSetPeakWidth, 2.0, 0.0}};
    EXPECT_EQ(Proc::CheckEvents(params, bad), int(kw::proc::Status::InvalidEvent));
    EXPECT_EQ(bad, 1);
    // A kind beyond the known ones is answered with another code than a known kind whose numbers
    // are unusable.
    params.events = {{IntEvent::kKindCount + 4, 1.0, 0.0}};
    EXPECT_EQ(Proc::CheckEvents(params, bad), PROC_BAD_METHOD);
}

TEST(ReviewContract, SampleInformationComesFromTheChannelAndTheVial)
{
    Chrom2D chrom;
    chrom.id = 7;
    chrom.injId = 8;
    chrom.channel = "UV1";
    VialDB vial;
    vial.id = 9;
    Result result;
    ProcMethodSet::AssignSampleInfo(&chrom, &result, &vial);
    EXPECT_EQ(result.chromId, 7u);
    EXPECT_EQ(result.injId, 8u);
    EXPECT_EQ(result.vialId, 9u);
    EXPECT_EQ(result.channel, "UV1");
    // Without a channel the call leaves the ids of the earlier call in place; 7 is still there
    // afterwards and has not been reset to 0.
    ProcMethodSet::AssignSampleInfo(nullptr, &result, &vial); // nothing to copy from
    EXPECT_EQ(result.chromId, 7u);
}

} // namespace
