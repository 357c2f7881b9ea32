// PDA data: channels taken out of the spectra, a blank run's spectra subtracted and put back, and the
// method set's derived channels processed like stored channels, their peaks searched in the method's library.
#include "ProcessingFixture.h"

#include <cmath>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/Library.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/ResultPDA.h>
#include <model/data/SampleSetDB.h>
#include <model/data/UVSpectrum.h>
#include <model/data/VialDB.h>
#include <processing/ChromCache.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <tests/model-data/ModelTestDatabase.h>

namespace {

// The axis runs from 200 to 200 + 2 * 99 = 398 nm. 254 nm sits at index 27, which some tests below
// use as a bare number.
constexpr double kFirstNm = 200.0;
constexpr double kStepNm = 2.0;
constexpr int kWavelengths = 100;

// How strongly every component absorbs: 1 at 254 nm, falling off on both sides.
double absorbance(double nm)
{
    // At 280 nm this is exp(-0.65 * 0.65), about 0.655. As all components share the curve, a
    // channel at one wavelength is the trace times a constant.
    return std::exp(-std::pow((nm - 254.0) / 40.0, 2));
}

// The blank differs by 0.002 from one wavelength to the next and by 0.00001 from one spectrum to
// the next. Both are far above the 1e-12 tolerance of the tests, so a subtraction shifted by a
// single step shows.
double blankAt(std::size_t spectrum, double nm)
{
    return 0.1 + 0.001 * nm + 1e-5 * double(spectrum);
}

// The trace spread over the wavelengths, on a blank when asked.
Chrom3DPDA pdaOf(const kwtest::SyntheticChromatogram& trace, bool withBlank, bool traceToo = true)
{
    Chrom3DPDA pda;
    pda.channel = "PDA";
    pda.startTime = trace.startTime;
    pda.sampleInterval = trace.interval;
    pda.wavelengthStart = kFirstNm;
    pda.wavelengthStep = kStepNm;
    pda.wavelengthCount = kWavelengths;
    // Spectra lie one after another: wavelength index w of spectrum s is at s * 100 + w, so 254 nm
    // of spectrum 2 is at 227.
    pda.values.resize(trace.values.size() * kWavelengths);
    for (std::size_t s = 0; s < trace.values.size(); ++s)
        for (int w = 0; w < kWavelengths; ++w) {
            const double nm = kFirstNm + kStepNm * w;
            pda.values[s * kWavelengths + w] =
                (traceToo ? trace.values[s] * absorbance(nm) : 0.0) + (withBlank ? blankAt(s, nm) : 0.0);
        }
    // Counts spectra, not values; there are 100 values to each point.
    pda.pointCount = qint64(trace.values.size());
    return pda;
}

// Made on the heap because a method set's derivedChannels takes the definition over. Tests that
// need it for a single call dereference the temporary, which lives until the end of that
// statement.
std::unique_ptr<Chan2DDerived> pdaChannel(const char* name, double nm, double width)
{
    auto channel = std::make_unique<Chan2DDerived>();
    channel->name = name;
    // Ties the definition to the 3D data it is taken from; data of another channel name do not
    // produce it.
    channel->firstChannel = "PDA";
    channel->value = nm;
    channel->width = width;
    return channel;
}

TEST(Chrom3DPDAExtract, WavelengthBandAndMaximumPlot)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom3DPDA pda = pdaOf(trace, false);
    const std::size_t at254 = (254 - 200) / 2;
    const std::size_t s = 4000;
    const double* spectrum = pda.Spectrum(s);
    // A width of 0 at 255 nm lies midway between 254 and 256, so both are averaged. A width of 4
    // around 254 reaches from 252 to 256 and averages three wavelengths. A wavelength of 0 asks
    // for the largest value of each spectrum instead. The last two entries are the ends of the
    // axis, which still belong to it.
    struct Case
    {
        double nm, width, expected;
    } cases[] = {
        {254.0, 0.0, spectrum[at254]},
        {255.0, 0.0, (spectrum[at254] + spectrum[at254 + 1]) / 2.0},
        {254.0, 4.0, (spectrum[at254 - 1] + spectrum[at254] + spectrum[at254 + 1]) / 3.0},
        {254.0, 1.0, spectrum[at254]}, // narrower than the step: the nearest wavelength
        {0.0, 0.0, *std::max_element(spectrum, spectrum + kWavelengths)},
        {200.0, 0.0, spectrum[0]},
        {398.0, 0.0, spectrum[kWavelengths - 1]},
    };
    for (const Case& c : cases) {
        std::vector<double> out;
        ASSERT_EQ(pda.Extract(*pdaChannel("X", c.nm, c.width), out), 0) << c.nm << " " << c.width;
        ASSERT_EQ(out.size(), trace.values.size());
        EXPECT_NEAR(out[s], c.expected, 1e-12) << c.nm << " " << c.width;
    }
    std::vector<double> out;
    // 199 nm lies before the axis. The band in the next check reaches from 392 to 400 nm, past the
    // end at 398, and is refused as a whole instead of being cut to fit.
    EXPECT_EQ(pda.Extract(*pdaChannel("X", 199.0, 0.0), out), MODEL_NOT_FOUND);
    EXPECT_EQ(pda.Extract(*pdaChannel("X", 396.0, 8.0), out), MODEL_NOT_FOUND);
    EXPECT_TRUE(out.empty());
}

