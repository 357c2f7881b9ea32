// The mass-analysis window's two costs a person waits for: the trace of one mass taken out of 3,000 MS
// scans x 400 masses as the extraction bar takes it, and the traces' plot redrawn 1,600 px wide holding 50
// extracted traces of 3,000 points stacked. The summary gives both medians against their goals
// (bench/goals.txt).
#include <QGuiApplication>
#include <QImage>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <framework/ui/drawing/CDC.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <random>
#include <views/DefMassAnalysis.h>
#include <views/GrChrom.h>
#include <views/MassAnalysisDrawable.h>

namespace {

constexpr int kScans = 3000;
constexpr int kMasses = 400;
constexpr int kPoints = 3000;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kRuns = 15;

// The matrix is made on the first call and kept for the whole program, so later extractions read
// the same data. The fixed seed repeats the same values from run to run.
Chrom3DMS& scans()
{
    static Chrom3DMS ms = [] {
        Chrom3DMS data;
        data.channel = "MS";
        data.sampleInterval = 0.01;
        // Mass i sits at 50.0 + i, so the 400 masses run from 50 to 449.
        data.wavelengthStart = 50.0;
        data.wavelengthStep = 1.0;
        data.wavelengthCount = kMasses;
        data.values.resize(std::size_t(kScans) * kMasses);
        std::mt19937_64 random(11);
        std::exponential_distribution<double> counts(1.0 / 50.0);
        for (double& value : data.values)
            value = counts(random);
        return data;
    }();
    return ms;
}

// One mass as the extraction bar asks for it: the definition's trace computed from the scans.
double extractOneMass()
{
    Chan2DDerived mass;
    mass.kind = Chan2DDerived::kSingle;
    mass.sourceType = Chan2DDerived::kMsSource;
    // On the grid of whole masses: 251.0 - 50.0 is index 201, near the middle of a scan.
    mass.value = 251.0;
    mass.firstChannel = scans().channel;
    Chrom2DDerived trace;
    trace.SetChromL3D(&scans());
    // A failed or empty extraction ends the program, as it would otherwise be timed as a very
    // quick one.
    if (trace.ReCompute(&mass) != 0 || trace.values.empty())
        std::abort();
    trace.SetChromL3D(nullptr);
    // Returning a computed value gives the caller something to pass to DoNotOptimize, so the work
    // cannot be dropped.
    return trace.values.back();
}

// The drawable is handed the address of the definition, so the definition is declared first and is
// destroyed after it.
struct TracesPlot
{
    DefMassAnalysis definition;
    MassAnalysisDrawable drawable;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};

    TracesPlot()
    {
        definition.displayMode = DrawDef2D::DisplayStacks;
        drawable.SetDrawDef(&definition);
        std::mt19937 random(3);
        std::normal_distribution<double> noise(0.0, 2.0);
        std::vector<double> x(kPoints);
        for (int i = 0; i < kPoints; ++i)
            x[std::size_t(i)] = 0.01 * i;
        // Trace t peaks at 3.0 + 0.5 t: trace 0 at 3.0 and trace 49 at 27.5, both inside the x
        // range of 0 to 29.99.
        for (int t = 0; t < MassAnalysisDrawable::kMaxUserTraces; ++t) {
            std::vector<double> y(kPoints);
            for (int i = 0; i < kPoints; ++i)
                y[std::size_t(i)] =
                    100.0 * std::exp(-std::pow((x[std::size_t(i)] - 0.5 * t - 3.0) / 0.1, 2)) + noise(random);
            auto trace = std::make_unique<GrChrom>();
            // The x values are copied because the next trace needs them too; y is made anew for
            // each trace and can be moved.
            trace->Init(x, std::move(y));
            trace->SetTitle(CString(QStringLiteral("m/z %1").arg(100 + t)));
            // A null result means the trace was not taken, and the redraw would then be timed with
            // fewer curves than the summary states.
            if (drawable.AddUserXIC(std::move(trace), 0) == nullptr)
                std::abort();
        }
        drawable.SetBoundingRect(CRect(0, 0, kWidth, kHeight));
    }
    void draw()
    {
        drawable.SetRedraw();
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
        dc.DeleteDC();
        benchmark::DoNotOptimize(image.constBits());
    }
};

TracesPlot& tracesPlot()
{
    static TracesPlot plot;
    return plot;
}

void oneMassTrace(benchmark::State& state)
{
    scans(); // the scans are made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(extractOneMass());
}
BENCHMARK(oneMassTrace)->Unit(benchmark::kMillisecond);

void fiftyTracesRedrawn(benchmark::State& state)
{
    // The first call builds all the traces, so it stands before the timed loop.
    TracesPlot& plot = tracesPlot();
    for (auto _ : state)
        plot.draw();
}
BENCHMARK(fiftyTracesRedrawn)->Unit(benchmark::kMillisecond);

void summary()
{
    std::printf("\n");
    // These medians come from runs of their own, apart from the benchmarks above. If those were
    // filtered out, the first extraction also makes the scans, but one slow run in 15 hardly moves
    // a median.
    benchgoals::report("mass-analysis.extract",
                       timing::medianMs(kRuns, [] { benchmark::DoNotOptimize(extractOneMass()); }),
                       benchgoals::format("%d scans x %d masses", kScans, kMasses));
    TracesPlot& plot = tracesPlot();
    benchgoals::report("mass-analysis.redraw", timing::medianMs(kRuns, [&] { plot.draw(); }),
                       benchgoals::format("%d traces of %d points, %d px",
                                          MassAnalysisDrawable::kMaxUserTraces, kPoints, kWidth));
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, because Qt picks its platform plugin when that is
    // constructed.
    drawOffscreenUnlessTold();
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv, {}, summary);
}
