// Peak purity of PDA results: the review's integration of a channel taken from PDA data measures it, a
// manual edit measures it again (or drops it without the data), and it is stored and read back with
// the result. A PDA method naming a UV library gives each peak the library's hits for its apex spectrum.
#include "ProcessingFixture.h"

#include <cmath>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/Library.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/UVSpectrum.h>
#include <model/data/ResultPDA.h>
#include <processing/Proc.h>
#include <tests/model-data/ModelTestDatabase.h>
#include <tests/processing-core/SyntheticPda.h>

namespace {

// Peaks at 2, 4 and 6 minutes as ThreePeakParams expects them; the one at 4 hides a second compound
// with another spectrum a little after it.
Chrom3DPDA pdaRun()
{
    kwtest::SyntheticPda run;
    run.interval = 1.0 / 1200.0;
    run.spectra = 9600;
    run.noise = 0.02;
    run.compounds = {{10.0, 2.0, 0.04, 254.0, 30.0},
                     {10.0, 4.0, 0.05, 254.0, 30.0},
                     {6.0, 4.05, 0.05, 310.0, 25.0},
                     {10.0, 6.0, 0.06, 254.0, 30.0}};
    run.generate();
    Chrom3DPDA pda;
    pda.id = 41;
    pda.channel = "PDA";
    pda.startTime = run.startTime;
    pda.sampleInterval = run.interval;
    pda.wavelengthStart = run.firstNm;
    pda.wavelengthStep = run.stepNm;
    pda.wavelengthCount = int(run.wavelengths);
    pda.values = std::move(run.values);
    pda.pointCount = qint64(run.spectra);
    return pda;
}

class PdaPurityTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        pda = pdaRun();
        Chan2DDerived at254;
        at254.name = "UV254";
        at254.firstChannel = "PDA";
        at254.value = 254.0;
        channel.SetChromL3D(&pda);
        ASSERT_EQ(channel.ReCompute(&at254), 0);
        const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(1.0, 1.0, 1.0);
        method = proctest::MethodWith(proctest::ThreePeakParams(trace));
    }

    // The review's integration of the channel into a fresh PDA result.
    std::unique_ptr<Result> integrate()
    {
        std::unique_ptr<Result> result = Result::Make(Result::kPdaResultType);
        Chroms none;
        EXPECT_EQ(Proc::Integrate(&channel, result.get(), method.get(), nullptr, none, nullptr, false,
                                  nullptr, nullptr, nullptr, nullptr, true, nullptr, true, nullptr),
                  0);
        return result;
    }

    Chrom3DPDA pda;
    Chrom2DDerived channel;
    std::unique_ptr<ProcMeth> method;
};

void expectPurity(const ResultPDA& result, const std::vector<bool>& pure)
{
    ASSERT_EQ(result.peaks.size(), pure.size());
    for (std::size_t i = 0; i < pure.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "peak at " << result.peaks[i].retentionTime);
        const ResultPDA::PeakPurity* p = result.PurityOf(int(i));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->angle < p->threshold, pure[i]) << p->angle << " vs " << p->threshold;
        const Peak& peak = result.peaks[i];
        // One entry per spectrum from the start to the end, numbered in the run from 1.
        EXPECT_NEAR(p->spectra.front().Get(Purity::kTime), peak.startTime, 1.0 / 2400.0);
        EXPECT_NEAR(p->spectra.back().Get(Purity::kTime), peak.endTime, 1.0 / 2400.0);
        EXPECT_DOUBLE_EQ(p->spectra.front().Get(Purity::kSpectrum),
                         std::round(peak.startTime * 1200.0) + 1.0);
        PeakPDA row;
        result.FillPurity(int(i), row);
        EXPECT_EQ(row.GetNumPDASpectra(), int(p->spectra.size()));
        EXPECT_EQ(row.pda.values[PeakPDA::kPurityAngle], p->angle);
        EXPECT_EQ(row.pda.values[PeakPDA::kPurityThreshold], p->threshold);
    }
}

TEST_P(PdaPurityTest, IntegrationMeasuresPurityAndTheResultStoresIt)
{
    std::unique_ptr<Result> made = integrate();
    auto* result = dynamic_cast<ResultPDA*>(made.get());
    ASSERT_TRUE(result);
    ASSERT_NO_FATAL_FAILURE(expectPurity(*result, {true, false, true}));

    result->chromId = pda.id;
    ASSERT_EQ(result->Store(), 0);
    int status = -1;
    std::unique_ptr<Result> fetched = Result::FetchPoly(result->id, &status);
    auto* back = dynamic_cast<ResultPDA*>(fetched.get());
    ASSERT_TRUE(back) << status;
    EXPECT_EQ(back->resultType, Result::kPdaResultType);
    ASSERT_EQ(back->purity.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->purity[i].angle, result->purity[i].angle);
        EXPECT_EQ(back->purity[i].threshold, result->purity[i].threshold);
        ASSERT_EQ(back->purity[i].spectra.size(), result->purity[i].spectra.size());
        for (std::size_t s = 0; s < back->purity[i].spectra.size(); ++s)
            EXPECT_EQ(back->purity[i].spectra[s].computed.values,
                      result->purity[i].spectra[s].computed.values);
    }
}