TEST(Chrom3DPDAExtract, DerivedChannelTakesTheSourcesAxisAndFollowsIt)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    Chrom3DPDA pda = pdaOf(trace, false);
    pda.id = 77;
    pda.injId = 5;
    Chrom2DDerived channel;
    // The call fails, yet the channel keeps the definition it was given, which the next
    // ReCompute(nullptr) relies on.
    EXPECT_EQ(channel.ReCompute(pdaChannel("UV254", 254.0, 0.0).get()), MODEL_NOT_FOUND); // no source
    // The channel refers to the source and does not copy it: a blank registered on pda later shows
    // in the next ReCompute(). The source must therefore still exist at that time.
    channel.SetChromL3D(&pda);
    ASSERT_EQ(channel.ReCompute(nullptr), 0); // the definition given before
    EXPECT_EQ(channel.channel, CString("UV254"));
    // The derived channel takes over the id of its source, so the id alone does not tell several
    // channels of one source apart.
    EXPECT_EQ(channel.id, 77u);
    EXPECT_EQ(channel.injId, 5u);
    EXPECT_EQ(channel.sampleInterval, trace.interval);
    ASSERT_EQ(channel.pointCount, qint64(trace.values.size()));
    for (std::size_t s = 0; s < trace.values.size(); s += 97)
        EXPECT_NEAR(channel.values[s], trace.values[s], 1e-12);

    // A blank registered afterwards shows in the channel computed again.
    const Chrom3DPDA offset = pdaOf(trace, true, false);
    ASSERT_EQ(pda.RegisterBlankSubtractChrom3DPDA(&offset), 0);
    ASSERT_EQ(channel.ReCompute(nullptr), 0);
    // This sample was built without a blank, so the subtraction takes the value below the trace,
    // by 0.1 + 0.254 + 0.001 = 0.355.
    EXPECT_NEAR(channel.values[100], trace.values[100] - blankAt(100, 254.0), 1e-12);

    // After a refused source the values of the last good computation must be gone, or a caller
    // could take the old trace for one of the new source.
    Chrom3D ms;
    ms.dataType = ChromDB::kMS;
    channel.SetChromL3D(&ms);
    EXPECT_EQ(channel.ReCompute(nullptr), MODEL_WRONG_KIND);
    EXPECT_TRUE(channel.values.empty());
}

