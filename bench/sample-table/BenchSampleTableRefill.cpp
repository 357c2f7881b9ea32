// The sample table's refill in its window: the rows of a 2,000-line two-tower method, both towers shown,
// handed to the grid, the injection pairs coloured, and the first screen drawn offscreen (with the line work
// bench-sample-lines measures). The summary gives the median against its goal (bench/goals.txt).
#include <QApplication>
#include <QImage>
#include <QTableView>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <dialogs/CSampleTableView.h>
#include <model/data/DualTowerLines.h>

namespace {

constexpr int kLines = 2000;

// Front and rear injections in pairs, every tenth line a blank.
SampleSetMethod pairedMethod()
{
    SampleSetMethod method;
    method.SetName("Bench");
    method.dualTower = true;
    for (int i = 0; i < kLines; ++i) {
        SampleSetLine line(i % 10 == 9 ? 5 : SampleSetLine::kInjectSamples);
        line.platePosition = CString(QStringLiteral("%1:%2").arg(i % 2 == 0 ? "F" : "B").arg(i / 2 + 1));
        line.sampleName = "Mix A";
        line.methSetName = "Assay";
        method.lines.push_back(line);
    }
    return method;
}

// The sample table with both towers shown: every line a row, the pairs in alternating colours.
class BothTowersTable : public CSampleTableView
{
public:
    void RefillRows() override
    {
        CSampleTableView::RefillRows();
        std::vector<const SampleSetLine*> rows;
        for (int row = 0; LineOfRow(row) >= 0; ++row)
            rows.push_back(&m_method.lines[size_t(LineOfRow(row))]);
        benchmark::DoNotOptimize(DualTowerLines::PairColours(rows));
    }
};

struct Window
{
    Window()
    {
        table->Create(nullptr, "bench", 0, CRect(0, 0, 1280, 800), nullptr, 1);
        const SampleSetMethod method = pairedMethod();
        table->SetSampleSetMethod(&method, false, 0, 0, false);
    }
    ~Window() { table->DestroyWindow(); }
    void refill()
    {
        table->RefillRows();
        table->Table().Grid()->render(&image);
    }
    BothTowersTable* table = new BothTowersTable;
    QImage image{1280, 800, QImage::Format_ARGB32_Premultiplied};
};

void refillAndDraw(benchmark::State& state)
{
    Window window;
    for (auto _ : state)
        window.refill();
}
BENCHMARK(refillAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window window;
    std::printf("\n");
    benchgoals::report("sample-table.refill", timing::medianMs(21, [&] { window.refill(); }));
    return 0;
}
