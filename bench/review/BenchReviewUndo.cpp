// What the review's integration undo costs. A family of three results with 200 peaks between them (100 on
// the main result, 50 on each of two sub-results) stands over 1,000,000-point channels; what 1,000 pushes add
// to the heap, and what one push or one pop takes. A push copies the family with its peaks, never the
// channels, which is what keeps both goals: a channel copied per push would cost 8 MB. The summary after the
// benchmark gives the heap growth and the slower of the median push and pop against their goals
// (bench/goals.txt). Its pushes fill heap pages the process never touched before, so their median includes
// the kernel's first-touch cost, which dominates on some virtual machines; the benchmark's own push-and-pop
// loop reuses memory and shows the copy alone.
#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/ResultSub.h>
#include <review/IntegrationStack.h>
#include <review/RvDatas.h>
#include <vector>

namespace {

constexpr int kPushes = 1000;
constexpr std::size_t kPoints = 1'000'000;

Peaks peaks(int count)
{
    Peaks out(count);
    for (int i = 0; i < count; ++i) {
        out[i].number = i + 1;
        out[i].name = i % 10 == 0 ? "Component" : "";
        out[i].retentionTime = 0.1 * i;
        out[i].area = 1000.0 + i;
    }
    return out;
}

// Three entries over three channels; the main entry owns the family.
struct Family
{
    std::vector<std::unique_ptr<Chrom2D>> channels;
    RvDatas entries;

    Family()
    {
        auto main = std::make_unique<Result>();
        main->peaks = peaks(100);
        for (int i = 0; i < 2; ++i) {
            auto sub = std::make_unique<ResultSub>();
            sub->peaks = peaks(50);
            main->subResults.Add(sub.release());
        }
        std::vector<Result*> members{main.get(), main->subResults[0], main->subResults[1]};
        for (Result* member : members) {
            channels.push_back(std::make_unique<Chrom2D>());
            channels.back()->values.assign(kPoints, 1.0);
            auto* entry = new RvData;
            entry->m_pResult = member;
            entry->m_bResultBorrowed = member == main.get() ? 0 : 1;
            entry->m_pChromDB = channels.back().get();
            member->RegisterChrom2D(entry->m_pChromDB);
            entries.Add(entry);
        }
        main.release();
    }
};

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

template <class F> double timeMs(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void pushAndPop(benchmark::State& state)
{
    Family family;
    IntegrationStack undo("Undo");
    for (auto _ : state) {
        undo.Push(family.entries[0], 1, 0);
        benchmark::DoNotOptimize(undo.Pop(0, family.entries));
    }
}
BENCHMARK(pushAndPop)->Unit(benchmark::kMicrosecond);

void summary()
{
    Family family;
    IntegrationStack undo("Undo");
    const double before = heapMb();
    std::vector<double> pushes, pops;
    for (int i = 0; i < kPushes; ++i)
        pushes.push_back(timeMs([&] { undo.Push(family.entries[0], 1, 0); }));
    const double grown = heapMb() - before;
    for (int i = 0; i < kPushes; ++i)
        pops.push_back(timeMs([&] { undo.Pop(0, family.entries); }));
    const double push = median(pushes), pop = median(pops);
    std::printf("\n");
    benchgoals::report("review.undo-memory", grown,
                       benchgoals::format("%d pushes over 1,000,000-point channels", kPushes));
    benchgoals::report("review.undo-step", std::max(push, pop),
                       benchgoals::format("median push %.4f ms, median pop %.4f ms", push, pop));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