TEST(Chrom3DPDABlank, SubtractedPutBackAndRefusedWhenItDoesNotFit)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    Chrom3DPDA sample = pdaOf(trace, true);
    const std::vector<double> original = sample.values;
    Chrom3DPDA blank = pdaOf(trace, true, false);
    blank.id = 9;
    // A shorter blank lends its last spectrum to the rest of the run.
    blank.values.resize(100 * kWavelengths);
    // Cut together with the values, so that the count and the data of the shortened blank agree.
    blank.pointCount = 100;

    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&blank), 0);
    EXPECT_EQ(sample.BlankId(), 9u);
    // Spectra 0 and 99 are the ends of the short blank and 5000 lies beyond it. There the blank's
    // spectrum 99 is subtracted, which leaves (5000 - 99) * 0.00001 = 0.04901 of the background.
    // The indices 0, 27 and 99 are 200, 254 and 398 nm.
    for (std::size_t s : {std::size_t(0), std::size_t(99), std::size_t(5000)})
        for (int w : {0, 27, 99}) {
            const double nm = kFirstNm + kStepNm * w;
            const double expected =
                trace.values[s] * absorbance(nm) + blankAt(s, nm) - blankAt(std::min<std::size_t>(s, 99), nm);
            EXPECT_NEAR(sample.values[s * kWavelengths + w], expected, 1e-12) << s << " " << w;
        }
    const std::vector<double> subtracted = sample.values;
    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&blank), 0); // the same blank again: nothing more
    EXPECT_EQ(sample.values, subtracted);

    // The copy still has id 9, so matching the id of the registered blank does not spare it the
    // check of its wavelength axis. The refusal must also leave the earlier subtraction as it was.
    Chrom3DPDA other = blank;
    other.wavelengthStep = 4.0;
    EXPECT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&other), MODEL_WRONG_KIND);
    EXPECT_EQ(sample.values, subtracted);
    // Subtracting a run from itself would leave nothing but zeros.
    EXPECT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&sample), MODEL_WRONG_KIND);

    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(nullptr), 0);
    EXPECT_FALSE(sample.HasBlank());
    // Compared with a tolerance because subtracting and adding back may differ in the last bits. A
    // step of 101 over rows of 100 moves on by one spectrum and one wavelength each time, so the
    // whole axis gets sampled.
    for (std::size_t i = 0; i < original.size(); i += 101)
        EXPECT_NEAR(sample.values[i], original[i], 1e-12);
}

TEST(Chrom3DPDABlank, SpectraReadWhileAcquisitionGoesOnAreSubtractedOnceAndPutBack)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    Chrom3DPDA whole = pdaOf(trace, true);
    Chrom3DPDA blank = pdaOf(trace, true, false);
    blank.id = 9;
    // The run so far: its first 3000 spectra; the rest are read later and appended.
    Chrom3DPDA sample = whole;
    sample.values.resize(3000 * kWavelengths);
    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&blank), 0);
    // From here the first 3000 spectra are already free of the blank while the appended ones still
    // contain it.
    sample.values.insert(sample.values.end(), whole.values.begin() + 3000 * kWavelengths, whole.values.end());

    // The same blank again must now work on the new spectra alone. Skipping the call as already
    // done would leave the blank in them, and starting over would take it from the first 3000
    // twice.
    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(&blank), 0);
    // 2999 and 3000 are the two sides of the seam. The blank is as long as the run here, so
    // nothing of the background remains at 9000 either.
    for (std::size_t s : {std::size_t(10), std::size_t(2999), std::size_t(3000), std::size_t(9000)})
        EXPECT_NEAR(sample.values[s * kWavelengths + 27], trace.values[s] * absorbance(254.0), 1e-12) << s;
    ASSERT_EQ(sample.RegisterBlankSubtractChrom3DPDA(nullptr), 0);
    for (std::size_t i = 0; i < whole.values.size(); i += 997)
        EXPECT_NEAR(sample.values[i], whole.values[i], 1e-12) << i;
}

