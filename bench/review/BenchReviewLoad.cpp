// What opening stored data in review costs. A sample set of 100 injections with two 72,000-point channels
// each (115 MB of samples) is loaded as chromatograms into entries, the first made current; the goal is
// under 1.5 s on SQLite with the process's resident memory growing by less than 1.3 times the samples.
// A 3,600 x 300 PDA chromatogram loaded alone must become its 3D row in under 60 ms. Making the database
// is outside the timing; every load starts from a cleared review. The user's review layouts (all 74
// records) must be read by a log-on in under 40 ms and stored in under 150 ms. The summary after the
// benchmark gives the medians, the memory growth and whether each goal is met.
#include "ReviewBenchLab.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <fstream>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <string>
#include <vector>

namespace {

constexpr int kInjections = 100;
constexpr std::size_t kPoints = 72'000;
constexpr double kSampleMb = 2.0 * kInjections * kPoints * sizeof(double) / 1e6;
constexpr double kLoadGoalMs = 1500.0;
constexpr double kMemoryGoalFactor = 1.3;
constexpr double kPdaGoalMs = 60.0;
constexpr int kSpectra = 3600;
constexpr int kWavelengths = 300;
constexpr double kPrefsReadGoalMs = 40.0;
constexpr double kPrefsStoreGoalMs = 150.0;
constexpr int kLightScatteringOption = 11; // every layout record is kept under it

// The demonstration project (its options allow PDA data) on a scratch SQLite database, logged on.
struct ReviewDatabase
{
    DemoLab lab{"chem"};
    Ids channels;
    quint32 pdaId = 0;

    ReviewDatabase()
    {
        lab.context->GetProject()->options.insert(kLightScatteringOption);
        storeSampleSet();
    }

