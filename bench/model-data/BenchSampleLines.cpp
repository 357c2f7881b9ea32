// The sample table's work on a 2,000-line two-tower method, without the window: choosing and colouring the
// rows a refill shows, pairing the rear injections, and renumbering the vials after 100 lines were
// pasted into a consecutive run. The summary gives each median against its goal (bench/goals.txt).
#include <QString>
#include <algorithm>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <model/data/DualTowerLines.h>
#include <model/data/VialRenumbering.h>

namespace {

constexpr int kLines = 2000;
constexpr int kPasted = 100;
constexpr int kVialLimit = 9999;

// Front injections, then rear injections, every tenth line a blank: nothing is paired yet.
std::vector<SampleSetLine> unpairedMethod()
{
    std::vector<SampleSetLine> lines;
    for (int i = 0; i < kLines; ++i) {
        SampleSetLine line(i % 10 == 9 ? 5 : SampleSetLine::kInjectSamples);
        const bool front = i < kLines / 2;
        line.platePosition =
            CString(QStringLiteral("%1:%2").arg(front ? "F" : "B").arg(i % (kLines / 2) + 1));
        lines.push_back(line);
    }
    return lines;
}

// Consecutive vials with copies of its first 100 lines pasted after line 10.
std::vector<SampleSetLine> pastedRun()
{
    std::vector<SampleSetLine> lines;
    for (int i = 0; i < kLines; ++i) {
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.platePosition = CString(QString::number(i + 1));
        lines.push_back(line);
    }
    // A copy first: inserting a vector's own elements into it is undefined.
    const std::vector<SampleSetLine> copies(lines.begin(), lines.begin() + kPasted);
    lines.insert(lines.begin() + 10, copies.begin(), copies.end());
    return lines;
}

std::vector<SampleSetLine> pairedMethod()
{
    std::vector<SampleSetLine> lines = unpairedMethod();
    DualTowerLines(lines, [](int) { return false; }).PairRearInjections();
    return lines;
}

void refill(const std::vector<SampleSetLine>& lines)
{
    std::vector<const SampleSetLine*> rows;
    for (const SampleSetLine& line : lines)
        if (DualTowerLines::IsLineShown(line, DualTowerLines::kBothShown))
            rows.push_back(&line);
    benchmark::DoNotOptimize(DualTowerLines::PairColours(rows));
}

void pair(std::vector<SampleSetLine> lines)
{
    DualTowerLines towers(lines, [](int) { return false; });
    benchmark::DoNotOptimize(towers.PairRearInjections());
}

std::size_t renumber(std::vector<SampleSetLine> lines)
{
    const std::vector<int> changed = VialRenumbering(lines, nullptr, kVialLimit, false).Run(10, 3, kPasted);
    benchmark::DoNotOptimize(changed);
    return changed.size();
}

void refillRows(benchmark::State& state)
{
    const std::vector<SampleSetLine> lines = pairedMethod();
    for (auto _ : state)
        refill(lines);
}
BENCHMARK(refillRows)->Unit(benchmark::kMillisecond);

void pairRearInjections(benchmark::State& state)
{
    const std::vector<SampleSetLine> lines = unpairedMethod();
    for (auto _ : state)
        pair(lines);
}
BENCHMARK(pairRearInjections)->Unit(benchmark::kMillisecond);

void renumberAfterPaste(benchmark::State& state)
{
    const std::vector<SampleSetLine> lines = pastedRun();
    for (auto _ : state)
        renumber(lines);
}
BENCHMARK(renumberAfterPaste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, [] {
        const std::vector<SampleSetLine> unpaired = unpairedMethod(), paired = pairedMethod(),
                                         pasted = pastedRun();
        std::printf("\n");
        benchgoals::report("sample-lines.refill", timing::medianMs(21, [&] { refill(paired); }));
        benchgoals::report("sample-lines.pair-rear", timing::medianMs(21, [&] { pair(unpaired); }));
        benchgoals::report(
            "sample-lines.renumber", timing::medianMs(21, [&] { renumber(pasted); }),
            benchgoals::format("%zu of its %zu lines renumbered", renumber(pasted), pasted.size()));
    });
}