class ProcessChrom3DTest : public ModelDbTest
{
protected:
    // A sample set of a blank and a sample injection, both with stored PDA data.
    void StoreRun(const kwtest::SyntheticChromatogram& trace)
    {
        // ASSERT macros leave just this helper, not the test that calls it, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        SampleSetDB set;
        set.name = "PDA set";
        ASSERT_EQ(set.Store(), 0);
        for (const char* name : {"Blank", "Sample"}) {
            VialDB vial;
            vial.sampleSetId = set.id;
            // The sample name is what the blank is later asked for by.
            vial.sampleName = name;
            ASSERT_EQ(vial.Store(), 0);
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.vialId = vial.id;
            ASSERT_EQ(injection.Store(), 0);
            // Both runs contain the background, but the trace goes into the sample alone.
            // Subtracting one from the other thus leaves the pure trace.
            Chrom3DPDA pda = pdaOf(trace, true, CString(name) == CString("Sample"));
            pda.injId = injection.id;
            pda.sampleSetId = set.id;
            ASSERT_EQ(pda.Store(), 0);
            (CString(name) == CString("Blank") ? blankId : sampleId) = pda.id;
            sampleInjection = injection.id;
        }
    }

    // The ids stay null until StoreRun() has stored the records.
    quint32 blankId = GetNULL_IDENT();
    quint32 sampleId = GetNULL_IDENT();
    quint32 sampleInjection = GetNULL_IDENT(); // the last stored
};

TEST_P(ProcessChrom3DTest, BlankNamedByTheMethodSetIsSubtracted)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ASSERT_NO_FATAL_FAILURE(StoreRun(trace));
    int status = -1;
    std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(sampleId, &status);
    auto* pda = dynamic_cast<Chrom3DPDA*>(fetched.get());
    ASSERT_TRUE(pda) << status;
    const std::vector<double> stored = pda->values;

    ChromCache cache;
    // A name that belongs to no sample is reported and must leave the data untouched.
    EXPECT_EQ(cache.DoPdaBlankSubtraction(pda, "Nobody"), MODEL_NOT_FOUND);
    EXPECT_EQ(pda->values, stored);
    // The caller passes a name, not data; the id checked next shows that the stored blank was
    // found. The spaces around the name do not count.
    ASSERT_EQ(cache.DoPdaBlankSubtraction(pda, " Blank "), 0);
    EXPECT_EQ(pda->BlankId(), blankId);
    std::vector<double> at254;
    ASSERT_EQ(pda->Extract(*pdaChannel("UV254", 254.0, 0.0), at254), 0);
    ASSERT_EQ(at254.size(), trace.values.size());
    // Absorbance is 1 at 254 nm and the blank covers the whole run, so what is left is the trace
    // itself, point by point.
    for (std::size_t s = 0; s < at254.size(); ++s)
        ASSERT_NEAR(at254[s], trace.values[s], 1e-12) << s;
    const std::vector<double> subtracted = pda->values;
    ASSERT_EQ(cache.DoPdaBlankSubtraction(pda, "Blank"), 0); // the next run: subtracted once only
    EXPECT_EQ(pda->values, subtracted);
    ASSERT_EQ(cache.DoPdaBlankSubtraction(pda, ""), 0);
    EXPECT_FALSE(pda->HasBlank());
    for (std::size_t i = 0; i < stored.size(); i += 101)
        EXPECT_NEAR(pda->values[i], stored[i], 1e-12);
}

