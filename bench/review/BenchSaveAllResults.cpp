// What storing every changed result of a review costs (command 22622): 100 loaded results of 50 peaks
// each, all changed, are stored as new result versions with their audit records on SQLite. Making the
// database and loading the results are outside the timing; before each run the entries are marked changed
// again. The summary after the benchmark gives the median against its goal (bench/goals.txt).
#include "ReviewBenchLab.h"

#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <model/data/Chrom2D.h>
#include <model/data/ChromStatus.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <vector>

namespace {

constexpr int kResults = 100;
constexpr int kPeaksPerResult = 50;
constexpr std::size_t kPoints = 6'000;

// The demonstration project on a scratch SQLite database, logged on as its administrator, with 100 stored
// results of a stored processing method.
struct SaveDatabase
{
    DemoLab lab{"admin"};
    Ids results;

    SaveDatabase() { storeResults(); }

    void storeResults()
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName("Bench peaks");
        if (method->Store("admin") != 0)
            std::abort();
        SampleSetDB set;
        set.name = "Save bench";
        if (set.Store() != 0)
            std::abort();
        for (int i = 0; i < kResults; ++i) {
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.number = i + 1;
            if (injection.Store() != 0)
                std::abort();
            Chrom2D chrom;
            chrom.injId = injection.id;
            chrom.sampleSetId = set.id;
            chrom.channel = "UV 254";
            chrom.sampleInterval = 1.0 / 600.0;
            chrom.status = ChromStatus::kComplete;
            chrom.values.assign(kPoints, 1.0);
            if (chrom.Store() != 0)
                std::abort();
            Result result;
            result.chromId = chrom.id;
            result.injId = injection.id;
            result.sampleSetId = set.id;
            result.channel = chrom.channel;
            result.procMethId = method->GetId();
            result.procMethName = method->GetName();
            for (int p = 0; p < kPeaksPerResult; ++p) {
                Peak peak;
                peak.number = p + 1;
                peak.retentionTime = 0.1 * (p + 1);
                peak.startTime = peak.retentionTime - 0.02;
                peak.endTime = peak.retentionTime + 0.02;
                peak.area = 1000.0 + p;
                peak.height = 100.0 + p;
                result.peaks.push_back(peak);
            }
            if (result.Store() != 0)
                std::abort();
            results.Add(result.id);
        }
    }
};

SaveDatabase& database()
{
    static SaveDatabase db;
    return db;
}

// The stored results loaded in review, with the chromatogram view that makes the entries.
struct SaveReview : ReviewBenchDoc
{
    SaveReview()
    {
        Ids ids = database().results;
        doc.LoadReviewData(ReviewDoc::kLoadedResults, ids);
        if (doc.m_entries.GetSize() != kResults)
            std::abort();
    }

    void changeAll()
    {
        for (int i = 0; i < doc.m_entries.GetSize(); ++i) {
            doc.m_entries[i]->m_nProcessed = 1;
            doc.m_entries[i]->m_nIntegrated = 1;
        }
    }
    void saveAll()
    {
        if (!doc.SaveAllResults())
            std::abort();
    }
};

// One review for the whole run: its loaded ids follow each store, so the next run stores the newest versions.
SaveReview& saveReview()
{
    static SaveReview review;
    return review;
}

void allChangedResultsStored(benchmark::State& state)
{
    SaveReview& review = saveReview();
    for (auto _ : state) {
        state.PauseTiming();
        review.changeAll();
        state.ResumeTiming();
        review.saveAll();
    }
}
BENCHMARK(allChangedResultsStored)->Unit(benchmark::kMillisecond)->Iterations(5);

void summary()
{
    SaveReview& review = saveReview();
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        review.changeAll();
        const auto start = std::chrono::steady_clock::now();
        review.saveAll();
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    benchgoals::report("review.save-all", medianOf(runs),
                       benchgoals::format("%d results of %d peaks", kResults, kPeaksPerResult));
}

} // namespace

int main(int argc, char** argv)
{
    // The project asks no comment: any dialog that comes up is a fault of the run.
    return runReviewBenchmarks(
        argc, argv,
        [](CWnd&) {
            std::fputs("a dialog came up while saving\n", stderr);
            std::abort();
        },
        [] { database(); }, summary);
}
