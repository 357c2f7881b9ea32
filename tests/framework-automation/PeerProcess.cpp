/*
 * Starts the peer program and talks to it in lines over its standard input and output. The waits
 * for a line or an exit go through waitUntil, which runs the Qt event loop, so output and bus
 * calls are handled meanwhile. Destruction gives the peer five seconds to end by itself, then
 * kills it.
 */
#include "PeerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSettings>
#include <QTimer>

namespace kwtest {

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Wakes the loop at the deadline even when no other event comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    // The condition is asked before the deadline, so it still counts when it came true during the
    // last wait.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString peerExecutable()
{
    return QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath(QStringLiteral("bin/kw-automation-testpeer"));
}

void setSetting(const QString& key, const QVariant& value)
{
    // Destroying this local object writes the file, so a peer started after the return reads the
    // new value.
    QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kestrawn/kestrawn.conf"),
                   QSettings::IniFormat);
    user.setValue(key, value);
}

QString missingProgram()
{
    return QStringLiteral("/nonexistent/kw-no-such-program");
}

PeerProcess::PeerProcess(const QStringList& args)
{
    m_process.setProgram(peerExecutable());
    m_process.setArguments(args);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_buffer += m_process.readAllStandardOutput(); });
    m_process.start();
}

PeerProcess::~PeerProcess()
{
    if (running() && !finish(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QByteArray PeerProcess::nextLine(int timeoutMs)
{
    // A peer that has exited ends the wait early; what it printed last is collected below.
    if (!waitUntil([this] { return m_buffer.contains('\n') || !running(); }, timeoutMs)) {
        return {};
    }
    m_buffer += m_process.readAllStandardOutput();
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        return {};
    }
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    return line;
}

void PeerProcess::send(const QByteArray& line)
{
    // The write is buffered, and the bytes leave while events are handled, as in a following
    // nextLine.
    m_process.write(line + '\n');
}

bool PeerProcess::finish(int timeoutMs)
{
    m_process.closeWriteChannel();
    return waitForExit(timeoutMs);
}

bool PeerProcess::waitForExit(int timeoutMs)
{
    return waitUntil([this] { return !running(); }, timeoutMs);
}

} // namespace kwtest
