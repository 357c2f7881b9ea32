// Ten overlaid curves of a million points each, drawn 1600 pixels wide into an image: the full view
// and a zoom into 1 % of the range redrawn as a repaint does, and zoom steps, where every redraw
// shows a new range and decimates the curves again. The summary gives the full view's and the 1 % zoom's
// median redraw against their goals (bench/goals.txt).
#include <QGuiApplication>
#include <QImage>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <random>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

namespace {
constexpr size_t kPoints = 1'000'000;
constexpr int kCurves = 10;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// The ten curves are built once and shared by the benchmarks and the summary, so whatever range
// one of them sets stays until the next sets its own. The drawable is never deleted, so its
// destructor does not run at exit, after main's application object has gone.
PlotDrawable2D& plot()
{
    static PlotDrawable2D* drawable = [] {
        auto* d = new PlotDrawable2D;
        std::mt19937 rng(1);
        std::normal_distribution<double> noise(0.0, 0.5);
        for (int c = 0; c < kCurves; ++c) {
            std::vector<double> x(kPoints), y(kPoints);
            for (size_t i = 0; i < kPoints; ++i) {
                // x runs from 0 to just under 60, evenly spaced.
                x[i] = 60.0 * static_cast<double>(i) / kPoints;
                // Curve c has its baseline at 10 c and a peak 50 high at 6 c + 3: curve 0 peaks at
                // x = 3, curve 9 at x = 57 on a baseline of 90.
                y[i] =
                    10.0 * c + 50.0 * std::exp(-0.5 * std::pow((x[i] - 6.0 * c - 3.0) / 0.2, 2)) + noise(rng);
            }
            auto curve = std::make_unique<GrCurve>();
            curve->Init(std::move(x), std::move(y));
            curve->SetPen(100 + c);
            d->AddGrob(std::move(curve));
        }
        d->SetBoundingRect(CRect(0, 0, kWidth, kHeight));
        return d;
    }();
    return *drawable;
}

// Draws whatever range the drawable has at the moment, so callers set the world first.
void drawOnce(PlotDrawable2D& d, QImage& image)
{
    CDC dc;
    dc.CreateForDevice(&image);
    d.Draw(&dc);
    dc.DeleteDC();
    benchmark::DoNotOptimize(image.constBits());
}

// With a full width of 60 this is 30.0 to 30.6. The nearest peaks are at 27 and 33, so the zoom
// shows baselines and noise at full height.
WorldRect onePercent()
{
    const WorldRect& full = plot().GetDefaultWorld();
    return {30.0, full.top, 30.0 + full.Width() * 0.01, full.bottom};
}

void drawInto(benchmark::State& state, const WorldRect* zoom)
{
    PlotDrawable2D& d = plot();
    // Set once before the loop: each pass redraws an unchanged range, unlike zoomSteps. A null
    // zoom stands for the full view.
    d.SetWorld(zoom != nullptr ? *zoom : d.GetDefaultWorld());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        drawOnce(d, image);
    state.counters["ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Alternates between two worlds so that no redraw finds the curves' points of the one before.
void zoomSteps(benchmark::State& state, double fraction)
{
    PlotDrawable2D& d = plot();
    const WorldRect full = d.GetDefaultWorld();
    const double width = full.Width() * fraction;
    // The second world is the first moved right by half its width. For a full width of 60 and a
    // fraction of 0.01 they are 30.0 to 30.6 and 30.3 to 30.9.
    const WorldRect worlds[2] = {{30.0, full.top, 30.0 + width, full.bottom},
                                 {30.0 + width / 2, full.top, 30.0 + width * 1.5, full.bottom}};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        // The change of range is inside the timing, as it is part of a zoom step.
        d.SetWorld(worlds[step++ % 2]);
        drawOnce(d, image);
    }
    state.counters["ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TenMillionPointsFullView(benchmark::State& state)
{
    drawInto(state, nullptr);
}
BENCHMARK(BM_TenMillionPointsFullView)->Unit(benchmark::kMillisecond);

void BM_TenMillionPointsZoomOnePercent(benchmark::State& state)
{
    const WorldRect zoom = onePercent();
    drawInto(state, &zoom);
}
BENCHMARK(BM_TenMillionPointsZoomOnePercent)->Unit(benchmark::kMillisecond);

void BM_TenMillionPointsZoomStepsHalfRange(benchmark::State& state)
{
    zoomSteps(state, 0.5);
}
BENCHMARK(BM_TenMillionPointsZoomStepsHalfRange)->Unit(benchmark::kMillisecond);

void BM_TenMillionPointsZoomStepsOnePercent(benchmark::State& state)
{
    // About 10,000 of a curve's million points fall in 1 % of the range, still some six per pixel
    // column.
    zoomSteps(state, 0.01);
}
BENCHMARK(BM_TenMillionPointsZoomStepsOnePercent)->Unit(benchmark::kMillisecond);

void summary()
{
    PlotDrawable2D& d = plot();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::printf("\n");
    // The benchmarks leave the shared drawable at their last range, so the full view has to be set
    // again.
    d.SetWorld(d.GetDefaultWorld());
    benchgoals::report("plot.full-view", timing::medianMs(15, [&] { drawOnce(d, image); }));
    d.SetWorld(onePercent());
    benchgoals::report("plot.zoom", timing::medianMs(15, [&] { drawOnce(d, image); }));
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, whose construction settles the platform plugin.
    drawOffscreenUnlessTold();
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv, {}, summary);
}