TEST_P(ProcessChrom3DTest, DerivedChannelsWithAMethodAreProcessed)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ASSERT_EQ(proctest::MethodWith(proctest::ThreePeakParams(trace))->Store("anna"), 0);
    Chrom3DPDA pda = pdaOf(trace, false);
    // Set by hand because these data are not stored; the results must refer to it as their
    // chromId.
    pda.id = 41;

    MethSet set;
    set.derivedChannels.emplace_back(pdaChannel("UV254", 254.0, 0.0));
    set.derivedChannels.emplace_back(pdaChannel("Unused", 300.0, 0.0)); // no method: not processed
    // The band from 278 to 282 nm averages three wavelengths.
    set.derivedChannels.emplace_back(pdaChannel("UV280", 280.0, 4.0));
    auto other = pdaChannel("Other", 254.0, 0.0);
    other->firstChannel = "PDA 2"; // another detector's data
    set.derivedChannels.emplace_back(std::move(other));
    // These lines pair a derived channel with its method by name. Four channels are defined:
    // "Unused" has no line and "Other" belongs to different source data, which leaves two to
    // process.
    set.secondLines = {{"UV254", "Assay"}, {"UV280", "Assay"}, {"Other", "Assay"}};
    EXPECT_TRUE(ProcMethodSet::Do3D(set, pda));

    ProcMethodSet run;
    std::vector<std::unique_ptr<Result>> results;
    std::vector<std::unique_ptr<Chrom2DDerived>> channels;
    // A run that was not initialised has no user to process for and refuses before making
    // anything.
    EXPECT_EQ(run.ProcessChrom3D(pda, set, SampleAmounts(), false, nullptr, results, channels),
              METHOD_NO_USER);
    ASSERT_EQ(run.Initialize("anna", "lab-pc-3"), 0);
    ASSERT_EQ(run.ProcessChrom3D(pda, set, SampleAmounts(), false, nullptr, results, channels), 0);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(channels.size(), 2u);

    // The 254 nm channel is the trace itself: its peaks are those of the trace stored as a channel.
    int status = -1;
    std::unique_ptr<Method> method = Method::FetchPoly("Assay", Method::kProcessingMethod, &status);
    ASSERT_TRUE(method);
    std::unique_ptr<Result> plain;
    // The 2D path gives the reference. At 254 nm the factor is exactly 1, so the derived channel
    // holds the same numbers and the areas can be compared as equal.
    ASSERT_EQ(run.ProcessChannel(proctest::ChromOf(trace), *dynamic_cast<ProcMeth*>(method.get()),
                                 SampleAmounts(), false, nullptr, plain),
              0);
    const char* names[] = {"UV254", "UV280"};
    for (std::size_t i = 0; i < 2; ++i) {
        const Result& result = *results[i];
        EXPECT_EQ(result.channel, CString(names[i]));
        EXPECT_EQ(result.chromId, 41u);
        ASSERT_TRUE(result.derivedChannel);
        EXPECT_EQ(result.derivedChannel->name, CString(names[i]));
        // The result points to a channel that the channels vector owns, and the channel points to
        // pda. Both must be kept for as long as the results are used this way.
        EXPECT_EQ(result.GetChrom2D(), channels[i].get());
        EXPECT_EQ(channels[i]->GetChromL3D(), &pda);
        const auto* pdaResult = dynamic_cast<const ResultPDA*>(&result);
        ASSERT_TRUE(pdaResult);
        EXPECT_EQ(result.resultType, Result::kPdaResultType);
        // Purity is looked up by the peak's index, counted from 0, not by its number, which starts
        // at 1.
        for (int p = 0; p < 3; ++p)
            EXPECT_TRUE(pdaResult->PurityOf(p)) << names[i] << " peak " << p;
        ASSERT_EQ(result.peaks.size(), 3u) << names[i];
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_NEAR(result.peaks[p].retentionTime, 2.0 * double(p + 1), 0.02);
    }
    ASSERT_EQ(plain->peaks.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_DOUBLE_EQ(results[0]->peaks[p].area, plain->peaks[p].area);
        // The band's mean factor is (0.698 + 0.655 + 0.613) / 3, close to but not exactly the
        // value at 280 nm, hence the tolerance.
        EXPECT_NEAR(results[1]->peaks[p].area / plain->peaks[p].area, absorbance(280.0), 0.02);
    }

    // A method the set names but the project lacks makes no result; the others still run.
    set.secondLines[0].procMethName = "Missing";
    // Results go before the channels they point to, and both are emptied so that the sizes below
    // count this run alone.
    results.clear();
    channels.clear();
    EXPECT_EQ(run.ProcessChrom3D(pda, set, SampleAmounts(), false, nullptr, results, channels),
              MODEL_NOT_FOUND);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->channel, CString("UV280"));
}

