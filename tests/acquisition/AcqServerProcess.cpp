/*
 * Runs one kestrawn-acqd as a child process and gives tests clients connected to it. Start picks
 * the folders, log and socket path and keeps them in members; the private start() turns those
 * members into a command line, launches the server and waits for its ready lines, so Restart can
 * launch again from the same members. Once the server is ready, start() points AcqEndpoint at the
 * new socket, so call Node and MakeSystem after a successful start.
 */
#include "AcqServerProcess.h"

#include <QDir>
#include <QFile>
#include <base/data/Environment.h>
#include <base/data/NodeInfo.h>
#include <base/data/SystemInfo.h>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/DemoSystem.h>
#include <sys/prctl.h>
#include <tests/support/TestEnvironment.h>

// Killing comes first, so that the server has stopped writing when the log is read. An object that
// was not started passes through both steps without effect.
AcqServerProcess::~AcqServerProcess()
{
    Kill();
    // What the server said goes to the test's output, as if it had been forwarded all along.
    if (const QByteArray log = Log(); !log.isEmpty())
        std::fputs(log.constData(), stderr);
}

QByteArray AcqServerProcess::Log() const
{
    // An unreadable file gives an empty array, the same answer as for a server that wrote nothing.
    QFile file(m_log);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// std::exchange empties m_nextState, so a folder given to SetStateFolder serves one Start; the
// Start after it gets a new folder again.
bool AcqServerProcess::Start(const QString& databaseFolder, const QString& simulationFolder, bool tcp)
{
    m_database = databaseFolder;
    m_simulation = simulationFolder;
    // The server makes its state folder, closed to others.
    m_state = m_nextState.isEmpty()
                  ? kwtest::newScratchFolder(QStringLiteral("acqd-state")) + QStringLiteral("/state")
                  : std::exchange(m_nextState, QString());
    // A new Start also begins a new log, whereas Restart goes on in the old one.
    m_log = kwtest::newScratchFolder(QStringLiteral("acqd-log")) + QStringLiteral("/stderr.txt");
    m_socket = kwtest::newScratchFolder(QStringLiteral("acqd")) + QStringLiteral("/socket/acqd.sock");
    m_tcp = tcp;
    return start();
}

bool AcqServerProcess::Restart()
{
    // Kill sends SIGKILL, so the server gets no chance to tidy its state or socket. With TCP the
    // port is chosen anew, so read Port() again afterwards.
    Kill();
    return start();
}

namespace {

QString serverBinary()
{
    return QString::fromLocal8Bit(qgetenv("KW_BINARY_DIR")) + QStringLiteral("/bin/kestrawn-acqd");
}

} // namespace

int AcqServerProcess::Refusal(const QStringList& args, QByteArray& errors)
{
    // Returns -1 also when the binary could not be launched, since waitForFinished is false then
    // too; `errors` stays untouched in both cases.
    QProcess process;
    // Runs in the child between fork and exec. Linux sends the signal when the thread that started
    // the child ends, so that thread has to outlive the server.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(serverBinary(), args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
        return -1;
    }
    errors = process.readAllStandardError();
    return process.exitCode();
}

