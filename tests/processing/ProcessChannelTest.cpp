// A processing method stored and fetched again, applied to a chromatogram stored and fetched again,
// finds the peaks the core finds on the same values, named after the method's components.
#include "ProcessingFixture.h"

#include <cmath>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <processing/core/Integrator.h>
#include <tests/model-data/ModelTestDatabase.h>

namespace {

// The empty subclass gives these tests a suite name of their own, by which KW_MODEL_BACKENDS picks
// them up further down.
class ProcessChannelTest : public ModelDbTest
{
};

TEST_P(ProcessChannelTest, StoredMethodOnStoredChromatogramGivesTheCoresPeaksNamed)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const ProcMethParams params = proctest::ThreePeakParams(trace);
    ASSERT_EQ(proctest::MethodWith(params)->Store("anna"), 0);

    // Stored from the outside in: the injection copies the set's id and the chromatogram copies
    // both, so each id is read after its owner's Store().
    SampleSetDB set;
    set.name = "Set";
    ASSERT_EQ(set.Store(), 0);
    InjectionDB injection;
    injection.sampleSetId = set.id;
    ASSERT_EQ(injection.Store(), 0);
    Chrom2D stored = proctest::ChromOf(trace);
    stored.injId = injection.id;
    stored.sampleSetId = set.id;
    ASSERT_EQ(stored.Store(), 0);

    // Starts as a non-zero value, so a fetch that fails without writing a status does not report
    // success in the message.
    int status = -1;
    std::unique_ptr<Method> fetchedMethod = Method::FetchPoly("Assay", Method::kProcessingMethod, &status);
    ASSERT_TRUE(fetchedMethod) << status;
    // The cast checks that the fetch built the concrete kind and not just a base object. The raw
    // pointer still belongs to fetchedMethod.
    auto* method = dynamic_cast<ProcMeth*>(fetchedMethod.get());
    ASSERT_TRUE(method);
    std::unique_ptr<ChromDB> fetchedChrom = ChromDB::FetchPoly(stored.id, &status);
    ASSERT_TRUE(fetchedChrom) << status;
    auto* chrom = dynamic_cast<Chrom2D*>(fetchedChrom.get());
    ASSERT_TRUE(chrom);

    ProcMethodSet run;
    ASSERT_EQ(run.Initialize("anna", "lab-pc-3"), 0);
    std::unique_ptr<Result> result;
    ASSERT_EQ(run.ProcessChannel(*chrom, *method, SampleAmounts(), false, nullptr, result), 0);
    ASSERT_TRUE(result);

    // Three settings are carried over and the core's others keep their defaults. The comparisons
    // below therefore hold as long as the method sets nothing else that changes the integration.
    kw::proc::IntegrationParams core;
    core.peakWidth = params.intParam.peakWidth;
    core.threshold = params.intParam.threshold;
    core.minHeight = params.intParam.minHeight;
    std::vector<kw::proc::Peak> expected;
    ASSERT_EQ(kw::proc::Integrator::integrate(trace.trace(), core, expected), kw::proc::Status::Ok);

    ASSERT_EQ(result->peaks.size(), expected.size());
    // Two empty lists would also be equal in size; the fixed count rules that out and keeps
    // names[i] within its three entries.
    ASSERT_EQ(result->peaks.size(), 3u);
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Peak& p = result->peaks[i];
        EXPECT_EQ(p.number, int(i) + 1);
        EXPECT_EQ(p.name, CString(names[i]));
        EXPECT_DOUBLE_EQ(p.retentionTime, expected[i].retentionTime);
        // The engine integrates over minutes; the result keeps signal units times seconds.
        EXPECT_DOUBLE_EQ(p.area, expected[i].area * proctest::kSecondsPerMinute);
        EXPECT_DOUBLE_EQ(p.height, expected[i].height);
        // With no sample amounts and no calibration there is nothing to calculate an amount from.
        // NaN is unequal even to itself, so an equality check could not test for it.
        EXPECT_TRUE(std::isnan(p.amount));
    }
    EXPECT_EQ(result->procMethId, method->GetId());
    EXPECT_EQ(result->procMethName, CString("Assay"));
    EXPECT_EQ(result->chromId, stored.id);
    EXPECT_EQ(result->injId, injection.id);
    EXPECT_EQ(result->processedBy, CString("anna"));

    // The result stores with its peaks like any other.
    ASSERT_EQ(result->Store(), 0);
    auto again = Result::FetchPoly(result->id, &status);
    ASSERT_TRUE(again) << status;
    EXPECT_EQ(again->peaks.size(), 3u);
}

