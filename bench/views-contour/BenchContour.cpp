// The contour plot at 1,600 x 900 pixels: 3,000 PDA spectra of 300 wavelengths drawn the first time (a new
// raster), after each zoom (a new raster of another world), and from the plot's saved bitmap; and 3,000 MS
// scans of 400 masses drawn the first time. The same data in the 3D plot at the same size: the PDA data as a
// wireframe, the MS scans as sticks. The summary gives the medians against bench/goals.txt.
#include <QGuiApplication>
#include <QImage>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <random>
#include <views/Contour.h>
#include <views/Def3D.h>
#include <views/DefContour.h>
#include <views/MSContour.h>
#include <views/MSStick3D.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotDrawable3D.h>
#include <views/Wireframe.h>

namespace {
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr std::size_t kSpectra = 3000;

// Bands of absorbance (PDA) or ions at a few masses with sparse noise (MS), as a run gives them.
std::vector<double> pdaValues(std::size_t channels)
{
    // One row per spectrum: channel `c` of spectrum `s` is at `s * channels + c`.
    std::vector<double> v(kSpectra * channels);
    for (std::size_t s = 0; s < kSpectra; ++s)
        for (std::size_t c = 0; c < channels; ++c) {
            double a = 0.001;
            // Twenty Gaussian peaks, one every 140 spectra from 100 to 2,760. Their centres move
            // up 15 channels a peak and start over after twelve: peak 11 sits at channel 205, peak
            // 12 at channel 40 again.
            for (int peak = 0; peak < 20; ++peak)
                a += std::exp(-std::pow((double(s) - 140.0 * peak - 100.0) / 12.0, 2)) *
                     std::exp(-std::pow((double(c) - 15.0 * (peak % 12) - 40.0) / 30.0, 2));
            v[s * channels + c] = a * 1000.0;
        }
    return v;
}

std::vector<double> msValues(std::size_t masses)
{
    // The fixed seed repeats the same scans on every run, so that timings can be compared.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> v(kSpectra * masses, 0.0);
    // About one cell in ten gets a value. The factor swells around scan 150 of every 300, ten
    // times in the 3,000 scans: there it reaches 1,001, while 50 scans away it is practically 1
    // and only noise below 100 is left.
    for (std::size_t s = 0; s < kSpectra; ++s)
        for (std::size_t m = 0; m < masses; ++m)
            if (u(rng) < 0.1)
                v[s * masses + m] = 100.0 * u(rng) * (1.0 + 1000.0 * std::exp(-std::pow((double(s % 300) - 150.0) / 8.0, 2)));
    return v;
}

// Keeps the data, the graphic, the definition and the drawable together, as they are handed to one
// another by pointer. Members are destroyed in reverse order, so the drawable goes first, while
// the others still exist.
struct Plot
{
    std::vector<double> values;
    std::unique_ptr<Contour> contour;
    DefContour def;
    PlotDrawable2D drawable;

    Plot(std::vector<double> v, std::size_t channels, std::unique_ptr<Contour> graphic)
        : values(std::move(v)), contour(std::move(graphic))
    {
        // The default world is worked out after the data and the bounding rectangle are set, and
        // only then made the current one.
        contour->Attach({values.data(), kSpectra, channels, 0.0, 0.01, 200.0, 1.0});
        drawable.SetDrawDef(&def);
        drawable.AddGrob(contour.get());
        drawable.SetBoundingRect(CRect(0, 0, kWidth, kHeight));
        drawable.RecalcDefaultWorld();
        drawable.SetWorld(drawable.GetDefaultWorld());
    }
    // `contour` owns the graphic. The owner that `RemoveGrob` hands back is released, so that the
    // graphic is not deleted twice.
    ~Plot() { drawable.RemoveGrob(contour.get(), false).release(); }
};

// Built on the first call and never destroyed, so no destructor runs at exit, after the
// application object in `main` is gone. The benchmarks and the summary share this plot, its
// current world included.
Plot& pda()
{
    static Plot* plot = new Plot(pdaValues(300), 300, std::make_unique<Contour>());
    return *plot;
}

Plot& ms()
{
    static Plot* plot = new Plot(msValues(400), 400, std::make_unique<MSContour>());
    return *plot;
}

void drawOnce(Plot& p, QImage& image)
{
    CDC dc;
    dc.CreateForDevice(&image);
    p.drawable.Draw(&dc);
    dc.DeleteDC();
    benchmark::DoNotOptimize(image.constBits());
}

// A first drawing: the data changed, so the raster is made anew.
void firstDraw(Plot& p, QImage& image)
{
    p.contour->DataChanged();
    drawOnce(p, image);
}

// Two zoomed worlds in turn, so that no drawing finds the raster of the one before.
struct Zooms
{
    WorldRect worlds[2];
    int step = 0;
    explicit Zooms(const WorldRect& full)
    {
        // For a full world from 0 to 30 across, the first zoom shows 6 to 18 and the second 9 to
        // 15. The second also moves the top edge by a tenth of the height.
        worlds[0] = {full.left + full.Width() * 0.2, full.top, full.left + full.Width() * 0.6, full.bottom};
        worlds[1] = {full.left + full.Width() * 0.3, full.top - full.Height() * 0.1,
                     full.left + full.Width() * 0.5, full.bottom};
    }
    void next(Plot& p, QImage& image)
    {
        p.drawable.SetWorld(worlds[step++ % 2]);
        drawOnce(p, image);
    }
};

// Needs an earlier `SaveBitmap` on the drawable. The callers save once, ahead of the timed draws,
// so that only the painting is measured.
void fromBitmap(Plot& p, QImage& image)
{
    CDC dc;
    dc.CreateForDevice(&image);
    p.drawable.DrawSavedBitmap(&dc);
    dc.DeleteDC();
    benchmark::DoNotOptimize(image.constBits());
}

// The same data in the 3D plot, drawn in full at every paint (the window keeps no bitmap of it here).
struct Plot3D
{
    std::vector<double> values;
    std::unique_ptr<Grob3D> graphic;
    Def3D def;
    PlotDrawable3D drawable;

