#include "OtherProcessWriter.h"

#include <QDir>

namespace testdb {

namespace {

constexpr int kProcessWaitMs = 30000; // a bounded wait for the other process, never a pause

} // namespace

OtherProcessWriter::~OtherProcessWriter()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kProcessWaitMs);
    }
}

bool OtherProcessWriter::Hold(const SqlDatabaseLocation& location, const QString& schema)
{
    // The schema name is the test's own, a plain identifier.
    const bool sqlite = location.backend == SqlDatabaseLocation::Backend::SQLite;
    if (sqlite) {
        m_process.start(QStringLiteral("sqlite3"), {QDir(location.folder).filePath(schema + ".db")});
    } else {
        // libpq's environment (PGHOST, PGPORT, PGUSER) names the server, as for the test's own sessions.
        m_process.start(QStringLiteral("psql"),
                        {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", location.database});
    }
    if (!m_process.waitForStarted(kProcessWaitMs)) {
        m_why = QStringLiteral("the other writer did not start (scripts/packages.txt names it)");
        return false;
    }
    m_process.write(sqlite ? "BEGIN IMMEDIATE;\n" : "BEGIN;\n");
    // The shell's main database is the schema's file; psql reaches the schema by name.
    const QByteArray table = sqlite ? QByteArray("NEXTID") : schema.toUtf8() + ".NEXTID";
    m_process.write("UPDATE " + table + " SET VALUE = VALUE + 1 WHERE NAME = 'ID';\n");
    m_process.write("SELECT 'held';\n");
    QByteArray said;
    while (!said.contains("held") && m_process.waitForReadyRead(kProcessWaitMs))
        said += m_process.readAllStandardOutput();
    if (said.contains("held"))
        return true;
    m_why = QString::fromUtf8(said + m_process.readAllStandardError());
    return false;
}

bool OtherProcessWriter::Commit()
{
    m_process.write("COMMIT;\n");
    m_process.closeWriteChannel();
    return m_process.waitForFinished(kProcessWaitMs) && m_process.exitCode() == 0;
}

} // namespace testdb
