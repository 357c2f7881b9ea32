// What opening stored data in review costs. A sample set of 100 injections with two 72,000-point channels
// each (115 MB of samples) is loaded as chromatograms into entries, the first made current; its time and the
// process's resident memory growth are measured. So are a 3,600 x 300 PDA chromatogram loaded alone into
// its 3D row, a single 1,000,000-point channel loaded into an entry (what a person waits for when opening
// a long run), and the user's review layouts (all 74 records) read by a log-on and stored. Making the
// database is outside the timing; every load starts from a cleared review. The summary after the benchmark
// gives each figure against its goal (bench/goals.txt).
#include "ReviewBenchLab.h"

#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
constexpr std::size_t kLongPoints = 1'000'000;
constexpr int kSpectra = 3600;
constexpr int kWavelengths = 300;
constexpr int kLightScatteringOption = 11; // every layout record is kept under it

// The demonstration project (its options allow PDA data) on a scratch SQLite database, logged on.
struct ReviewDatabase
{
    DemoLab lab{"chem"};
    Ids channels;
    quint32 pdaId = 0;
    quint32 longChannelId = 0;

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
        storeLongChannel(set.id);
    }

    // A 1,000,000-point channel (about 14 minutes at 1,200 points a minute) of an injection of its own.
    void storeLongChannel(quint32 setId)
    {
        InjectionDB injection;
        injection.sampleSetId = setId;
        if (injection.Store() != 0)
            std::abort();
        longChannelId = storeBenchChannel(injection.id, setId, "UV 254", kLongPoints, 0);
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

void loadLongChannel(ReviewBenchDoc& review)
{
    Ids ids{database().longChannelId};
    review.doc.LoadReviewData(ReviewDoc::kLoadedChroms, ids);
    if (review.doc.m_entries.GetSize() != 1)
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
    std::vector<double> loads, pdas, longLoads;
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
        for (int i = 0; i < 21; ++i) {
            longLoads.push_back(timeMs([&] { loadLongChannel(review); }));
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
    std::printf("\n");
    benchgoals::report("review.load", medianOf(loads),
                       benchgoals::format("%d channels of %zu points, %.0f MB of samples", 2 * kInjections,
                                          kPoints, kSampleMb));
    benchgoals::report("review.load-memory", grown / kSampleMb, benchgoals::format("%.0f MB at most", grown));
    benchgoals::report(
        "review.pda-row", medianOf(pdas),
        benchgoals::format("%d x %d, of which %.1f ms reading it with its data from the database", kSpectra,
                           kWavelengths, medianOf(reads)));
    benchgoals::report("channel-load.review", medianOf(longLoads));
    benchgoals::report("review.layouts-store", medianOf(prefStores));
    benchgoals::report("review.layouts-read", medianOf(prefReads));
}

} // namespace

int main(int argc, char** argv)
{
    // Loading asks nothing of a cleared review.
    return runReviewBenchmarks(
        argc, argv, answerBoxesOk, [] { database(); }, summary);
}