    Plot3D(std::vector<double> v, std::size_t channels, std::unique_ptr<Grob3D> g)
        : values(std::move(v)), graphic(std::move(g))
    {
        graphic->Attach({values.data(), kSpectra, channels, 0.0, 0.01, 200.0, 1.0});
        drawable.SetDrawDef(&def);
        drawable.SetGrob(graphic.get());
        drawable.SetBoundingRect(CRect(0, 0, kWidth, kHeight));
        drawable.ResetViewBox();
    }
};

Plot3D& wireframe()
{
    // `pda().values` is copied, not moved, so the contour plot keeps its data and the 3D plot has
    // 900,000 values of its own.
    static Plot3D* plot = new Plot3D(pda().values, 300, std::make_unique<Wireframe>());
    return *plot;
}

Plot3D& sticks()
{
    static Plot3D* plot = new Plot3D(ms().values, 400, std::make_unique<MSStick3D>());
    return *plot;
}

void draw3D(Plot3D& p, QImage& image)
{
    CDC dc;
    dc.CreateForDevice(&image);
    p.graphic->SetRefresh();
    p.drawable.Draw(&dc);
    dc.DeleteDC();
    benchmark::DoNotOptimize(image.constBits());
}

void perIteration(benchmark::State& state)
{
    // Google Benchmark divides the count by the measured time and then inverts it, which gives
    // seconds per iteration: 50 iterations in 2 s are 25 a second, so 0.04. Call this after the
    // loop, when `iterations()` holds the full count.
    state.counters["ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PdaFirstDraw(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // `BM_PdaZoom` leaves the shared plot zoomed, so the world is set back here. The call also
    // makes sure that the plot is built before the timing starts.
    pda().drawable.SetWorld(pda().drawable.GetDefaultWorld());
    for (auto _ : state)
        firstDraw(pda(), image);
    perIteration(state);
}
BENCHMARK(BM_PdaFirstDraw)->Unit(benchmark::kMillisecond);

void BM_PdaZoom(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    Zooms zooms(pda().drawable.GetDefaultWorld());
    for (auto _ : state)
        zooms.next(pda(), image);
    perIteration(state);
}
BENCHMARK(BM_PdaZoom)->Unit(benchmark::kMillisecond);

void BM_PdaFromBitmap(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    pda().drawable.SaveBitmap();
    for (auto _ : state)
        fromBitmap(pda(), image);
    perIteration(state);
}
BENCHMARK(BM_PdaFromBitmap)->Unit(benchmark::kMillisecond);

void BM_MsFirstDraw(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        firstDraw(ms(), image);
    perIteration(state);
}
BENCHMARK(BM_MsFirstDraw)->Unit(benchmark::kMillisecond);

void BM_Wireframe(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        draw3D(wireframe(), image);
    perIteration(state);
}
BENCHMARK(BM_Wireframe)->Unit(benchmark::kMillisecond);

void BM_MsSticks(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        draw3D(sticks(), image);
    perIteration(state);
}
BENCHMARK(BM_MsSticks)->Unit(benchmark::kMillisecond);

void summary()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::printf("\n");
    // The benchmarks may have left the plot zoomed, and the first drawing is measured over the
    // whole world.
    pda().drawable.SetWorld(pda().drawable.GetDefaultWorld());
    benchgoals::report("contour.first-draw", timing::medianMs(15, [&] { firstDraw(pda(), image); }));
    Zooms zooms(pda().drawable.GetDefaultWorld());
    benchgoals::report("contour.zoom", timing::medianMs(15, [&] { zooms.next(pda(), image); }));
    pda().drawable.SaveBitmap();
    benchgoals::report("contour.from-bitmap", timing::medianMs(15, [&] { fromBitmap(pda(), image); }));
    benchgoals::report("contour.ms-first-draw", timing::medianMs(15, [&] { firstDraw(ms(), image); }));
    benchgoals::report("plot3d.wireframe", timing::medianMs(15, [&] { draw3D(wireframe(), image); }));
    benchgoals::report("plot3d.ms-sticks", timing::medianMs(15, [&] { draw3D(sticks(), image); }));
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform when it is constructed. The
    // run gets an empty preparation because the plots are built at first use, when the application
    // object already exists.
    drawOffscreenUnlessTold();
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv, {}, summary);
}
