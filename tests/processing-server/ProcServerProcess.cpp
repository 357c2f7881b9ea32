/*
 * Runs the processing server as a child process for a test and points the client side at it.
 * Start() launches the binary, waits for the line that names its socket and only then overrides
 * the socket and the timeout. The destructor kills the child before it takes the socket override
 * back. What the child prints after that first line is gathered by MemberCalls(), which counts in
 * it.
 */
#include "ProcServerProcess.h"

#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <sys/prctl.h>
#include <tests/support/TestEnvironment.h>

ProcServerProcess::~ProcServerProcess()
{
    Kill();
    ProcessingServer::OverrideSocket(QString());
}

bool ProcServerProcess::Start(const QString& databaseFolder)
{
    const QString socket =
        kwtest::newScratchFolder(QStringLiteral("procd")) + QStringLiteral("/socket/procd.sock");
    const QString binary =
        QString::fromLocal8Bit(qgetenv("KW_BINARY_DIR")) + QStringLiteral("/bin/kestrawn-procd");
    m_process = std::make_unique<QProcess>();
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its server behind.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList arguments{QStringLiteral("--test"), QStringLiteral("--manual-clock"), QStringLiteral("--socket"),
                          socket};
    if (!databaseFolder.isEmpty())
        arguments << QStringLiteral("--database") << databaseFolder;
    m_process->start(binary, arguments);
    if (!m_process->waitForStarted(10000)) {
        ADD_FAILURE() << "kestrawn-procd did not start: " << binary.toStdString();
        return false;
    }
    // A read may bring just part of a line, so the wait goes on until a whole one is there, up to
    // 30 s at a time.
    while (!m_process->canReadLine())
        if (!m_process->waitForReadyRead(30000)) {
            ADD_FAILURE() << "kestrawn-procd did not name its socket";
            return false;
        }
    if (m_process->readLine().trimmed() != "socket " + socket.toLocal8Bit()) {
        ADD_FAILURE() << "kestrawn-procd named another socket";
        return false;
    }
    ProcessingServer::OverrideSocket(socket);
    AcqEndpoint::OverrideTimeout(20000);
    return true;
}

void ProcServerProcess::Kill()
{
    if (m_process && m_process->state() == QProcess::Running) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
}

int ProcServerProcess::MemberCalls(int member)
{
    if (m_process) {
        // Gives output still on its way up to 200 ms to arrive. m_output keeps the earlier text,
        // so the count is a running total.
        m_process->waitForReadyRead(200);
        m_output += m_process->readAllStandardOutput();
    }
    // The newline keeps member 1 from matching member 12.
    return int(m_output.count("member " + QByteArray::number(member) + '\n'));
}
