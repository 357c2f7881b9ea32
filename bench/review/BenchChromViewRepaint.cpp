// What a window paint of the review's chromatogram views costs: ten 1,000,000-point channels of 200 peaks
// each loaded as entries, their peaks on the curves, the chromatogram view and the zeroed-baseline view both
// painted at 1,600 x 1,000 px, the whole run in view, on SQLite. Each paint is what the window system asks
// for when the views are uncovered: nothing changed since the last one. The detail says what a paint costs
// from the plot's kept picture, which the chromatogram view does not use (it draws afresh at every paint).
// A zoom (what hint 30 brings to both views) is timed as both views taking a new time window and painting
// it, alternating between two windows so that no curve's kept drawing serves the next zoom.
// A baseline end dragged on the first channel is timed as the review's manual edit: the entry saved on
// Undo, the engine's edit of the integrated result, the peaks given to both graphics and both views
// painted (the saved state is taken back off the stack outside the timing, so each drag is the same one).
// Making the database and loading are outside the timing; the summary gives the median against its goal.
#include "ReviewBenchLab.h"

#include <QImage>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <framework/ui/drawing/CDC.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <review/views/CChromView2.h>
#include <views/ChromDrawable.h>
#include <views/GrChrom.h>

namespace {

constexpr int kChannels = 10;
constexpr std::size_t kPoints = 1'000'000;
constexpr int kPeaks = 200;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr double kMinutesPerPoint = 1.0 / 1200.0; // as the bench channels are stored

struct RepaintDatabase
{
    DemoLab lab{"chem"};
    Ids channels;

    RepaintDatabase()
    {
        const quint32 setId = storeBenchSet("Repaint bench");
        for (int i = 0; i < kChannels; ++i)
            channels.Add(
                storeBenchValues(storeBenchInjection(setId, i + 1), setId, "UV 254", detectorValues(i)));
    }

    // A chromatogram as detectors give it: a drifting baseline with a little noise and kPeaks peaks.
    static std::vector<double> detectorValues(int seed)
    {
        std::vector<double> values(kPoints);
        std::uint32_t noise = 12345u + std::uint32_t(seed);
        for (std::size_t p = 0; p < kPoints; ++p) {
            noise = noise * 1664525u + 1013904223u;
            values[p] = 5.0 + 1e-5 * double(p) + double(noise >> 24) / 256.0;
        }
        const double sigma = 0.02 / kMinutesPerPoint;
        for (int k = 0; k < kPeaks; ++k) {
            const double apex = double(kPoints) * (k + 0.5) / kPeaks;
            const double height = 100.0 + 800.0 * ((k * 37 + seed * 11) % 100) / 100.0;
            for (std::size_t p = std::size_t(apex - 6 * sigma); p < std::size_t(apex + 6 * sigma); ++p)
                values[p] += height * std::exp(-0.5 * std::pow((double(p) - apex) / sigma, 2));
        }
        return values;
    }
};

RepaintDatabase* database = nullptr;

// Both views of a review holding the ten channels, each curve with its peaks spread over the run.
struct ShownChannels
{
    ReviewBenchDoc review;
    CChromView2 zeroed;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};

    ShownChannels()
    {
        review.doc.AddView(&zeroed);
        Ids ids = database->channels;
        review.doc.LoadReviewData(ReviewDoc::kLoadedChroms, ids);
        if (review.doc.m_entries.GetSize() != kChannels || zeroed.GetPlotted().size() != kChannels)
            std::abort();
        const double minutes = double(kPoints) * kMinutesPerPoint;
        std::vector<GrPeak> peaks(kPeaks);
        for (int p = 0; p < kPeaks; ++p) {
            const double apex = minutes * (p + 0.5) / kPeaks;
            peaks[p] = GrPeak{apex - 0.1, apex, apex + 0.1, 5.0, 5.0, CString()};
        }
        for (CChromView* view : {static_cast<CChromView*>(&review.view), static_cast<CChromView*>(&zeroed)}) {
            view->GetPlot()->SetBoundingRect(CRect(0, 0, kWidth, kHeight));
            for (GrChrom* graphic : view->GetPlotted())
                graphic->SetPeaks(peaks);
        }
    }

    ~ShownChannels() { review.doc.RemoveView(&zeroed); }

