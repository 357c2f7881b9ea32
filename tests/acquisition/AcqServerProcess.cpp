#include "AcqServerProcess.h"

#include <QFile>
#include <base/data/Environment.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/DemoSystem.h>
#include <tests/support/TestEnvironment.h>

AcqServerProcess::~AcqServerProcess()
{
    Kill();
}

bool AcqServerProcess::Start(const QString& databaseFolder, const QString& simulationFolder, bool tcp)
{
    m_database = databaseFolder;
    m_simulation = simulationFolder;
    m_state = kwtest::newScratchFolder(QStringLiteral("acqd-state"));
    m_socket = kwtest::newScratchFolder(QStringLiteral("acqd")) + QStringLiteral("/socket/acqd.sock");
    m_tcp = tcp;
    return start();
}

bool AcqServerProcess::Restart()
{
    Kill();
    return start();
}

bool AcqServerProcess::start()
{
    const QString binary =
        QString::fromLocal8Bit(qgetenv("KW_BINARY_DIR")) + QStringLiteral("/bin/kestrawn-acqd");
    m_process = std::make_unique<QProcess>();
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // AddressSanitizer keeps freed blocks up to 256 MB before reusing them; a small quarantine lets the
    // server's peak memory tell what it holds rather than what it has let go.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":quarantine_size_mb=16:thread_local_quarantine_size_kb=256"));
    m_process->setProcessEnvironment(environment);
    QStringList args = {QStringLiteral("--test"),       QStringLiteral("--manual-clock"),
                        QStringLiteral("--socket"),     m_socket,
                        QStringLiteral("--simulation"), m_simulation,
                        QStringLiteral("--state"),      m_state};
    if (!m_database.isEmpty())
        args << QStringLiteral("--database") << m_database;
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
        while (!m_process->canReadLine())
            if (!m_process->waitForReadyRead(30000))
                return {};
        return m_process->readLine().trimmed();
    };
    if (line() != "socket " + m_socket.toLocal8Bit()) {
        ADD_FAILURE() << "kestrawn-acqd did not name its socket";
        return false;
    }
    m_port = 0;
    if (m_tcp) {
        const QByteArray port = line();
        if (!port.startsWith("port ")) {
            ADD_FAILURE() << "kestrawn-acqd printed no port";
            return false;
        }
        m_port = quint16(port.mid(5).toUInt());
    }
    AcqEndpoint::OverrideSocket(m_socket);
    AcqEndpoint::OverrideTimeout(20000);
    return true;
}

bool AcqServerProcess::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 AcqServerProcess::PeakMemoryKiB() const
{
    if (!IsRunning())
        return -1;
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
        m_process->waitForFinished(10000);
    }
}

void AcqServerProcess::Terminate()
{
    if (IsRunning())
        m_process->terminate();
}

bool AcqServerProcess::WaitForExit()
{
    return m_process && (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(10000)) &&
           m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

std::unique_ptr<ASUtil> AcqServerProcess::Node()
{
    auto node = std::make_unique<ASUtil>();
    const int rc = node->ConnectMe(CString(), CString("acq"), Environment::InstrumentServerCredential());
    EXPECT_EQ(rc, ACQ_OK);
    return node;
}

bool AcqServerProcess::MakeSystem(ASUtil& node, const char* name)
{
    return DemoSystem::Install(node, CString(name)) == ACQ_OK;
}