TEST_P(ProcessChannelTest, InjectionRunProcessesEachChannelTheSetNamesAndGoesOnPastAMissingMethod)
{
    // One trace goes into all three channels, so the peaks cannot tell the channels apart; the
    // channel name on the result has to.
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ASSERT_EQ(proctest::MethodWith(proctest::ThreePeakParams(trace))->Store("anna"), 0);
    InjectionDB injection;
    ASSERT_EQ(injection.Store(), 0);
    for (const char* channel : {"UV 210", "UV 254", "UV 280"}) {
        Chrom2D chrom = proctest::ChromOf(trace);
        chrom.channel = channel;
        chrom.injId = injection.id;
        ASSERT_EQ(chrom.Store(), 0);
    }
    MethSet set;
    // UV 210 has no line, UV 280 names a method that was not stored, and UV 254 names the stored
    // one. One of the three channels can therefore give a result.
    set.lines = {{CString("UV 280"), CString("Impurities")}, {CString("UV 254"), CString("Assay")}};

    ProcMethodSet run;
    ASSERT_EQ(run.Initialize("anna", "pc"), 0);
    std::vector<std::unique_ptr<Result>> results;
    int asked = 0;
    // Returning null means no calibration. The counter shows how often the run asks: once, for the
    // channel whose method was found, and not for the missing method.
    const auto calibFor = [&asked](const ProcMeth&, const Chrom2D&) -> Calib* {
        ++asked;
        return nullptr;
    };
    // The error status comes together with a usable result, so a caller must not take a non-zero
    // return to mean that results is empty.
    EXPECT_EQ(run.ProcessInjection(injection.id, set, SampleAmounts(), false, calibFor, results),
              MODEL_NOT_FOUND);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->channel, CString("UV 254"));
    EXPECT_EQ(results[0]->peaks.size(), 3u);
    EXPECT_EQ(asked, 1);
}

// GoogleTest runs TEST_P bodies for an instantiated suite; the plain TEST cases below take no part
// in this.
KW_MODEL_BACKENDS(ProcessChannelTest);

struct RefusalCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    void (*spoil)(ProcMethParams&, Chrom2D&);
    int status;
};

TEST(ProcessChannel, RefusesWhatItCannotProcessAndMakesNoResult)
{
    // Each entry spoils one thing in an otherwise good pair. The last status is the core's own,
    // cast to int, because ProcessChannel passes it on instead of replacing it with a PROC_ code.
    const RefusalCase cases[] = {
        {"no data", [](ProcMethParams&, Chrom2D& c) { c.values.clear(); }, PROC_NO_DATA},
        {"no interval", [](ProcMethParams&, Chrom2D& c) { c.sampleInterval = 0.0; }, PROC_NO_DATA},
        {"unknown event",
         [](ProcMethParams& p, Chrom2D&) {
             p.intParam.events.push_back({99, 1.0, 0.0});
         },
         PROC_BAD_METHOD},
        {"missing internal standard",
         [](ProcMethParams& p, Chrom2D&) { p.components[0].internalStandardName = "Z"; }, PROC_BAD_METHOD},
        {"negative width", [](ProcMethParams& p, Chrom2D&) { p.intParam.peakWidth = -1.0; },
         int(kw::proc::Status::InvalidArgument)},
    };
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ProcMethodSet run;
    std::unique_ptr<Result> result;
    // This has to come before Initialize(), since the cases below use the same run object.
    EXPECT_NE(
        run.ProcessChannel(proctest::ChromOf(trace), ProcMeth(), SampleAmounts(), false, nullptr, result), 0)
        << "an uninitialised run processes nothing";
    ASSERT_EQ(run.Initialize("anna", "pc"), 0);
    for (const RefusalCase& c : cases) {
        // Method and chromatogram are built anew for each case, so the damage of one does not
        // reach the next.
        ProcMethParams params = proctest::ThreePeakParams(trace);
        Chrom2D chrom = proctest::ChromOf(trace);
        c.spoil(params, chrom);
        ProcMeth method;
        params.Encode(method);
        // Filled beforehand so that the null check proves the call cleared it; a pointer that was
        // empty from the start would pass without that.
        result = std::make_unique<Result>();
        EXPECT_EQ(run.ProcessChannel(chrom, method, SampleAmounts(), false, nullptr, result), c.status)
            << c.name;
        EXPECT_FALSE(result) << c.name;
    }

    ProcMeth damaged;
    proctest::ThreePeakParams(trace).Encode(damaged);
    // Cutting the tail off the encoded parameters makes them unreadable, which must be reported as
    // a bad method and not half applied.
    damaged.parameters.chop(3);
    EXPECT_EQ(run.ProcessChannel(proctest::ChromOf(trace), damaged, SampleAmounts(), false, nullptr, result),
              PROC_BAD_METHOD);
    EXPECT_FALSE(result);
}

// Which data a method set processes as 3D data: PDA or MS data whose channel it names a method for.
TEST(ProcMethodSetDo3D, OnlyThreeDimensionalDataOfANamedChannel)
{
    MethSet set;
    set.lines = {{"PDA", "Spectra"}, {"UV", "Assay"}, {"MS", ""}};
    struct Case
    {
        int dataType;
        const char* channel;
        bool do3D;
    };
    // Kind and channel name are judged separately: MS data on the channel "PDA" count, 2D data on
    // the named channel "UV" do not, and neither do PDA data on "DAD", which has no line.
    const Case cases[] = {
        {ChromDB::kPDA, "PDA", true},  {ChromDB::kMS, "PDA", true}, {ChromDB::k2D, "UV", false},
        {ChromDB::kPDA, "DAD", false}, {ChromDB::kMS, "MS", false},
    };
    for (const Case& c : cases) {
        ChromDB chrom;
        chrom.dataType = c.dataType;
        chrom.channel = c.channel;
        EXPECT_EQ(ProcMethodSet::Do3D(set, chrom), c.do3D) << c.dataType << " " << c.channel;
    }
}

} // namespace
