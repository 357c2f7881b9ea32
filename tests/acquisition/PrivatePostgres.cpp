/*
 * Runs a throwaway PostgreSQL cluster in a temporary folder by calling the pg-cluster script, and
 * suspends its processes with signals. Start makes the cluster and remembers the port the script
 * prints; StartAgain passes that port back, so a Location handed out earlier still fits. m_running
 * and m_frozen record what the destructor has to undo.
 */
#include "PrivatePostgres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <tests/support/TestEnvironment.h>

PrivatePostgres::PrivatePostgres() : m_dir(QDir::tempPath() + QStringLiteral("/kw-acqpg-XXXXXX")) {}

PrivatePostgres::~PrivatePostgres()
{
    // A process held by SIGSTOP cannot act on a shutdown request, so the server is thawed before
    // it is stopped.
    if (m_frozen)
        Thaw();
    if (m_running)
        Stop();
}

bool PrivatePostgres::signalAll(int signal) const
{
    QFile pidFile(m_dir.path() + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    // The first line holds the server's process id. An empty or unreadable line converts to 0,
    // which must not reach kill: it would signal the test's own process group.
    const pid_t postmaster = pid_t(pidFile.readLine().trimmed().toInt());
    if (postmaster <= 0 || ::kill(postmaster, signal) != 0)
        return false;
    // Its children: the backends holding the clients' connections and the server's own workers.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // A process may have ended since the folder was listed.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the name may hold spaces, so the fields after its closing bracket count.
        const QByteArray line = stat.readAll();
        // For "812 (postgres) S 790 1" the cut leaves "S 790 1", so fields[1] is the parent's id,
        // 790.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == postmaster)
            ::kill(pid_t(entry.toInt()), signal);
    }
    return true;
}

bool PrivatePostgres::Freeze()
{
    m_frozen = signalAll(SIGSTOP);
    return m_frozen;
}

bool PrivatePostgres::Thaw()
{
    // A thaw that fails leaves m_frozen set, so the destructor tries again.
    m_frozen = !signalAll(SIGCONT);
    return !m_frozen;
}

bool PrivatePostgres::run(const QStringList& args, QByteArray* out) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(kwtest::sourceDir() + QStringLiteral("/scripts/pg-cluster"), args);
    // initdb and a start each take seconds; a minute is ample on a loaded machine.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (out)
        *out = process.readAllStandardOutput().trimmed();
    return true;
}

bool PrivatePostgres::Start()
{
    QByteArray port;
    if (!m_dir.isValid() || !run({QStringLiteral("init"), m_dir.path()}) ||
        !run({QStringLiteral("start"), m_dir.path()}, &port))
        return false;
    m_port = port.toInt();
    // Output that is not a number converts to 0 and counts as a failed start.
    m_running = m_port > 0;
    return m_running;
}

bool PrivatePostgres::Stop()
{
    m_running = !run({QStringLiteral("stop"), m_dir.path()});
    return !m_running;
}

bool PrivatePostgres::StartAgain()
{
    m_running = run({QStringLiteral("start"), m_dir.path(), QString::number(m_port)});
    return m_running;
}

SqlDatabaseLocation PrivatePostgres::Location() const
{
    SqlDatabaseLocation location;
    location.backend = SqlDatabaseLocation::Backend::PostgreSQL;
    location.host = QStringLiteral("127.0.0.1");
    location.port = m_port;
    location.user = QStringLiteral("postgres");
    location.database = QStringLiteral("postgres");
    location.connectTimeoutSeconds = 5;
    return location;
}
