// What the review's peak table costs with criteria: a result of 2,000 peaks, each with criteria on ten
// of the table's columns, shown with the criteria columns on. A rebuild is what hint 7 asks of the table
// (layout, rows, the criteria columns and the faulted cells) with the first screen drawn; a page scroll
// is the grid moved one page and drawn. Making the database and loading the channel are outside the
// timing; the summary gives both medians against their goals (bench/goals.txt).
#include "ReviewBenchLab.h"

#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <review/ReviewHints.h>
#include <review/results/CPeakTableView.h>
#include <review/results/ReviewTableDefs.h>
#include <views/DefTable.h>

namespace {

constexpr int kPeaks = 2000;
// Retention time, area, % area, height, % height, amount, start and end time, baseline start and end.
constexpr int kCriteriaFields[] = {30624, 30631, 30637, 30632, 30640, 30633, 30639, 30801, 30636, 30638};

struct PeakTableDatabase
{
    DemoLab lab{"chem"};
    quint32 channel;

    PeakTableDatabase()
    {
        const quint32 setId = storeBenchSet("Peak table bench");
        channel = storeBenchChannel(storeBenchInjection(setId, 1), setId, "UV 254", 12'000, 1);
    }
};

PeakTableDatabase* database = nullptr;

// The channel loaded, its result given the peaks, and the peak table in a frame of its own.
struct ShownPeaks
{
    ReviewBenchDoc review;
    CPeakTableView* table = nullptr;
    CWnd::Guard frame;
    QImage image{1280, 800, QImage::Format_RGB32};

    ShownPeaks()
    {
        Ids ids{database->channel};
        review.doc.LoadReviewData(ReviewDoc::kLoadedChroms, ids);
        if (review.doc.m_entries.GetSize() != 1 || review.doc.m_entries[0]->m_pResult == nullptr)
            std::abort();
        RvData* entry = review.doc.m_entries[0];
        review.doc.m_pCurrentEntry = entry;
        Peaks& peaks = entry->m_pResult->peaks;
        peaks.assign(kPeaks, Peak());
        for (int p = 0; p < kPeaks; ++p) {
            Peak& peak = peaks[std::size_t(p)];
            peak.number = p + 1;
            peak.retentionTime = 0.005 * (p + 1);
            peak.startTime = peak.retentionTime - 0.002;
            peak.endTime = peak.retentionTime + 0.002;
            peak.area = 1000.0 + p;
            peak.height = 100.0 + p % 50;
            for (const int field : kCriteriaFields)
                peak.criteria.Set(field, 0.0, 1500.0);
        }
        DefTable* layout = reviewtables::Find(review.doc, "ReviewPeakLcTableDefs");
        if (layout == nullptr)
            std::abort();
        layout->criteria = DefTable::kCriteriaColumns;
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(CPeakTableView);
        creation.m_pCurrentDoc = &review.doc;
        auto* window = new CFrameWnd;
        frame = CWnd::Guard(window);
        if (!window->Create(nullptr, "Peaks", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 800), nullptr, 0, 0,
                            &creation))
            std::abort();
        window->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        table = dynamic_cast<CPeakTableView*>(window->GetDlgItem(AFX_IDW_PANE_FIRST));
        if (table == nullptr || table->Table().NumRows() != kPeaks)
            std::abort();
    }

    ~ShownPeaks()
    {
        if (CWnd* window = frame.get())
            window->DestroyWindow();
    }

    void rebuild()
    {
        review.doc.UpdateAllViews(nullptr, reviewhint::kEntryChanged, review.doc.m_pCurrentEntry);
        table->Table().Grid()->render(&image);
    }

    void scrollPage()
    {
        QScrollBar* bar = table->Table().Grid()->verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        table->Table().Grid()->render(&image);
    }
};

void peakTableRebuilt(benchmark::State& state)
{
    ShownPeaks shown;
    for (auto _ : state)
        shown.rebuild();
}
BENCHMARK(peakTableRebuilt)->Unit(benchmark::kMillisecond)->Iterations(10);

void summary()
{
    ShownPeaks shown;
    std::vector<double> rebuilds, scrolls;
    for (int i = 0; i < 11; ++i)
        rebuilds.push_back(timeMs([&] { shown.rebuild(); }));
    for (int i = 0; i < 21; ++i)
        scrolls.push_back(timeMs([&] { shown.scrollPage(); }));
    const int columns = int(shown.table->Table().GetDefTable().cols.size());
    benchgoals::report("review.peak-table-rebuild", medianOf(rebuilds),
                       benchgoals::format("%d peaks, criteria on %zu fields, %d columns", kPeaks,
                                          std::size(kCriteriaFields), columns));
    benchgoals::report("review.peak-table-scroll", medianOf(scrolls),
                       benchgoals::format("%d peaks with criteria columns, one page", kPeaks));
}

} // namespace

int main(int argc, char** argv)
{
    return runReviewBenchmarks(
        argc, argv, answerBoxesOk, [] { database = new PeakTableDatabase; }, summary);
}
