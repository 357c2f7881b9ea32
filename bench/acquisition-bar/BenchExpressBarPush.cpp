// What one status poll costs the main thread while the acquisition bar sits in every window: the eleven
// work windows open, each with its bar, and a 60-minute run at 20 points a second on four UV detectors
// plotted live with four traces thinned to the plot's width. The poll's push reaches every bar (texts,
// the traces read from the server, the run's chromatograms looked up) in at most 16 ms. The server is a
// kestrawn-acqd on the loopback interface with its manual clock, moved a second on between polls.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <acquisition/CExpressDlgBar.h>
#include <acquisition/RealTimePlotControl.h>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/LabDatabase.h>
#include <base/data/NodeInfo.h>
#include <base/data/Password.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SystemInfo.h>
#include <bench/BenchMedian.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/ModalHook.h>
#include <memory>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <run/CDrummelinDoc.h>
#include <sys/prctl.h>
#include <views/CurveDecimator.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>
#include <csignal>

namespace {

// Compared in summary() with the median of the pushes alone; the time with the repaint is printed
// beside it and has no goal.
constexpr double kGoalMs = 16.0;
// Used for three passes: the registered benchmark and both medians in summary(). Each run moves
// the server's clock on by kPollMs, so a larger count also uses up more of the 60-minute run.
constexpr int kRuns = 30;
constexpr int kDetectors = 4;
constexpr float kRunMinutes = 60.0f;
constexpr quint32 kPollMs = 1000;
constexpr quint32 kStartMinute = 57;
const char kSystem[] = "LC1";

// The sample name "Mix" is the one that connectAndRun puts in its sample-set line, so the two have
// to change together.
const char* const kSimulation = R"({
  "seed": 5,
  "baseline": {"offset": 0.001, "drift": 0.0002, "noise": 0.00002},
  "components": [
    {"name": "A", "retention": 6.0, "sigma": 0.08, "tau": 0.03, "response": 1.0, "lambdaMax": 230, "bandwidth": 30},
    {"name": "B", "retention": 17.0, "sigma": 0.10, "tau": 0.03, "response": 0.7, "lambdaMax": 254, "bandwidth": 30},
    {"name": "C", "retention": 31.0, "sigma": 0.12, "tau": 0.04, "response": 1.4, "lambdaMax": 280, "bandwidth": 30},
    {"name": "D", "retention": 48.0, "sigma": 0.15, "tau": 0.05, "response": 0.9, "lambdaMax": 320, "bandwidth": 30}
  ],
  "samples": {"Mix": {"A": 1.0, "B": 1.0, "C": 1.0, "D": 1.0}}
})";

// std::exit does not destroy the heap-allocated BarBench, so ~AcqServer never runs on this path;
// the death signal set in Start ends the server instead. Status 2 keeps a failed set-up apart from
// the 1 that main returns for bad arguments.
[[noreturn]] void fail(const char* what, int rc = 0)
{
    std::fprintf(stderr, "bench-acquisition-bar: %s (%d)\n", what, rc);
    std::exit(2);
}