bool AcqServerProcess::start()
{
    const QString binary = serverBinary();
    // A new QProcess starts with empty buffers, so output left from an earlier run cannot be taken
    // for a ready line.
    m_process = std::make_unique<QProcess>();
    m_process->setReadChannel(QProcess::StandardOutput);
    // Append keeps the output of the runs before a Restart; the default mode would truncate it.
    m_process->setStandardErrorFile(m_log, QIODevice::Append);
    // AddressSanitizer keeps freed blocks up to 256 MB before reusing them; a small quarantine lets the
    // server's peak memory tell what it holds rather than what it has let go.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added after the inherited options because the later of two settings with the same name wins.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":quarantine_size_mb=16:thread_local_quarantine_size_kb=256"));
    m_process->setProcessEnvironment(environment);
    // A test that crashes must not leave its server behind, holding the test runner's output pipe open.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList args = {QStringLiteral("--test"),
                        QStringLiteral("--socket"),
                        m_socket,
                        QStringLiteral("--simulation"),
                        m_simulation,
                        QStringLiteral("--state"),
                        m_state};
    if (m_manualClock)
        args << QStringLiteral("--manual-clock");
    if (!m_database.isEmpty())
        args << QStringLiteral("--database") << m_database;
    // m_options is not cleared, so the options hold for later starts and for Restart too.
    args << m_options;
    // TCP opens only with a credential of the computer's own.
    if (m_tcp) {
        // Has to be stored before the launch below.
        EXPECT_TRUE(Environment::SetMachineValue(QStringLiteral("InstrumentServer/Credential"),
                                                 QStringLiteral("test node credential")));
    }
    // Port 0 lets the system pick a free port, which is why the server has to print the number.
    if (m_tcp)
        args << QStringLiteral("--address") << QStringLiteral("127.0.0.1") << QStringLiteral("--port")
             << QStringLiteral("0");
    m_process->start(binary, args);
    if (!m_process->waitForStarted(10000)) {
        ADD_FAILURE() << "kestrawn-acqd did not start: " << binary.toStdString();
        return false;
    }
    // A bounded wait for the server's ready lines.
    const auto line = [this]() -> QByteArray {
        // Output may arrive in pieces, so this loops until a whole line is there. The 30 seconds
        // apply to each wait; a time-out or an ended server yields an empty line, which fails both
        // checks below.
        while (!m_process->canReadLine())
            if (!m_process->waitForReadyRead(30000))
                return {};
        return m_process->readLine().trimmed();
    };
    if (line() != "socket " + m_socket.toLocal8Bit()) {
        ADD_FAILURE() << "kestrawn-acqd did not name its socket";
        return false;
    }
    // Clears the port of an earlier TCP start.
    m_port = 0;
    if (m_tcp) {
        const QByteArray port = line();
        if (!port.startsWith("port ")) {
            ADD_FAILURE() << "kestrawn-acqd printed no port";
            return false;
        }
        // "port 40123" gives 40123 from the sixth character on.
        m_port = quint16(port.mid(5).toUInt());
    }
    AcqEndpoint::OverrideSocket(m_socket);
    AcqEndpoint::OverrideTimeout(20000);
    return true;
}

qint64 AcqServerProcess::ProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

bool AcqServerProcess::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 AcqServerProcess::PeakMemoryKiB() const
{
    if (!IsRunning())
        return -1;
    // The line reads like "VmHWM:   51200 kB": cutting the six-character label, trimming and
    // taking the first word gives 51200.
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process->processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void AcqServerProcess::Kill()
{
    if (IsRunning()) {
        m_process->kill();
        // Waiting also updates the QProcess state, so IsRunning() turns false without an event
        // loop.
        m_process->waitForFinished(10000);
    }
}

void AcqServerProcess::Terminate()
{
    // Returns at once; WaitForExit tells whether the server ended cleanly.
    if (IsRunning())
        m_process->terminate();
}

bool AcqServerProcess::WaitForExit()
{
    // NotRunning is tested first because waitForFinished returns false for a process that has
    // already ended. A server ended by Kill counts as crashed and gives false.
    return m_process && (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(10000)) &&
           m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

std::unique_ptr<ASUtil> AcqServerProcess::Node()
{
    auto node = std::make_unique<ASUtil>();
    const int rc = node->ConnectMe(CString(), CString("acq"), Environment::InstrumentServerCredential());
    // A failed connection is recorded, but the caller still gets a client, not null.
    EXPECT_EQ(rc, ACQ_OK);
    return node;
}

bool AcqServerProcess::MakeSystem(ASUtil& node, const char* name)
{
    return DemoSystem::Install(node, CString(name)) == ACQ_OK;
}

void AcqServerProcess::MakeSystem(ASUtil& node, const char* name,
                                  const std::vector<TestInstrument>& instruments)
{
    // The same InstConfig goes on the bus and into the system, so the two agree: "LC1" with
    // address 3 gives identifier "LC1-3" and name "Instrument 3". A failing ASSERT leaves this
    // function but not the calling test.
    ChromSysConfig config{CString(name), CString("Test system")};
    for (const TestInstrument& instrument : instruments) {
        InstConfig c;
        c.type = instrument.type;
        c.address = instrument.address;
        c.identifier = CString(QStringLiteral("%1-%2").arg(name).arg(instrument.address));
        c.name = CString(QStringLiteral("Instrument %1").arg(instrument.address));
        c.serviceDate = CString(instrument.serviceDate);
        c.flags = 1;
        ASSERT_EQ(node.AddInstrument(c), ACQ_OK);
        config.instruments.push_back(c);
    }
    SystemInfo record;
    record.name = CString(name);
    ASSERT_NE(node.SaveSystem(config, record), 0);
    ASSERT_EQ(node.BringSystemOnLine(NodeInfo(), record), ACQ_OK);
}

QString AcqServerProcess::SimulationFolder(const std::vector<std::pair<const char*, const char*>>& systems)
{
    const QString folder = kwtest::newScratchFolder(QStringLiteral("simulation"));
    for (const auto& [name, json] : systems) {
        // The file closes at the end of each turn, so its contents are written out before the
        // folder is returned.
        QFile file(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(json);
    }
    return folder;
}