TEST_P(ProcessChrom3DTest, AnInjectionsPdaDataAreProcessedWhenTheCallerHoldsThem)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    ASSERT_EQ(proctest::MethodWith(proctest::ThreePeakParams(trace))->Store("anna"), 0);
    ASSERT_NO_FATAL_FAILURE(StoreRun(trace));
    MethSet set;
    set.derivedChannels.emplace_back(pdaChannel("UV254", 254.0, 0.0));
    set.secondLines = {{"UV254", "Assay"}};
    EXPECT_TRUE(ProcMethodSet::DoProc(set));
    ProcMethodSet run;
    ASSERT_EQ(run.Initialize("anna", "lab-pc-3"), 0);

    std::vector<std::unique_ptr<Result>> results;
    std::vector<std::unique_ptr<Chrom2DDerived>> channels;
    // Without a cache the call succeeds and makes nothing, so a return of 0 does not mean that a
    // 3D channel was processed.
    ASSERT_EQ(run.ProcessInjection(sampleInjection, set, SampleAmounts(), false, nullptr, results), 0);
    EXPECT_TRUE(results.empty()) << "3D data nobody holds are left alone";

    int status = -1;
    std::unique_ptr<ChromDB> pda = ChromDB::FetchPoly(sampleId, &status);
    ASSERT_TRUE(pda) << status;
    ChromCache cache;
    // The cache refers to the caller's object, as the source pointer checked at the end shows, so
    // pda must outlive its use.
    cache.Add(pda.get());
    // Done before the run, so that the derived channel is computed from values already free of the
    // blank.
    ASSERT_EQ(cache.DoPdaBlankSubtraction(dynamic_cast<Chrom3DPDA*>(pda.get()), "Blank"), 0);
    ASSERT_EQ(run.ProcessInjection(sampleInjection, set, SampleAmounts(), false, nullptr, results, &cache,
                                   &channels),
              0);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(results[0]->chromId, sampleId);
    EXPECT_EQ(results[0]->injId, sampleInjection);
    EXPECT_EQ(channels[0]->GetChromL3D(), pda.get());
    ASSERT_EQ(results[0]->peaks.size(), 3u);
}

// A stored PDA method naming UV libraries: each peak of the processed channel carries its hits, the best
// first.
TEST_P(ProcessChrom3DTest, PeaksOfPdaDataCarryTheHitsOfTheLibraryTheMethodNames)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    Chrom3DPDA pda = pdaOf(trace, false);
    pda.id = 42;
    std::unique_ptr<Library> library = Library::Make("L", Library::kUV);
    ASSERT_EQ(library->Store(), 0);
    // Taken at 2 minutes, the apex of the first peak. All components share one absorbance curve,
    // so this single spectrum must match all three peaks.
    const std::unique_ptr<UVSpectrum> apex = UVSpectrum::Extract(pda, 2.0, 0.0);
    ASSERT_TRUE(apex);
    apex->name = "Every component";
    ASSERT_EQ(library->Add(*apex), 0);
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kPdaType);
    method->SetName("Assay");
    proctest::ThreePeakParams(trace).Encode(*method);
    // The first name belongs to no stored library; the run must pass over it and still search "L".
    // The cast to a reference throws if Make() returned another kind of method. The names are set
    // before Store(), since the run fetches the method by name.
    dynamic_cast<ProcMethPDA&>(*method).spectral.libraries = {"Deleted since", "L"};
    ASSERT_EQ(method->Store("anna"), 0);

    MethSet set;
    set.derivedChannels.emplace_back(pdaChannel("UV254", 254.0, 0.0));
    set.secondLines = {{"UV254", "Assay"}};
    ProcMethodSet run;
    ASSERT_EQ(run.Initialize("anna", "lab-pc-3"), 0);
    std::vector<std::unique_ptr<Result>> results;
    std::vector<std::unique_ptr<Chrom2DDerived>> channels;
    ASSERT_EQ(run.ProcessChrom3D(pda, set, SampleAmounts(), false, nullptr, results, channels), 0);
    ASSERT_EQ(results.size(), 1u);
    const auto* result = dynamic_cast<const ResultPDA*>(results[0].get());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->peaks.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const std::vector<UVMatch>* hits = result->MatchesOf(p);
        // Checked for null first, because front() below needs a list that exists.
        ASSERT_NE(hits, nullptr) << "peak " << p;
        EXPECT_EQ(hits->front().name, CString("Every component")) << "peak " << p;
    }
}

KW_MODEL_BACKENDS(ProcessChrom3DTest);

} // namespace
