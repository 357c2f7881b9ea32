/*
 * Starts kestrawn-acqd as a child process and steers a simulated run in it over two connections.
 * The LiveRunLab constructor lays out the server's folders, reads the socket and port lines the
 * child prints, builds the system through the node's connection and then points later clients at
 * the TCP port. Connect supplies such a client, StartRun queues the injection through it, and
 * Advance moves time through the node. IsolateSettings has to run before a lab is made, because
 * the server and the node both need the stored credential. Workstation stands apart and only
 * manages the main window.
 */
#include "LiveRunLab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/Environment.h>
#include <base/data/NodeInfo.h>
#include <base/data/SqlConnection.h>
#include <base/data/SystemInfo.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/app_ids.h>
#include <sys/prctl.h>

namespace liverun {

namespace {

// Four components spread over the hour, each with its own absorbance maximum.
const char* const kColumnModel = R"({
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

// Answers a message box with the last of its buttons and cancels other dialogs, so that a modal
// loop does not wait for a user. A window of neither type is left alone. The box must have at
// least one button, as back() on an empty list is undefined.
void leaveDialog(CWnd& modal)
{
    if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
        box->Answer(box->GetButtons().back());
    else if (auto* dialog = dynamic_cast<CDialog*>(&modal))
        dialog->EndDialog(IDCANCEL);
}

} // namespace

void Fail(const char* what, int rc)
{
    // std::exit destroys static objects but does not unwind the stack, so a LiveRunLab in a local
    // variable is not destroyed from here. The server then ends through the parent-death signal
    // set when it was started.
    std::fprintf(stderr, "%s: %s (%d)\n", qPrintable(QCoreApplication::applicationName()), what, rc);
    std::exit(2);
}

void IsolateSettings()
{
    // Static, so the folder outlives this call: the variables set below point into it until the
    // process exits.
    static QTemporaryDir folder;
    if (!folder.isValid())
        Fail("cannot make a settings folder");
    const QDir root(folder.path());
    for (const char* var :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        // XDG_CONFIG_HOME, for example, gets the subfolder xdg_config_home. The server inherits
        // these variables, since it is started without an environment of its own.
        const QString dir = root.filePath(QString::fromLatin1(var).toLower());
        if (!root.mkpath(dir))
            Fail("cannot make a settings folder");
        qputenv(var, QFile::encodeName(dir));
    }
    // The server opens TCP only with a credential configured for the computer.
    const QString credential = QString::number(QRandomGenerator::system()->generate64(), 36);
    // Stored only after the variables are redirected, so that the value lands in the scratch
    // settings. It is a fresh 64-bit random number for each run, at most 13 characters in base 36.
    if (!Environment::SetMachineValue(QStringLiteral("InstrumentServer/Credential"), credential))
        Fail("cannot store the instrument-server credential");
}

LiveRunLab::LiveRunLab()
{
    // The clock mode is set here and m_lab made in the body because members in an initialiser list
    // would be constructed before this line runs.
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    m_lab = std::make_unique<DemoLab>("admin");

    const QDir root(m_serverFolder.path());
    for (const char* folder : {"simulation", "state", "socket"})
        root.mkpath(QLatin1String(folder));
    // The server listens and keeps its state only in folders closed to others.
    for (const char* folder : {"socket", "state"})
        QFile::setPermissions(root.filePath(QLatin1String(folder)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile model(root.filePath(QStringLiteral("simulation/%1.json").arg(QLatin1String(kSystem))));
    if (!model.open(QIODevice::WriteOnly) || model.write(kColumnModel) < 0)
        Fail("cannot write the column model");
    // Closing flushes the file's buffer, so the whole model is on disk before the server starts.
    model.close();
    m_socket = root.filePath(QStringLiteral("socket/acqd.sock"));
    m_server.setReadChannel(QProcess::StandardOutput);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the server program replaces it, and has the kernel kill the server
    // if this side goes away without the destructor running. Linux ties the signal to the thread
    // that started the child, so that thread must live as long as the lab.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Port 0 asks the system for a free port, so parallel runs do not collide; the number chosen
    // is read back from the server's output below.
    m_server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrawn-acqd"),
                   {QStringLiteral("--test"), QStringLiteral("--manual-clock"), QStringLiteral("--socket"),
                    m_socket, QStringLiteral("--simulation"), root.filePath(QStringLiteral("simulation")),
                    QStringLiteral("--state"), root.filePath(QStringLiteral("state")),
                    QStringLiteral("--database"), m_lab->location.folder, QStringLiteral("--address"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_server.waitForStarted(10000))
        Fail("kestrawn-acqd did not start");
    // Each serverLine call consumes one line, so the socket line has to be read before the port
    // line. Its content is not needed further, as m_socket already holds the path.
    if (!serverLine().startsWith("socket "))
        Fail("kestrawn-acqd did not name its socket");
    const QByteArray port = serverLine();
    if (!port.startsWith("port "))
        Fail("kestrawn-acqd printed no port");
    // mid(5) skips the five characters of "port ", so "port 40123" gives 40123.
    m_port = quint16(port.mid(5).toUInt());
    AcqEndpoint::OverrideTimeout(20000);
    makeSystem();
}

LiveRunLab::~LiveRunLab()
{
    // Killing and waiting here ends the server before the members are destroyed, which removes its
    // folders and the lab's database.
    m_server.kill();
    m_server.waitForFinished(10000);
}

QByteArray LiveRunLab::serverLine()
{
    // A partly received line does not satisfy canReadLine, so the loop goes on waiting, up to 30
    // seconds for each new piece of output. On a timeout or the server's end the empty result
    // fails the caller's prefix check.
    while (!m_server.canReadLine())
        if (!m_server.waitForReadyRead(30000))
            return {};
    return m_server.readLine().trimmed();
}

void LiveRunLab::makeSystem()
{
    // The order of the endpoint overrides matters: the node connects while the local socket is
    // selected, and the switch to TCP at the end applies to the clients made afterwards.
    AcqEndpoint::OverrideSocket(m_socket);
    m_node = std::make_unique<ASUtil>();
    if (const int rc =
            m_node->ConnectMe(CString(), CString("acq"), Environment::InstrumentServerCredential()))
        Fail("cannot reach the server as its node", rc);
    ChromSysConfig config{CString(kSystem), CString("Bench system")};
    int address = 0;
    // Addresses count up from 1 in this order, so the autosampler is LC1-1, the pump LC1-2 and the
    // detectors LC1-3 to LC1-6. The number of detectors listed here has to agree with kDetectors,
    // which StartRun uses.
    for (const int type : {9, 7, 4, 4, 4, 4}) { // autosampler, pump, the detectors
        InstConfig c;
        c.type = type;
        c.address = ++address;
        c.identifier = CString(QStringLiteral("%1-%2").arg(QLatin1String(kSystem)).arg(address));
        c.name = CString(QStringLiteral("Instrument %1").arg(address));
        c.flags = 1;
        if (const int rc = m_node->AddInstrument(c))
            Fail("cannot add an instrument", rc);
        config.instruments.push_back(c);
    }
    SystemInfo record;
    record.name = CString(kSystem);
    // Zero means failure here, unlike the neighbouring calls, where a non-zero code does.
    if (m_node->SaveSystem(config, record) == 0)
        Fail("cannot save the system");
    if (const int rc = m_node->BringSystemOnLine(NodeInfo(), record))
        Fail("cannot bring the system on line", rc);
    AcqEndpoint::Override(QStringLiteral("127.0.0.1"), m_port);
}

std::unique_ptr<ChromSys> LiveRunLab::Connect()
{
    auto client = std::make_unique<ChromSys>();
    if (const int rc = client->Connect(CString(), CString(kSystem), CString("admin"), CString("DEMO")))
        Fail("cannot connect to the system", rc);
    return client;
}

void LiveRunLab::StartRun(ChromSys& client, int minutes)
{
    InstMeth rates;
    // One setup for each detector, with wavelengths 230, 260, 290 and 320 for d from 0 to 3.
    for (int d = 0; d < kDetectors; ++d) {
        rates.setups.emplace_back(4);
        rates.setups.back().parameters = CString(QStringLiteral(R"(<Uv wavelength="%1" samplingRate="%2"/>)")
                                                     .arg(230 + 30 * d)
                                                     .arg(kSamplesPerSecond));
    }
    if (const int rc = client.SetupInstruments(rates, {}))
        Fail("the detectors refused the sampling rate", rc);

    SampleSetMethod method;
    method.SetName(CString("Long run"));
    SampleSetLine line(SampleSetLine::kInjectSamples);
    // The same name as the entry under "samples" in kColumnModel, which lists the component
    // amounts.
    line.sampleName = CString("Mix");
    line.platePosition = CString("1:A,1");
    line.injVolume = 10.0f;
    line.runTime = kRunMinutes;
    method.lines = {line};
    // Stored before the queue entry is filled, since the entry refers to the method by its id.
    if (const int rc = method.Store(CString("admin"), CString("bench")))
        Fail("cannot store the sample-set method", rc);
    SampleSetQueueEntry entry;
    entry.user = CString("admin");
    entry.project = CString("DEMO");
    entry.methodId = method.GetId();
    entry.methodName = method.GetName();
    entry.sampleSetName = CString("Bench");
    if (const int rc = client.AppendEntry(entry))
        Fail("the system did not queue the run", rc);
    // Converts minutes to milliseconds, so 10 becomes 600,000. A negative count would wrap in the
    // cast, and more than 71,582 minutes would overflow 32 bits.
    Advance(quint32(minutes) * 60 * 1000);
}

void LiveRunLab::Advance(quint32 ms)
{
    if (const int rc = m_node->AdvanceClockTogether(ms))
        Fail("the clocks did not move", rc);
}

Workstation::Workstation()
{
    // Otherwise closing the last window between measurements could end the application's event
    // loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed before the frame is loaded, so that a dialog raised during start-up is dismissed
    // too.
    AfxSetModalHook(leaveDialog);
    app = new TolvaneApp;
    app->CreateTemplates();
    frame = new MDIFrameWnd;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        Fail("cannot make the main window");
    app->m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 1600, 1000);
    frame->ShowWindow(SW_SHOW);
}

Workstation::~Workstation()
{
    // Cleared first, so that the application does not keep a pointer to a window being destroyed.
    app->m_pMainWnd = nullptr;
    frame->DestroyWindow();
    // Work posted while the window closed is delivered now, while the application object still
    // exists.
    FrameworkClock::instance().deliverPosted();
    delete app;
    AfxSetModalHook({});
}

} // namespace liverun
