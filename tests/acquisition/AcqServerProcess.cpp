#include "AcqServerProcess.h"

#include <base/data/Environment.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <tests/support/TestEnvironment.h>

AcqServerProcess::~AcqServerProcess()
{
    Kill();
}

bool AcqServerProcess::Start(const QString& databaseFolder, const QString& simulationFolder)
{
    m_database = databaseFolder;
    m_simulation = simulationFolder;
    m_state = kwtest::newScratchFolder(QStringLiteral("acqd-state"));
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
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(binary, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--manual-clock"),
                              QStringLiteral("--database"), m_database, QStringLiteral("--simulation"),
                              m_simulation, QStringLiteral("--state"), m_state});
    // A bounded wait for the server's ready line.
    if (!m_process->waitForStarted(10000)) {
        ADD_FAILURE() << "kestrawn-acqd did not start: " << binary.toStdString();
        return false;
    }
    while (!m_process->canReadLine())
        if (!m_process->waitForReadyRead(30000)) {
            ADD_FAILURE() << "kestrawn-acqd printed no port";
            return false;
        }
    const QByteArray line = m_process->readLine().trimmed();
    if (!line.startsWith("port ")) {
        ADD_FAILURE() << "unexpected first line: " << line.constData();
        return false;
    }
    m_port = quint16(line.mid(5).toUInt());
    AcqEndpoint::Override(QStringLiteral("127.0.0.1"), m_port);
    AcqEndpoint::OverrideTimeout(20000);
    return m_port != 0;
}

bool AcqServerProcess::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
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
    const std::pair<int, int> instruments[] = {{3, 1}, {29, 2}, {4, 3}, {13, 4}}; // type, address
    ChromSysConfig config{CString(name), CString()};
    for (auto [type, address] : instruments) {
        InstConfig c;
        c.type = type;
        c.address = address;
        c.identifier = CString(QStringLiteral("%1-%2").arg(name).arg(address));
        c.name = CString(QStringLiteral("Instrument %1").arg(address));
        c.flags = 1;
        if (node.AddInstrument(c) != ACQ_OK)
            return false;
        config.instruments.push_back(c);
    }
    SystemInfo record;
    record.name = CString(name);
    NodeInfo nodeInfo;
    return node.SaveSystem(config, record) != 0 && node.BringSystemOnLine(nodeInfo, record) == ACQ_OK;
}