TEST_P(PdaPurityTest, ManualEditMeasuresAgainOrDropsPurityWithoutTheData)
{
    std::unique_ptr<Result> result = integrate();
    ASSERT_EQ(result->peaks.size(), 3u);
    // The review takes the peak out before the engine measures the rest.
    result->peaks.erase(result->peaks.begin() + 1);
    int selected = 0;
    Chroms none;
    ASSERT_EQ(Proc::ManIntegrate(&channel, result.get(), method.get(), nullptr, false, false,
                                 Proc::kDeletePeak, selected, nullptr, none, nullptr, 1, -50000.0, -50000.0,
                                 nullptr, nullptr),
              0);
    ASSERT_NO_FATAL_FAILURE(expectPurity(dynamic_cast<ResultPDA&>(*result), {true, true}));

    // A plain copy of the channel has no PDA data behind it: the purity would no longer fit the peaks.
    Chrom2D plain;
    plain.startTime = channel.startTime;
    plain.sampleInterval = channel.sampleInterval;
    plain.values = channel.values;
    plain.pointCount = channel.pointCount;
    selected = 0;
    result->peaks.erase(result->peaks.begin());
    ASSERT_EQ(Proc::ManIntegrate(&plain, result.get(), method.get(), nullptr, false, false, Proc::kDeletePeak,
                                 selected, nullptr, none, nullptr, 1, -50000.0, -50000.0, nullptr, nullptr),
              0);
    EXPECT_TRUE(dynamic_cast<ResultPDA&>(*result).purity.empty());
    EXPECT_EQ(dynamic_cast<ResultPDA&>(*result).PurityOf(0), nullptr);
}

TEST_P(PdaPurityTest, AMethodNamingALibraryGivesEachPeakItsHits)
{
    // The library holds the apex spectra of the pure peaks at 2 and 6 minutes.
    std::unique_ptr<Library> library = Library::Make("Peaks", Library::kUV);
    ASSERT_EQ(library->Store(), 0);
    for (const auto& [name, time] : {std::pair<const char*, double>{"At 2", 2.0}, {"At 6", 6.0}}) {
        std::unique_ptr<UVSpectrum> apex = UVSpectrum::Extract(pda, time, 0.0);
        ASSERT_TRUE(apex);
        apex->name = name;
        ASSERT_EQ(library->Add(*apex), 0);
    }
    ProcMethPDA pdaMethod;
    static_cast<ProcMeth&>(pdaMethod) = *method;
    pdaMethod.m_uvSearch.library = "Peaks";
    pdaMethod.m_uvSearch.matchThreshold = 0.0;

    std::unique_ptr<Result> result = Result::Make(Result::kPdaResultType);
    Chroms none;
    ASSERT_EQ(Proc::Integrate(&channel, result.get(), &pdaMethod, nullptr, none, nullptr, false, nullptr, nullptr,
                              nullptr, nullptr, true, nullptr, true, nullptr),
              0);
    auto& found = dynamic_cast<ResultPDA&>(*result);
    ASSERT_EQ(found.peaks.size(), 3u);
    for (const auto& [peak, best] : {std::pair<int, const char*>{0, "At 2"}, {2, "At 6"}}) {
        const std::vector<UVMatch>* hits = found.MatchesOf(peak);
        ASSERT_NE(hits, nullptr) << peak;
        EXPECT_EQ(hits->front().name, CString(best)) << peak;
        EXPECT_NEAR(hits->front().scale, 1.0, 0.05) << "about its own apex spectrum";
    }

    // A method that names no library keeps no hits, nor does one whose library is gone.
    for (const char* name : {"", "Deleted"}) {
        pdaMethod.m_uvSearch.library = name;
        ASSERT_EQ(Proc::Integrate(&channel, result.get(), &pdaMethod, nullptr, none, nullptr, false, nullptr,
                                  nullptr, nullptr, nullptr, true, nullptr, true, nullptr),
                  0);
        EXPECT_TRUE(found.matches.empty()) << name;
    }
}

KW_MODEL_BACKENDS(PdaPurityTest);

} // namespace
