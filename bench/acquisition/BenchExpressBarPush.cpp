// What one status poll costs the main thread while the acquisition bar sits in every window: the eleven
// work windows open, each with its bar, and a 60-minute run at 20 points a second on four UV detectors
// plotted live with four traces thinned to the plot's width. The poll's push reaches every bar (texts,
// the traces read from the server, the run's chromatograms looked up) in at most 16 ms. The server is a
// kestrawn-acqd on the loopback interface with its manual clock, moved a second on between polls.
#include "LiveRunLab.h"

#include <QApplication>
#include <acquisition/CExpressDlgBar.h>
#include <acquisition/RealTimePlotControl.h>
#include <algorithm>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <memory>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <run/CDrummelinDoc.h>
#include <views/CurveDecimator.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

using liverun::Fail;

namespace {

constexpr int kRuns = 30;
constexpr quint32 kPollMs = 1000;
// Far enough in that the timed polls (about a second each) end before the run does.
constexpr int kStartMinute = 57;

struct BarBench
{
    liverun::LiveRunLab lab;
    liverun::Workstation workstation;
    CDrummelinDoc* run = nullptr;
    std::unique_ptr<SystemStatus> status;
    std::unique_ptr<SystemStatus> previous;

    BarBench()
    {
        openWindows();
        connectAndRun();
    }

    ~BarBench()
    {
        if (run != nullptr && run->chromSys)
            run->chromSys->StopInjecting(kStopNow, 0, 1, CString());
    }

    // Every work window that carries the bar, and the run-samples document without its window.
    void openWindows()
    {
        TolvaneApp* app = workstation.app;
        MDIFrameWnd* frame = workstation.frame;
        run = new CDrummelinDoc;
        app->m_pRunSamplesTemplate->AddDocument(run);
        run->config = std::make_unique<ChromSysConfig>();
        run->systemName = liverun::kSystem;
        if (app->m_pReviewTemplate->OpenDocumentFile(nullptr) == nullptr || !frame->OnBrowseProject() ||
            !frame->ShowReportWindow() || !frame->ShowInstrumentEditor())
            Fail("cannot open the windows");
        for (const UINT command : {ID_RESULTS_WINDOW, ID_CALIBRATION_WINDOW, ID_METHOD_SET_WINDOW,
                                   ID_PATTERN_MATCH_WINDOW, ID_PLOT3D_WINDOW, ID_PROCESSING_METHOD_WINDOW})
            frame->SendMessage(WM_COMMAND, command);
        frame->OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
        FrameworkClock::instance().deliverPosted();
        QApplication::processEvents();
    }

    // The document connected as the window connects it, the run in its 57th minute and the four
    // detectors' traces chosen, as the run-samples plot view shares them with the bars.
    void connectAndRun()
    {
        run->chromSys = lab.Connect();
        run->chromSys2 = lab.Connect();
        lab.StartRun(*run->chromSys, kStartMinute);
        ChannelInfos channels;
        if (const int rc = run->chromSys->GetCurrentChannels(channels))
            Fail("no channels", rc);
        run->plotSettings.clear();
        run->plotSettings.identifier = channels.identifier;
        for (const ChannelInfo& channel : channels)
            if (channel.instType == 4)
                run->plotSettings.push_back({4, channel.channelId, int(run->plotSettings.size()), 0.0, 0.0, 0,
                                             PlotSetting::kChannel, -50000.0});
        if (run->plotSettings.size() != liverun::kDetectors)
            Fail("not four detector channels", int(run->plotSettings.size()));
        ++run->plotSettingsSerial;
        poll();
        if (status->runState != SystemStatus::kInjecting)
            Fail("the run is not running", status->runState);
        // The first push sends the traces' requests; the timing starts with data to read.
        push();
        FrameworkClock::instance().deliverPosted();
        next();
    }

    void poll()
    {
        SystemStatus* read = nullptr;
        if (const int rc = run->chromSys->GetStatus(&read))
            Fail("no status", rc);
        previous = std::move(status);
        status.reset(read);
        run->lastStatus = std::make_unique<SystemStatus>(*status);
        if (!previous)
            previous = std::make_unique<SystemStatus>(*status);
    }

    void push() { CExpressDlgBar::PushStatus(status.get(), previous.get(), FALSE); }

    // What the bars paint of the push.
    static void repaint() { QApplication::processEvents(); }

    // The next poll a second later, outside the timing.
    void next()
    {
        FrameworkClock::instance().deliverPosted();
        lab.Advance(kPollMs);
        poll();
    }

    std::size_t points() const
    {
        return std::size_t(double(status->elapsed) * 60.0 * liverun::kSamplesPerSecond) * liverun::kDetectors;
    }

    // The points a bar's plot holds after thinning, and the newest time: the push carried data.
    static std::pair<std::size_t, double> shown()
    {
        std::size_t points = 0;
        double last = -1.0;
        if (RealTimePlotControl* plot = CExpressDlgBar::Bars().front()->Plot()) {
            const PlotDrawable2D& drawable = *plot->GetDrawable();
            for (int i = 0; i < drawable.GetGrobCount(); ++i) {
                const auto* curve = dynamic_cast<const GrCurve*>(drawable.GetGrob(i));
                WorldRect extent{};
                if (curve == nullptr || curve->Points() == nullptr ||
                    !curve->GetMinMax(drawable.GetDrawDef(), extent))
                    continue;
                points += curve->Points()->Size();
                last = std::max(last, extent.right);
            }
        }
        return {points, last};
    }
};

BarBench* barBench = nullptr;

void pushToEveryBar(benchmark::State& state)
{
    for (auto _ : state) {
        barBench->push();
        state.PauseTiming();
        BarBench::repaint();
        barBench->next();
        state.ResumeTiming();
    }
}
BENCHMARK(pushToEveryBar)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void summary()
{
    const double push = timing::medianMs(
        kRuns, [] { barBench->push(); },
        [] {
            BarBench::repaint();
            barBench->next();
        });
    const double painted = timing::medianMs(
        kRuns,
        [] {
            barBench->push();
            BarBench::repaint();
        },
        [] { barBench->next(); });
    if (barBench->status->runState != SystemStatus::kInjecting)
        Fail("the run ended before the timing did");
    const auto [thinned, last] = BarBench::shown();
    std::printf(
        "\n%zu bars, %d live traces at minute %.1f of a %.0f-minute 20 Hz run (%zu points; a bar's plot "
        "holds %zu thinned points up to minute %.2f); with the repaint a push causes %.2f ms\n",
        CExpressDlgBar::Bars().size(), liverun::kDetectors, double(barBench->status->elapsed),
        double(liverun::kRunMinutes), barBench->points(), thinned, last, painted);
    benchgoals::report("express-bar.push", push);
}

} // namespace

int main(int argc, char** argv)
{
    liverun::IsolateSettings();
    drawOffscreenUnlessTold();
    QApplication qapp(argc, argv);
    return runBenchmarks(
        argc, argv, [] { barBench = new BarBench; },
        [] {
            summary();
            delete barBench;
        });
}