    void paint()
    {
        CDC dc;
        dc.CreateForDevice(&image);
        review.view.OnDraw(&dc);
        zeroed.OnDraw(&dc);
    }

    // Both views take the time window from..to and paint it.
    void zoomedPaint(double from, double to)
    {
        for (CChromView* view : {static_cast<CChromView*>(&review.view), static_cast<CChromView*>(&zeroed)}) {
            WorldRect world = view->GetPlot()->GetWorld();
            world.left = from;
            world.right = to;
            view->GetPlot()->SetWorld(world);
        }
        paint();
    }

    // The first channel integrated with a method that finds its peaks; false when the engine refused.
    bool integrateFirst()
    {
        ProcMethParams params;
        params.intParam.peakWidth = 0.16;
        params.intParam.threshold = 20.0;
        params.Encode(method);
        RvData* entry = review.doc.m_entries[0];
        auto* chrom = dynamic_cast<Chrom2D*>(entry->m_pChromDB);
        if (chrom == nullptr || entry->m_pResult == nullptr ||
            Proc::Integrate(*chrom, *entry->m_pResult, method) != 0 || entry->m_pResult->peaks.size() < 2)
            return false;
        review.doc.ShowEntryPeaks(entry);
        return true;
    }

    // The end of the middle peak's baseline moved `later` minutes on, with the Undo push the review makes.
    void dragBaselineEnd(double later)
    {
        RvData* entry = review.doc.m_entries[0];
        Result& result = *entry->m_pResult;
        int peak = int(result.peaks.size() / 2);
        review.doc.m_undo.Push(entry, 6, 0);
        Proc::ManIntegrate(*static_cast<Chrom2D*>(entry->m_pChromDB), result, method, Proc::kMoveBaselineEnd,
                           peak, result.peaks[size_t(peak)].endTime + later);
        review.doc.ShowEntryPeaks(entry);
        paint();
    }

    void undoDrag() { review.doc.m_undo.Pop(0, review.doc.m_entries); }

    ProcMeth method;

    // The same paint from the pictures the plots keep.
    void paintKept()
    {
        CDC dc;
        dc.CreateForDevice(&image);
        review.view.GetPlot()->DrawSavedBitmap(&dc);
        zeroed.GetPlot()->DrawSavedBitmap(&dc);
    }
};

void bothViewsPainted(benchmark::State& state)
{
    ShownChannels shown;
    for (auto _ : state)
        shown.paint();
}
BENCHMARK(bothViewsPainted)->Unit(benchmark::kMillisecond)->Iterations(20);

void summary()
{
    ShownChannels shown;
    shown.paint(); // the first paint decimates every curve
    std::vector<double> paints, kept;
    for (int i = 0; i < 21; ++i) {
        paints.push_back(timeMs([&] { shown.paint(); }));
        kept.push_back(timeMs([&] { shown.paintKept(); }));
    }
    benchgoals::report("review.chrom-repaint", medianOf(paints),
                       benchgoals::format("%d x %zu points, %d peaks each; %.2f ms from the kept picture",
                                          kChannels, kPoints, kPeaks, medianOf(kept)));
    std::vector<double> zooms;
    for (int i = 0; i < 21; ++i) {
        const double from = i % 2 == 0 ? 100.0 : 400.0;
        zooms.push_back(timeMs([&] { shown.zoomedPaint(from, from + 150.0); }));
    }
    std::vector<double> drags;
    shown.zoomedPaint(0.0, double(kPoints) * kMinutesPerPoint);
    if (shown.integrateFirst())
        for (int i = 0; i < 21; ++i) {
            drags.push_back(timeMs([&] { shown.dragBaselineEnd(0.02); }));
            shown.undoDrag();
        }
    // Without peaks there is nothing to drag: the summary then lists the goal with no figure.
    if (!drags.empty())
        benchgoals::report("review.chrom-drag", medianOf(drags),
                           benchgoals::format("a baseline end moved on one of %d channels of %zu points",
                                              kChannels, kPoints));
    benchgoals::report(
        "review.chrom-zoom", medianOf(zooms),
        benchgoals::format("both views to a 150 min window of %d x %zu points", kChannels, kPoints));
}

} // namespace

int main(int argc, char** argv)
{
    return runReviewBenchmarks(
        argc, argv, answerBoxesOk, [] { database = new RepaintDatabase; }, summary);
}