// A kestrawn-acqd of this build on a loopback TCP port with its manual clock, ended with the benchmark.
class AcqServer
{
public:
    // Lays out the server's folders, starts it and then reads two lines from its output, the
    // socket first and the port second. Any step that fails ends the program, so the callers need
    // no check.
    void Start(const QString& databaseFolder)
    {
        const QDir root(m_folder.path());
        root.mkpath(QStringLiteral("simulation"));
        root.mkpath(QStringLiteral("state"));
        root.mkpath(QStringLiteral("socket"));
        // The server listens only in a folder closed to others.
        QFile::setPermissions(root.filePath(QStringLiteral("socket")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The model file carries the system's name, here simulation/LC1.json, and makeSystem gives
        // the system the same name from kSystem.
        QFile model(root.filePath(QStringLiteral("simulation/%1.json").arg(QLatin1String(kSystem))));
        if (!model.open(QIODevice::WriteOnly) || model.write(kSimulation) < 0)
            fail("cannot write the column model");
        // Closing flushes what the file object still buffers, so the model is complete on disk
        // before the server starts.
        model.close();
        m_process.setReadChannel(QProcess::StandardOutput);
        // The server's error output goes straight to the benchmark's own, which leaves only
        // standard output for line() to parse.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs in the child between fork and exec. The kernel then kills the server when its
        // parent dies, even if no destructor gets to run.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_socket = root.filePath(QStringLiteral("socket/acqd.sock"));
        // Port 0 lets the system choose a free port, so the number is known only from the line the
        // server prints.
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrawn-acqd"),
                        {QStringLiteral("--test"), QStringLiteral("--manual-clock"), QStringLiteral("--socket"),
                         m_socket, QStringLiteral("--simulation"), root.filePath(QStringLiteral("simulation")),
                         QStringLiteral("--state"), root.filePath(QStringLiteral("state")),
                         QStringLiteral("--database"), databaseFolder, QStringLiteral("--address"),
                         QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")});
        if (!m_process.waitForStarted(10000))
            fail("kestrawn-acqd did not start");
        if (!line().startsWith("socket "))
            fail("kestrawn-acqd did not name its socket");
        const QByteArray port = line();
        if (!port.startsWith("port "))
            fail("kestrawn-acqd printed no port");
        // Skips the five characters of "port ": a line "port 40123" gives 40123.
        m_port = quint16(port.mid(5).toUInt());
        AcqEndpoint::OverrideTimeout(20000);
    }
    // The node's own connection, which alone may move the server's clock.
    void UseSocket() const { AcqEndpoint::OverrideSocket(m_socket); }
    // Where the workstation's clients connect.
    void UseLoopback() const { AcqEndpoint::Override(QStringLiteral("127.0.0.1"), m_port); }
    // Waits for the killed process to be gone before the members go. m_folder is declared before
    // m_process and so is removed after it, when the server no longer uses the files.
    ~AcqServer()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    // Returns the next line without its line end, or an empty array when nothing arrives within 30
    // seconds or the output ends. The empty result fails the prefix checks in Start.
    QByteArray line()
    {
        // One read may bring half a line or several. The loop waits for a whole one, and a second
        // line that is already buffered is returned without waiting.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return {};
        return m_process.readLine().trimmed();
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_socket;
    quint16 m_port = 0;
};

// A dialog the windows open on the way is left at once; the benchmark types into nothing.
void answer(CWnd& modal)
{
    // A message box gets the last button it offers, and other dialogs are cancelled. A modal
    // window of neither kind is left as it is.
    if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
        box->Answer(box->GetButtons().back());
    else if (auto* dialog = dynamic_cast<CDialog*>(&modal))
        dialog->EndDialog(IDCANCEL);
}

// The constructor builds everything up to a running injection; after that the benchmark repeats
// push() and next(). Member order matters: location is made from folder, and on destruction the
// node's connection goes before the server, and the context before the database folder.
struct BarBench
{
    QTemporaryDir folder;
    SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder.path());
    std::unique_ptr<ProjectContext> context;
    AcqServer server;
    std::unique_ptr<ASUtil> node;
    TolvaneApp* app = nullptr;
    MDIFrameWnd* frame = nullptr;
    CDrummelinDoc* run = nullptr;
    // The latest poll and the one before it, the pair that push() hands to the bars. Both are set
    // from the first poll() on.
    std::unique_ptr<SystemStatus> status;
    std::unique_ptr<SystemStatus> previous;

    BarBench()
    {
        // Manual mode goes first, before any window exists, because the code below delivers posted
        // work itself at chosen points, outside the timed pushes.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        Password::SetHashLimits(Password::HashLimits::Minimum);
        std::unique_ptr<SqlConnection> shared;
        const Password admin("BenchAdmin1");
        if (LabDatabase::Create(location, shared) != 0 ||
            LabDatabase::CreateDemo(*shared, admin, Password("BenchChem1"), "bench") != 0)
            fail("cannot make the laboratory database");
        // Lets go of the connection that created the database before the context opens the same
        // location for itself.
        shared.reset();
        context = std::make_unique<ProjectContext>(location);
        if (const int rc = context->LogOn(CString(), "DEMO", "admin", &admin))
            fail("cannot log on", rc);
        ProjectContext::SetCurrent(context.get());

        // The server is given the database's folder, so the database has to exist by now. The
        // system must be on line before connectAndRun connects to it, and the windows must be open
        // before the first push.
        server.Start(location.folder);
        makeSystem();
        openWindows();
        connectAndRun();
    }

    // Stops the run while its connection still exists, then takes the windows down. Work posted by
    // destroying the frame is delivered before the application object is deleted.
    ~BarBench()
    {
        if (run != nullptr && run->chromSys)
            run->chromSys->StopInjecting(kStopNow, 0, 1, CString());
        app->m_pMainWnd = nullptr;
        frame->DestroyWindow();
        FrameworkClock::instance().deliverPosted();
        delete app;
        // The context itself is freed only after this body, with the members, so the global
        // pointer is cleared first and never dangles.
        ProjectContext::SetCurrent(nullptr);
    }

    // A pump and four UV detectors on the bus, made system LC1.
    void makeSystem()
    {
        // The endpoint is set for the whole process, so the node must connect before connectAndRun
        // switches it to loopback. The node keeps using this connection later to move the clock.
        server.UseSocket();
        node = std::make_unique<ASUtil>();
        if (const int rc = node->ConnectMe(CString(), CString("acq"), Environment::InstrumentServerCredential()))
            fail("cannot reach the server as its node", rc);
        ChromSysConfig config{CString(kSystem), CString("Bench system")};
        int address = 0;
        // The six instruments get addresses 1 to 6 and identifiers LC1-1 to LC1-6. The four of
        // type 4, at addresses 3 to 6, are the detectors whose channels connectAndRun picks out.
        for (const int type : {9, 7, 4, 4, 4, 4}) {
            InstConfig c;
            c.type = type;
            c.address = ++address;
            c.identifier = CString(QStringLiteral("%1-%2").arg(QLatin1String(kSystem)).arg(address));
            c.name = CString(QStringLiteral("Instrument %1").arg(address));
            c.flags = 1;
            if (const int rc = node->AddInstrument(c))
                fail("cannot add an instrument", rc);
            config.instruments.push_back(c);
        }
        SystemInfo record;
        record.name = CString(kSystem);
        // Here 0 means failure, the reverse of the neighbouring calls, where any value but 0 is an
        // error code.
        if (node->SaveSystem(config, record) == 0)
            fail("cannot save the system");
        if (const int rc = node->BringSystemOnLine(NodeInfo(), record))
            fail("cannot bring the system on line", rc);
    }

    // The shell as a start makes it, and every work window that carries the bar.
    void openWindows()
    {
        // Set before the first window opens, since a modal dialog would otherwise wait for input
        // that never comes.
        AfxSetModalHook(answer);
        app = new TolvaneApp;
        app->CreateTemplates();
        frame = new MDIFrameWnd;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            fail("cannot make the main window");
        app->m_pMainWnd = frame;
        frame->MoveWindow(0, 0, 1600, 1000);
        frame->ShowWindow(SW_SHOW);
        run = new CDrummelinDoc;
        // The document joins its template without a frame or view of its own, so its plot settings
        // are filled in by hand in connectAndRun.
        app->m_pRunSamplesTemplate->AddDocument(run);
        run->config = std::make_unique<ChromSysConfig>();
        run->systemName = kSystem;
        run->node = "";

        // Four windows open here, six through the commands below and one through the review side
        // command, which makes the eleven.
        if (app->m_pReviewTemplate->OpenDocumentFile(nullptr) == nullptr || !frame->OnBrowseProject() ||
            !frame->ShowReportWindow() || !frame->ShowInstrumentEditor())
            fail("cannot open the windows");
        for (const UINT command : {ID_RESULTS_WINDOW, ID_CALIBRATION_WINDOW, ID_METHOD_SET_WINDOW,
                                   ID_PATTERN_MATCH_WINDOW, ID_PLOT3D_WINDOW, ID_PROCESSING_METHOD_WINDOW})
            frame->SendMessage(WM_COMMAND, command);
        frame->OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
        // Work left over from opening the windows is finished here, so that it does not fall into
        // the first timed push.
        FrameworkClock::instance().deliverPosted();
        QApplication::processEvents();
    }

    // The run-samples document connected as the window connects it; the detectors sampling at 20 Hz and a
    // one-line sample set of 60 minutes started and run to its 59th minute; four traces chosen.
    void connectAndRun()
    {
        server.UseLoopback();
        run->chromSys = std::make_unique<ChromSys>();
        run->chromSys2 = std::make_unique<ChromSys>();
        for (ChromSys* client : {run->chromSys.get(), run->chromSys2.get()})
            if (const int rc = client->Connect(CString(), CString(kSystem), CString("admin"), CString("DEMO")))
                fail("cannot connect to the system", rc);

        InstMeth rates;
        for (int d = 0; d < kDetectors; ++d) {
            // One set-up per detector, all of type 4, at 230, 260, 290 and 320 nm. The rate of 20
            // is repeated in points(), which has to follow a change here.
            rates.setups.emplace_back(4);
            rates.setups.back().parameters =
                CString(QStringLiteral(R"(<Uv wavelength="%1" samplingRate="20"/>)").arg(230 + 30 * d));
        }
        if (const int rc = run->chromSys->SetupInstruments(rates, {}))
            fail("the detectors refused the sampling rate", rc);

        SampleSetMethod method;
        method.SetName(CString("Long run"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = kRunMinutes;
        method.lines = {line};
        // Stored before the queue entry is filled in, because the entry refers to the method by
        // its id and name.
        if (const int rc = method.Store(CString("admin"), CString("bench")))
            fail("cannot store the sample-set method", rc);
        SampleSetQueueEntry entry;
        entry.user = CString("admin");
        entry.project = CString("DEMO");
        entry.methodId = method.GetId();
        entry.methodName = method.GetName();
        entry.sampleSetName = CString("Bench");
        if (const int rc = run->chromSys->AppendEntry(entry))
            fail("the system did not queue the run", rc);
        // Far enough in that the timed polls (about a second each) end before the run does.
        if (const int rc = node->AdvanceClockTogether(kStartMinute * 60 * 1000))
            fail("the clock did not move", rc);

        ChannelInfos channels;
        if (const int rc = run->chromSys->GetCurrentChannels(channels))
            fail("no channels", rc);
        run->plotSettings.clear();
        run->plotSettings.identifier = channels.identifier;
        // Only channels of type 4 instruments become traces. The third value is the list's size
        // before the insertion, so the traces are numbered 0 to 3.
        for (const ChannelInfo& channel : channels)
            if (channel.instType == 4)
                run->plotSettings.push_back(
                    {4, channel.channelId, int(run->plotSettings.size()), 0.0, 0.0, 0, PlotSetting::kChannel,
                     -50000.0});
        if (run->plotSettings.size() != kDetectors)
            fail("not four detector channels", int(run->plotSettings.size()));
        // Raised only once the list is complete, so code that compares the serial finds finished
        // settings.
        ++run->plotSettingsSerial;
        poll();
        status->runState == SystemStatus::kInjecting ? void() : fail("the run is not running", status->runState);
        // The first push sends the traces' requests; the timing starts with data to read.
        push();
        FrameworkClock::instance().deliverPosted();
        next();
    }

    // Takes ownership of the status that GetStatus returns and gives the document a copy of its
    // own. The old status moves to previous before reset, which would otherwise delete it. The
    // first poll has no predecessor, so previous becomes a copy of the same status.
    void poll()
    {
        SystemStatus* read = nullptr;
        if (const int rc = run->chromSys->GetStatus(&read))
            fail("no status", rc);
        previous = std::move(status);
        status.reset(read);
        run->lastStatus = std::make_unique<SystemStatus>(*status);
        if (!previous)
            previous = std::make_unique<SystemStatus>(*status);
    }

    // The call being timed. Without a next() in between, a second push would repeat the same pair
    // of statuses and bring the bars nothing new.
    void push() { CExpressDlgBar::PushStatus(status.get(), previous.get(), FALSE); }

    // What the bars painted of the push.
    static void repaint() { QApplication::processEvents(); }

    // The next poll a second later, outside the timing.
    void next()
    {
        // Only the node's connection may move the clock. Each call leaves status one second of
        // server time ahead of previous.
        if (const int rc = node->AdvanceClockTogether(kPollMs))
            fail("the clock did not move", rc);
        poll();
    }

    // The points the run has recorded so far, worked out from the elapsed minutes rather than
    // counted. At minute 57.5 that is 57.5 x 60 x 20 = 69,000 per detector and 276,000 in all.
    std::size_t points() const
    {
        return std::size_t(double(status->elapsed) * 60.0 * 20.0) * kDetectors;
    }

    // The points each bar's plot holds after thinning, and the newest time it shows: the push carried data.
    static std::pair<std::size_t, double> shown()
    {
        std::size_t points = 0;
        double last = -1.0;
        // Reads the first bar only, as a sample of them all, and needs at least one bar to exist.
        // Without a plot the result stays at 0 points and time -1.
        if (RealTimePlotControl* plot = CExpressDlgBar::Bars().front()->Plot()) {
            const PlotDrawable2D& drawable = *plot->GetDrawable();
            for (int i = 0; i < drawable.GetGrobCount(); ++i) {
                const auto* curve = dynamic_cast<const GrCurve*>(drawable.GetGrob(i));
                WorldRect extent{};
                // Passes over drawn objects that are not curves, and curves with no points or no
                // extent, so the sum covers only traces that hold data.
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

// A global because a registered benchmark function receives only its State. main creates it after
// QApplication and deletes it while that still exists.
BarBench* barBench = nullptr;

void pushToEveryBar(benchmark::State& state)
{
    for (auto _ : state) {
        barBench->push();
        state.PauseTiming();
        FrameworkClock::instance().deliverPosted();
        BarBench::repaint();
        barBench->next();
        state.ResumeTiming();
    }
}
// The count is fixed because every iteration uses up a second of the run. Left to choose for
// itself, the library could iterate past the end of the injection.
BENCHMARK(pushToEveryBar)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void summary()
{
    const auto after = [] {
        FrameworkClock::instance().deliverPosted();
        BarBench::repaint();
        barBench->next();
    };
    // With 30 runs the median is element 15 of the sorted times, the 16th shortest.
    const double push = timing::medianMs(kRuns, [] { barBench->push(); }, after);
    // The repaint moves from the untimed step into the timed one, so this figure is the push and
    // the painting together.
    const double painted = timing::medianMs(
        kRuns,
        [] {
            barBench->push();
            BarBench::repaint();
        },
        [] {
            FrameworkClock::instance().deliverPosted();
            barBench->next();
        });
    // Checked after both medians. The set-up takes one poll and the three passes 30 each, so 91
    // seconds pass after minute 57 and the clock stands near 58.5, short of the 60-minute end.
    if (barBench->status->runState != SystemStatus::kInjecting)
        fail("the run ended before the timing did");
    const auto [thinned, last] = BarBench::shown();
    // The verdict on the goal is only printed; main returns 0 whether it is met or not.
    std::printf("\n%zu bars, %d live traces at minute %.1f of a %.0f-minute 20 Hz run (%zu points; a bar's plot "
                "holds %zu thinned points up to minute %.2f):\n"
                "one poll's push to every bar %.2f ms (goal <= %.0f ms: %s); with the repaint it causes %.2f ms\n",
                CExpressDlgBar::Bars().size(), kDetectors, double(barBench->status->elapsed), double(kRunMinutes),
                barBench->points(), thinned, last, push, kGoalMs, push <= kGoalMs ? "met" : "NOT MET", painted);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so the variable must be set before
    // that. A value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Takes the library's own options out of argv. What remains is rejected before the slow set-up
    // begins.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    barBench = new BarBench;
    benchmark::RunSpecifiedBenchmarks();
    summary();
    delete barBench;
    // The hook is removed last, so a dialog that opens during the teardown is still answered.
    AfxSetModalHook({});
    return 0;
}
