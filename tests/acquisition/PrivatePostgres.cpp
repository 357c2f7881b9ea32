#include "PrivatePostgres.h"

#include <QDir>
#include <QProcess>
#include <tests/support/TestEnvironment.h>

PrivatePostgres::PrivatePostgres() : m_dir(QDir::tempPath() + QStringLiteral("/kw-acqpg-XXXXXX")) {}

PrivatePostgres::~PrivatePostgres()
{
    if (m_running)
        Stop();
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
