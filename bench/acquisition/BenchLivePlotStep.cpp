// What one status step of the run-samples plot view costs the main thread: four live traces of a 60-minute
// run at 20 points a second (72,000 points each) in four panes 1,600 px wide. The step reads the plot data
// from kestrawn-acqd on the loopback interface, hands the records to the curves, recalculates the panes
// keeping any zoom and repaints them, in at most 16 ms. The summary also reports the point bytes the step
// copies out of the server's reply (the goal is none: the curves read the reply where it lies).
#include "LiveRunLab.h"

#include <QApplication>
#include <acquisition/CDrummelinView.h>
#include <acquisition/CMainFrame.h>
#include <acquisition/CMyPlotControl.h>
#include <acquisition/PlotDataRecords.h>
#include <acquisition/PlotInfo.h>
#include <algorithm>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <memory>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/app_ids.h>
#include <resources/run_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/CTableView.h>
#include <run/RunSamplesHints.h>
#include <views/CurveDecimator.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

using liverun::Fail;

namespace {

constexpr int kRuns = 30;
constexpr quint32 kPollMs = 1000;
constexpr int kStartMinute = 57; // the timed steps end before the run does
constexpr int kPaneWidth = 1600;

class BenchApp : public CWinApp
{
public:
    BenchApp() : CWinApp("Kestrawn") {}
};

struct PlotBench
{
    liverun::LiveRunLab lab;
    BenchApp app;
    CMDIFrameWnd* mainFrame = nullptr;
    CDrummelinDoc* doc = nullptr;
    CDrummelinView* view = nullptr;

    PlotBench()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // The run-samples window asks nothing on this path: a question would end the benchmark.
        AfxSetModalHook([](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
                std::fprintf(stderr, "%s\n", box->GetText().GetString());
            Fail("a dialog opened");
        });
        mainFrame = new CMDIFrameWnd;
        if (!mainFrame->LoadFrame(IDR_RUNSAMPLES))
            Fail("cannot make the main window");
        app.m_pMainWnd = mainFrame;
        mainFrame->MoveWindow(0, 0, kPaneWidth + 200, 1100);
        mainFrame->ShowWindow(SW_SHOW);
        auto* runTemplate = new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(CDrummelinDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTableView));
        app.AddDocTemplate(runTemplate);
        doc = DYNAMIC_DOWNCAST(CDrummelinDoc, runTemplate->OpenDocumentFile(nullptr));
        if (doc == nullptr || CMainFrame::Instance() == nullptr)
            Fail("cannot open the run-samples window");

        // Connected as the document connects, then the plot view shown with the run going.
        doc->chromSys = lab.Connect();
        doc->systemName = liverun::kSystem;
        CMainFrame::Instance()->OnDocumentHint(nullptr, runhint::kSystemConnected, nullptr);
        CMainFrame::Instance()->SendMessage(WM_COMMAND, ID_RUN_SAMPLES_PLOTS, 0);
        view = dynamic_cast<CDrummelinView*>(doc->FindViewOfClass(RUNTIME_CLASS(CDrummelinView)));
        if (view == nullptr)
            Fail("no plot view");
        view->MoveWindow(0, 0, kPaneWidth, 900);
        lab.StartRun(*doc->chromSys, kStartMinute);
        poll();
        if (doc->lastStatus->runState != SystemStatus::kInjecting)
            Fail("the run is not running", doc->lastStatus->runState);
        view->OnStatus(); // the traces made
        // Painted once, the panes know their width: the settings go again with it, as after a resize.
        QApplication::processEvents();
        if (!view->SendPlotSettings() || paneWidth() < kPaneWidth / 2)
            Fail("the panes took no width", paneWidth());
        if (shownTraces() != liverun::kDetectors)
            Fail("not four traces shown", shownTraces());
        next();
    }

    ~PlotBench()
    {
        doc->chromSys->StopInjecting(kStopNow, 0, 1, CString());
        app.m_pMainWnd = nullptr;
        mainFrame->DestroyWindow();
        FrameworkClock::instance().deliverPosted();
    }

    void poll()
    {
        SystemStatus* read = nullptr;
        if (const int rc = doc->chromSys->GetStatus(&read))
            Fail("no status", rc);
        doc->lastStatus.reset(read);
    }

    // One step: the data read into the curves, and the panes painted.
    void step()
    {
        view->OnStatus();
        QApplication::processEvents();
    }

    void next()
    {
        FrameworkClock::instance().deliverPosted();
        lab.Advance(kPollMs);
        poll();
    }

    int shownTraces() const
    {
        int shown = 0;
        for (const auto& trace : view->Traces())
            shown += trace->shown != 0 && trace->curve != nullptr ? 1 : 0;
        return shown;
    }

    std::size_t pointsHeld() const
    {
        std::size_t points = 0;
        for (const auto& trace : view->Traces())
            if (trace->curve != nullptr && trace->curve->Points() != nullptr)
                points += trace->curve->Points()->Size();
        return points;
    }

    int paneWidth() const
    {
        int widest = 0;
        for (CMyPlotControl* pane : view->Panes())
            widest = std::max(widest, pane->GetDrawable()->GetPlotArea().Width());
        return widest;
    }
};

PlotBench* plotBench = nullptr;

void statusStep(benchmark::State& state)
{
    for (auto _ : state) {
        plotBench->step();
        state.PauseTiming();
        plotBench->next();
        state.ResumeTiming();
    }
}
BENCHMARK(statusStep)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void summary()
{
    const std::size_t copiedBefore = PlotPointBytesCopied();
    const double step = timing::medianMs(
        kRuns, [] { plotBench->step(); }, [] { plotBench->next(); });
    const std::size_t copied = (PlotPointBytesCopied() - copiedBefore) / kRuns;
    if (plotBench->doc->lastStatus->runState != SystemStatus::kInjecting)
        Fail("the run ended before the timing did");
    const std::size_t points = plotBench->pointsHeld();
    std::printf("\n");
    benchgoals::report(
        "live-plot.step", step,
        benchgoals::format("%d traces at minute %.1f of a %.0f-minute 20 Hz run in panes of %d px, "
                           "%zu points handed to the curves",
                           plotBench->shownTraces(), double(plotBench->doc->lastStatus->elapsed),
                           double(liverun::kRunMinutes), plotBench->paneWidth(), points));
    benchgoals::report("live-plot.copied", double(copied));
}

} // namespace

int main(int argc, char** argv)
{
    liverun::IsolateSettings();
    drawOffscreenUnlessTold();
    QApplication qapp(argc, argv);
    return runBenchmarks(
        argc, argv, [] { plotBench = new PlotBench; },
        [] {
            summary();
            delete plotBench;
        });
}
