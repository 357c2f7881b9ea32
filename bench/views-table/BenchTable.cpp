// A 100,000-row, 20-column table: opening it and drawing its first screen, and scrolling one page and
// drawing it, each rendered offscreen into an image. The summary gives both medians against their goals
// (bench/goals.txt).
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <views/TableModelSource.h>
#include <views/TableView.h>

namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 20;

// Column c lies c * sizeof(double) bytes into the record; fields() gives the table those offsets,
// so the two must change together.
struct Record
{
    double values[kCols];
};

// Rows made when first asked for, as a fetched table would be.
class Source : public TableModelSource
{
public:
    // Fills all the rows at once, 100,000 x 20 doubles or 16 MB. Row 2, column 3 holds 0.74 + 33 =
    // 33.74.
    Source() : m_records(kRows)
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                m_records[size_t(r)].values[c] = r * 0.37 + c * 11.0;
    }
    int RowCount() const override { return kRows; }
    // The vector is not resized after construction, so the address stays good as long as the
    // source lives. The index is not checked and must be 0 to kRows - 1.
    void* Row(int index) override { return &m_records[size_t(index)]; }

private:
    std::vector<Record> m_records;
};

FieldDefs fields()
{
    FieldDefs defs;
    for (int c = 0; c < kCols; ++c) {
        FieldDef def(9500 + c, FieldTypeDouble, int(c * sizeof(double)), 10, 3, 0, 0, true, 0, 0, "bench",
                     CString(QString("value%1").arg(c)));
        def.title = CString(QString("Value %1").arg(c));
        defs.Append(def);
    }
    return defs;
}

class BenchView : public TableView
{
};

// One source serves all the views. It is filled on the first call, so later openings do not pay
// for it.
Source& source()
{
    static Source s;
    return s;
}

// Covers the whole opening, from creating the window to rendering the grid. The view is returned
// still open, and the caller ends it with DestroyWindow.
BenchView* openAndShowFirstScreen(const FieldDefs& defs, QImage& image)
{
    auto* view = new BenchView;
    view->Create(nullptr, "bench", 0, CRect(0, 0, 1280, 800), nullptr, 1);
    view->Table().SetStyles(0x74 | TableInteractor::TBS_MULTISELECT);
    view->Table().SetCols(defs);
    view->Table().SetSource(&source());
    view->Table().Grid()->render(&image);
    return view;
}

void scrollOnePage(QTableView* grid, QImage& image)
{
    QScrollBar* bar = grid->verticalScrollBar();
    // Goes back to the top when the next page would reach the end. With a maximum of 1000 and a
    // page of 30, 960 moves to 990 and 990 returns to 0; otherwise the bar would stay at its
    // maximum and the same screen be drawn again.
    bar->setValue(bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    grid->render(&image);
}

void BM_OpenAndShowFirstScreen(benchmark::State& state)
{
    const FieldDefs defs = fields();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        BenchView* view = openAndShowFirstScreen(defs, image);
        // Closing the view is left out of the figure, which is for opening only.
        state.PauseTiming();
        view->DestroyWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndShowFirstScreen)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State& state)
{
    auto* view = new BenchView;
    view->Create(nullptr, "bench", 0, CRect(0, 0, 1280, 800), nullptr, 1);
    view->Table().SetCols(fields());
    view->Table().SetSource(&source());
    QTableView* grid = view->Table().Grid();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // The first screen is drawn before the loop, so that only scrolling is timed.
    grid->render(&image);
    for (auto _ : state)
        scrollOnePage(grid, image);
    view->DestroyWindow();
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

void summary()
{
    const FieldDefs defs = fields();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // Views stay open until both reports are done: closing them stays out of the timing, and the
    // first one serves for the scrolling.
    std::vector<BenchView*> opened;
    std::printf("\n");
    benchgoals::report("table.first-screen",
                       timing::medianMs(11, [&] { opened.push_back(openAndShowFirstScreen(defs, image)); }));
    QTableView* grid = opened.front()->Table().Grid();
    benchgoals::report("table.scroll-page", timing::medianMs(21, [&] { scrollOnePage(grid, image); }));
    for (BenchView* view : opened)
        view->DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    // Widgets need a QApplication; a QGuiApplication is not enough.
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, {}, summary);
}