    void storeSampleSet()
    {
        SampleSetDB set;
        set.name = "Load bench";
        if (set.Store() != 0)
            std::abort();
        for (int i = 0; i < kInjections; ++i) {
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.number = i + 1;
            if (injection.Store() != 0)
                std::abort();
            for (const char* channel : {"UV 254", "UV 280"})
                channels.Add(storeBenchChannel(injection.id, set.id, channel, kPoints, i));
        }
        InjectionDB injection;
        injection.sampleSetId = set.id;
        if (injection.Store() != 0)
            std::abort();
        Chrom3D pda;
        pda.injId = injection.id;
        pda.sampleSetId = set.id;
        pda.channel = "PDA";
        pda.sampleInterval = 1.0 / 60.0;
        pda.status = ChromStatus::kComplete;
        pda.wavelengthStart = 200.0;
        pda.wavelengthStep = 1.0;
        pda.wavelengthCount = kWavelengths;
        pda.values.assign(std::size_t(kSpectra) * kWavelengths, 0.5);
        if (pda.Store() != 0)
            std::abort();
        pdaId = pda.id;
    }
};

ReviewDatabase& database()
{
    static ReviewDatabase db;
    return db;
}

double residentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

template <class F> double timeMs(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void loadSampleSet(ReviewBenchDoc& review)
{
    Ids ids = database().channels;
    review.doc.LoadReviewData(ReviewDoc::kLoadedChroms, ids);
    if (review.doc.m_entries.GetSize() != 2 * kInjections ||
        review.doc.m_pCurrentEntry != review.doc.m_entries[0])
        std::abort();
}

void loadPda(ReviewBenchDoc& review)
{
    Ids ids{database().pdaId};
    review.doc.LoadReviewData(ReviewDoc::kLoadedChroms, ids);
    if (review.doc.m_rows3D.GetSize() != 1 || review.doc.m_pCurrentEntry != &review.doc.m_spareEntry)
        std::abort();
}

void sampleSetIntoEntries(benchmark::State& state)
{
    ReviewBenchDoc review;
    for (auto _ : state) {
        loadSampleSet(review);
        state.PauseTiming();
        review.doc.ClearReview(false);
        state.ResumeTiming();
    }
}
BENCHMARK(sampleSetIntoEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

void pdaIntoItsRow(benchmark::State& state)
{
    ReviewBenchDoc review;
    for (auto _ : state) {
        loadPda(review);
        state.PauseTiming();
        review.doc.ClearReview(false);
        state.ResumeTiming();
    }
}
BENCHMARK(pdaIntoItsRow)->Unit(benchmark::kMillisecond)->Iterations(10);

void storePrefs(ReviewBenchDoc& review)
{
    if (!review.doc.StoreReviewPlotDefs())
        std::abort();
}

// The reading a log-on does: the options and every plot and table layout, the tables bound anew.
void readPrefs()
{
    ReviewDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnLogOn();
    doc.DeleteContents();
}

void reviewPrefsStored(benchmark::State& state)
{
    ReviewBenchDoc review;
    for (auto _ : state)
        storePrefs(review);
}
BENCHMARK(reviewPrefsStored)->Unit(benchmark::kMillisecond)->Iterations(10);

void reviewPrefsRead(benchmark::State& state)
{
    for (auto _ : state)
        readPrefs();
}
BENCHMARK(reviewPrefsRead)->Unit(benchmark::kMillisecond)->Iterations(10);

void summary()
{
    std::vector<double> loads, pdas;
    double grown = 0.0;
    {
        ReviewBenchDoc review;
        for (int i = 0; i < 5; ++i) {
            const double before = residentMb();
            loads.push_back(timeMs([&] { loadSampleSet(review); }));
            grown = std::max(grown, residentMb() - before);
            review.doc.ClearReview(false);
        }
        for (int i = 0; i < 11; ++i) {
            pdas.push_back(timeMs([&] { loadPda(review); }));
            review.doc.ClearReview(false);
        }
    }
    std::vector<double> prefStores, prefReads;
    {
        ReviewBenchDoc review;
        for (int i = 0; i < 11; ++i)
            prefStores.push_back(timeMs([&] { storePrefs(review); }));
    }
    for (int i = 0; i < 11; ++i)
        prefReads.push_back(timeMs(readPrefs));
    std::vector<double> reads;
    for (int i = 0; i < 11; ++i)
        reads.push_back(timeMs([] { benchmark::DoNotOptimize(ChromDB::FetchPoly(database().pdaId)); }));
    const double load = medianOf(loads), pda = medianOf(pdas);
    std::printf(
        "\n%d channels of %zu points (%.0f MB of samples) into entries: median %.0f ms (goal < %.0f ms: "
        "%s)\n",
        2 * kInjections, kPoints, kSampleMb, load, kLoadGoalMs, load < kLoadGoalMs ? "met" : "NOT MET");
    std::printf("resident memory grew by %.0f MB at most (goal < %.0f MB: %s)\n", grown,
                kMemoryGoalFactor * kSampleMb, grown < kMemoryGoalFactor * kSampleMb ? "met" : "NOT MET");
    std::printf("%d x %d PDA chromatogram into its 3D row: median %.1f ms (goal < %.0f ms: %s)\n", kSpectra,
                kWavelengths, pda, kPdaGoalMs, pda < kPdaGoalMs ? "met" : "NOT MET");
    std::printf("of which reading the chromatogram with its data from the database: median %.1f ms\n",
                medianOf(reads));
    const double prefStore = medianOf(prefStores), prefRead = medianOf(prefReads);
    std::printf("the review layouts stored: median %.1f ms (goal < %.0f ms: %s)\n", prefStore,
                kPrefsStoreGoalMs, prefStore < kPrefsStoreGoalMs ? "met" : "NOT MET");
    std::printf("a log-on with the layouts read: median %.1f ms (goal < %.0f ms: %s)\n", prefRead,
                kPrefsReadGoalMs, prefRead < kPrefsReadGoalMs ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char** argv)
{
    // Loading asks nothing of a cleared review; any box that comes up anyway is answered so the run ends.
    return runReviewBenchmarks(
        argc, argv,
        [](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
                box->Answer(IDOK);
        },
        [] { database(); }, summary);
}
