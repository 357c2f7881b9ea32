// MS data: the base-peak, extracted-ion and total-ion traces taken out of the scans, and the masses of
// the peaks found on them.
#include <cmath>
#include <gtest/gtest.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <processing/Proc.h>

namespace {

// Masses 100..109; scan s holds 10 * s at mass 103, s at 104 and 1 everywhere else, scan 3 also 500 at 107.
Chrom3DMS scans()
{
    // Values lie scan after scan, ten masses each, so mass 103 of scan 2 is at index 23.
    Chrom3DMS data;
    data.channel = "MS";
    data.sampleInterval = 0.01;
    data.wavelengthStart = 100.0;
    data.wavelengthStep = 1.0;
    data.wavelengthCount = 10;
    for (int s = 0; s < 5; ++s)
        for (int m = 0; m < 10; ++m)
            data.values.push_back(m == 3 ? 10.0 * s : m == 4 ? double(s) : m == 7 && s == 3 ? 500.0 : 1.0);
    data.pointCount = 5;
    return data;
}

TEST(Chrom3DMSExtract, BasePeakIonsAndTotalIon)
{
    const Chrom3DMS data = scans();
    struct Case
    {
        const char* name;
        Chan2DDerived definition;
        int status;
        std::vector<double> trace;
    };
    // What is not set here keeps its default, so the ions without a width ask for a single mass.
    Chan2DDerived ion103, ion103point4, band, outside;
    ion103.value = 103.0;
    ion103point4.value = 103.4;
    band.value = 103.5;
    band.width = 1.0;
    outside.value = 112.0;
    // In scan 3 the masses hold 30, 3, 500 and seven times 1: the base peak is 500 and the total
    // 540. Scan 0 has zeros at 103 and 104, so its base peak is 1 and its total 8. 103.4 goes to
    // mass 103. The range from 103 to 104 adds 30 + 3 = 33, where a PDA band would average.
    for (const Case& c : {
             Case{"base peak", data.BasePeakDefinition("BPI"), 0, {1, 10, 20, 500, 40}},
             Case{"one mass", ion103, 0, {0, 10, 20, 30, 40}},
             Case{"the nearest nominal mass", ion103point4, 0, {0, 10, 20, 30, 40}},
             Case{"a range adds its ions", band, 0, {0, 11, 22, 33, 44}},
             Case{"total ion", data.TotalIonDefinition("TIC"), 0, {8, 19, 30, 540, 52}},
             Case{"outside the axis", outside, MODEL_NOT_FOUND, {}},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<double> trace;
        EXPECT_EQ(data.Extract(c.definition, trace), c.status);
        EXPECT_EQ(trace, c.trace);
    }
    // The range covers scan 3 alone, where the 500 at mass 107 exceeds the 30 at 103.
    EXPECT_EQ(data.BasePeakMass(3, 3), 107.0);
    EXPECT_EQ(data.BasePeakMass(4, 9), 103.0) << "the last scan, clamped";
    // 0.031 minutes is 3.1 intervals of 0.01.
    EXPECT_EQ(data.ScanAt(0.031), 3u);
}

// Three minutes of scans over masses 100..109: a component at 1 min with its base peak at 103 and a
// fragment at 107, another at 2 min the other way round.
Chrom3DMS twoComponents()
{
    Chrom3DMS data;
    data.channel = "MS";
    data.sampleInterval = 0.01;
    data.wavelengthStart = 100.0;
    data.wavelengthStep = 1.0;
    data.wavelengthCount = 10;
    for (int s = 0; s < 300; ++s) {
        const double t = 0.01 * s;
        // The width of 0.03 minutes is three scans and the apexes lie 100 scans apart, so the
        // components do not overlap.
        const double first = 1000.0 * std::exp(-std::pow((t - 1.0) / 0.03, 2) / 2);
        const double second = 1000.0 * std::exp(-std::pow((t - 2.0) / 0.03, 2) / 2);
        for (int m = 0; m < 10; ++m)
            data.values.push_back(m == 3 ? first + 0.5 * second : m == 7 ? second + 0.5 * first : 0.0);
    }
    data.pointCount = 300;
    return data;
}

TEST(ProcMsMasses, EachPeakBecomesASubResultOnItsApexBasePeakIon)
{
    Chrom3DMS data = twoComponents();
    Result result;
    // The peaks are written by hand, with number, name and retention time, so the test does not
    // depend on an integration having found them.
    result.peaks = {Peak{1, "", 1.0}, Peak{2, "", 2.0}};
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kMsType);
    ProcMethParams params;
    params.intParam.peakWidth = 0.1;
    params.intParam.threshold = 1.0;
    params.Encode(*method);
    // Owns the ion channels that the sub-results point to, so it has to stay alive as long as they
    // are read.
    std::vector<std::unique_ptr<Chrom2DDerived>> channels;

    ASSERT_EQ(Proc::CalcMSspectraAndMasses(result, data, *method, channels), 0);

    ASSERT_EQ(result.subResults.size(), 2u);
    ASSERT_EQ(channels.size(), 2u);
    // At 1 minute mass 103 holds 1000 and 107 holds 500; at 2 minutes it is the reverse.
    const double masses[] = {103.0, 107.0};
    for (std::size_t i = 0; i < 2; ++i) {
        const Result* sub = result.subResults[i];
        EXPECT_TRUE(sub->IsKindOf(RUNTIME_CLASS(ResultSub)));
        ASSERT_TRUE(sub->derivedChannel);
        EXPECT_EQ(sub->derivedChannel->value, masses[i]);
        EXPECT_EQ(sub->GetChrom2D(), channels[i].get());
        EXPECT_EQ(channels[i]->GetChromL3D(), &data);
        ASSERT_FALSE(sub->peaks.empty());
        // Ion 107 belongs to the second peak, yet its trace already rises to 500 at 1 minute. The
        // first peak of both sub-results is therefore at 1 minute, not at the parent peak's time.
        EXPECT_NEAR(sub->peaks[0].retentionTime, 1.0, 0.02) << "the ion elutes with both components";
    }
    // Sub-results made already are kept.
    EXPECT_EQ(Proc::CalcMSspectraAndMasses(result, data, *method, channels), 0);
    // A second call that added its own would make four.
    EXPECT_EQ(result.subResults.size(), 2u);
}

} // namespace
