// A report of 50 results, each of a 72,000-point chromatogram with 20 peaks, with the default result
// report in one entry: its generation with the PDF written, and one page drawn into a 1600 x 1200 view.
// Making the lab is outside the timing.
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <bench/common/DemoLab.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <model/data/Chrom2D.h>
#include <model/data/Result.h>
#include <model/data/RptMethod.h>
#include <views/report/PgFactory.h>
#include <views/report/RgRepGen.h>

namespace {

// Stores synthetic chromatograms with matching results, builds one report method over all of them,
// and times two things: generating the report with its PDF, and painting a single page into an
// image. The lab and the generator are each made once and shared. Painting works on the pages the
// last generation left in the generator, so generateWithPdf() has to run before paintPage(), as
// summary() does.
constexpr int kResults = 50;
constexpr int kPoints = 72'000;
constexpr int kPeaks = 20;

struct Lab
{
    DemoLab lab{"admin"};
    Ids results;
    std::unique_ptr<RptMethod> method;
    QTemporaryDir output;

    Lab()
    {
        for (int r = 0; r < kResults; ++r) {
            Chrom2D chrom;
            chrom.channel = "UV 254";
            chrom.units = "mAU";
            chrom.sampleInterval = 30.0 / kPoints;
            chrom.values.resize(kPoints);
            for (int i = 0; i < kPoints; ++i) {
                const double t = chrom.sampleInterval * i;
                double v = 0.5 * std::sin(t * 7.0);
                for (int p = 0; p < kPeaks; ++p)
                    v += 100.0 * std::exp(-std::pow((t - 1.0 - 1.4 * p) / 0.05, 2));
                chrom.values[size_t(i)] = v;
            }
            chrom.pointCount = kPoints;
            if (chrom.Store() != 0)
                std::abort();
            auto result = Result::Make(1);
            result->chromId = chrom.id;
            result->procMethName = "Assay";
            for (int p = 0; p < kPeaks; ++p) {
                Peak peak;
                peak.number = p + 1;
                peak.name = CString(QStringLiteral("Component %1").arg(p + 1));
                // The same formula places the peak in the curve above, so the stored peaks sit on
                // the drawn ones. The last, p = 19, is at 27.6, inside the 30 that the points
                // span.
                peak.retentionTime = 1.0 + 1.4 * p;
                peak.area = 1500.0 + p;
                peak.height = 100.0;
                result->peaks.push_back(peak);
            }
            if (result->Store() != 0)
                std::abort();
            results.push_back(result->id);
        }
        // Built after the loop because it takes the ids of the stored results, which have to be
        // complete by then.
        method = PgFactory::BuildMethod(DbClassResult, results);
        method->SetName("Results");
        method->entryScope = RptMethod::kOneEntry;
    }
};

Lab& lab()
{
    static Lab made;
    return made;
}

RgRepGen& generated()
{
    static RgRepGen generator;
    return generator;
}

double generateWithPdf()
{
    // The clock starts before lab() is called, so a lab built here for the first time would count
    // as generation; main passes a setup step that builds it beforehand.
    const auto start = std::chrono::steady_clock::now();
    RgRepGen& generator = generated();
    generator.SetActiveMethod(lab().method.get());
    generator.SetKind(DbClassResult);
    // GetIds() gives access to the generator's own list, and assigning to it replaces the ids from
    // the previous call instead of adding to them.
    generator.GetIds() = lab().results;
    if (generator.GenerateReport() != RgRepGen::kGenerated ||
        !generator.SendToFile(CString(lab().output.filePath("report.pdf")), RgRepGen::kPdf))
        std::abort();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double paintPage(QImage& view, int page)
{
    const auto start = std::chrono::steady_clock::now();
    CDC dc;
    dc.CreateForDevice(&view);
    dc.FillSolidRect(0, 0, view.width(), view.height(), RGB(128, 128, 128));
    // The page area is 800 by 1,180 pixels, centred in the 1600 x 1200 view with 400 left free at
    // each side and 10 above and below.
    generated().RenderPage(&dc, page, CRect(400, 10, 1200, 1190));
    // The context is released before the image's bits are read and the clock stops, so finishing
    // the drawing is part of the time.
    dc.DeleteDC();
    benchmark::DoNotOptimize(view.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void generateReport(benchmark::State& state)
{
    for (auto _ : state)
        generateWithPdf();
}
BENCHMARK(generateReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void summary()
{
    std::vector<double> generation;
    for (int i = 0; i < 5; ++i)
        generation.push_back(generateWithPdf());
    std::sort(generation.begin(), generation.end());
    std::printf("\n");
    benchgoals::report("report.generate-pdf", generation[generation.size() / 2],
                       benchgoals::format("%d results, %d pages", kResults, generated().NumPages()));
    QImage view(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> paints;
    for (int i = 0; i < 21; ++i)
        paints.push_back(paintPage(view, i % generated().NumPages()));
    std::sort(paints.begin(), paints.end());
    benchgoals::report("report.page-paint", paints[paints.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    QGuiApplication app(argc, argv);
    // The generator is a function static and outlives app, so its metafiles are cleared as the
    // last step here, while the QGuiApplication still exists.
    return runBenchmarks(argc, argv, [] { lab(); }, [] {
        summary();
        generated().ClearMetafiles();
    });
}
