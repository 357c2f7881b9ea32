/*
 * Keeps the rules that both back ends share: transaction state, error reporting, bind rewriting
 * and the sessions a thread holds. Public calls first refuse to run while the session waits for
 * another writer, then hand the work to the back end's do... methods. Errors pass through Report,
 * which records them on the connection and for the thread before calling the thread's handler. The
 * current connection, the handler and the shared sessions are thread-local, so a thread sees only
 * its own.
 */
#include <QLoggingCategory>
#include <QTimeZone>
#include <base/data/PgConnection.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatementText.h>
#include <base/data/SqlStatus.h>
#include <base/data/SqliteConnection.h>
#include <framework/core/RealSleep.h>
#include <map>
#include <utility>

Q_LOGGING_CATEGORY(lcSql, "kestrawn.sql")

namespace {

void logError(int code, const QString& text)
{
    qCWarning(lcSql).noquote() << "database error" << code << text;
}

struct ErrorHandlerSlot
{
    SqlErrorHandler handler = &logError;
};
thread_local ErrorHandlerSlot t_handler;
thread_local QString t_lastError;

// The thread's current connection, and the one it owns (dropAtExit).
struct CurrentSlot
{
    // Not owning by itself; it equals owned.get() only when SetCurrent was told to keep the
    // connection.
    SqlConnection* current = nullptr;
    std::unique_ptr<SqlConnection> owned;
    // Shared-schema sessions opened by SharedFor, one per database.
    std::map<QString, std::unique_ptr<SqlConnection>> shared;
};
thread_local CurrentSlot t_current;

std::atomic<std::uint64_t> g_sessionsBegun{0};

// A back end's statement that tells its connection's statement trace, if one is set, each time it runs.
class TracedStatement final : public SqlStatement
{
public:
    // Holds a reference to the connection's trace, not a copy, so a trace replaced later also
    // applies to statements already wrapped.
    TracedStatement(const SqlStatementTrace& trace, QString sql, std::unique_ptr<SqlStatement> statement)
        : m_trace(trace), m_sql(std::move(sql)), m_statement(std::move(statement))
    {
    }

    int Execute(const std::vector<QVariant>& values) override
    {
        // The trace may have been emptied since the statement was prepared, and calling an empty
        // std::function throws.
        if (m_trace)
            m_trace(m_sql, values);
        return m_statement->Execute(values);
    }
    int Next() override { return m_statement->Next(); }
    int ColumnCount() const override { return m_statement->ColumnCount(); }
    QString ColumnName(int column) const override { return m_statement->ColumnName(column); }
    QVariant Value(int column) const override { return m_statement->Value(column); }
    qint64 BlobSize(int column) const override { return m_statement->BlobSize(column); }
    int ReadBlob(int column, qint64 offset, void* to, qint64 size) const override
    {
        return m_statement->ReadBlob(column, offset, to, size);
    }
    void PreferBinaryResults() override { m_statement->PreferBinaryResults(); }
    void ReadBlobsInPlace(const QByteArray& table, const QByteArray& column) override
    {
        m_statement->ReadBlobsInPlace(table, column);
    }
    qint64 RowsAffected() const override { return m_statement->RowsAffected(); }
    bool IsReadOnly() const override { return m_statement->IsReadOnly(); }

private:
    const SqlStatementTrace& m_trace; // the connection's, which outlives its statements
    QString m_sql;
    std::unique_ptr<SqlStatement> m_statement;
};

QString locationKey(const SqlDatabaseLocation& l)
{
    // The user is part of the key, so two users of one database on the same thread get separate
    // sessions.
    return QString::number(int(l.backend)) + u'|' + l.Describe() + u'|' + l.user;
}

} // namespace

void SqlSetErrorHandler(SqlErrorHandler handler)
{
    t_handler.handler = handler;
}

void SqlResetErrorHandler()
{
    t_handler.handler = &logError;
}

QString SqlLastErrorText()
{
    return t_lastError;
}

SqlConnection::SqlConnection(const SqlDatabaseLocation& location, const QString& schema)
    : m_location(location), m_schema(SqlIdentifier::Canonical(schema))
{
    // Relaxed order is enough: the counter is only a number and guards no other data.
    g_sessionsBegun.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t SqlConnection::SessionsBegun()
{
    return g_sessionsBegun.load(std::memory_order_relaxed);
}

SqlConnection::~SqlConnection()
{
    // Keeps Current() from handing out a destroyed connection on this thread.
    if (t_current.current == this)
        t_current.current = nullptr;
}

int SqlConnection::Open(const SqlDatabaseLocation& location, const QString& schema,
                        std::unique_ptr<SqlConnection>& out)
{
    const QString name = schema.isEmpty() ? QString::fromLatin1(SqlIdentifier::SharedSchema) : schema;
    // Checked before the reset, so an invalid name leaves the session already in `out` open.
    if (!SqlIdentifier::IsValid(name))
        return SQL_ERR_IDENTIFIER;
    out.reset();
    if (location.backend == Backend::SQLite)
        return SqliteConnection::Open(location, name, out);
    return PgConnection::Open(location, name, out);
}

int SqlConnection::CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out)
{
    out.reset();
    if (location.backend == Backend::SQLite)
        return SqliteConnection::CreateShared(location, out);
    return PgConnection::CreateShared(location, out);
}

int SqlConnection::OpenAnother(std::unique_ptr<SqlConnection>& out, const QString& schema) const
{
    return Open(m_location, schema.isEmpty() ? m_schema : schema, out);
}

bool SqlConnection::IsShared() const
{
    return SqlIdentifier::IsShared(m_schema);
}

QString SqlConnection::GetServer() const
{
    return m_location.Describe();
}

QString SqlConnection::GetServiceNode() const
{
    return describeNode();
}

int SqlConnection::Report(int code, const QString& text)
{
    // The connection remembers whatever code it is given, including 0 and SQL_NO_DATA. The
    // thread's text and the handler see real errors only, so reaching the end of a result neither
    // logs nor overwrites the last failure. The code is returned so that callers can report and
    // return in one statement.
    m_lastCode = code;
    m_lastError = text;
    if (code != 0 && code != SQL_NO_DATA)
        t_lastError = text;
    if (code != 0 && code != SQL_NO_DATA && t_handler.handler)
        t_handler.handler(code, text);
    return code;
}

void SqlConnection::WaitForOtherWriter(std::uint32_t ms)
{
    // The former value is put back rather than false, so a wait nested in another does not lift
    // the refusal early.
    const bool outer = std::exchange(m_waitingForWriter, true);
    RealSleep(ms);
    m_waitingForWriter = outer;
}

int SqlConnection::refuseWhileWaiting()
{
    return m_waitingForWriter
               ? Report(SQL_ERR_BUSY, QStringLiteral("the session is waiting for another writer's lock"))
               : 0;
}

int SqlConnection::Prepare(const QString& sql, std::unique_ptr<SqlStatement>& out)
{
    if (const int rc = refuseWhileWaiting())
        return rc;
    const auto style = GetBackend() == Backend::SQLite ? SqlStatementText::Style::QuestionNumbered
                                                       : SqlStatementText::Style::DollarNumbered;
    const SqlStatementText text = SqlStatementText::Rewrite(sql, style);
    const int rc = doPrepare(text, out);
    // The wrapper gets `sql` as the caller wrote it, not the text rewritten to ?1 or $1. Without a
    // trace the back end's statement is returned as it is.
    if (rc == 0 && m_trace)
        out = std::make_unique<TracedStatement>(m_trace, sql, std::move(out));
    return rc;
}

int SqlConnection::ExecScript(const QString& script)
{
    if (const int rc = refuseWhileWaiting())
        return rc;
    return doExecScript(script);
}

int SqlConnection::Begin()
{
    if (const int rc = refuseWhileWaiting())
        return rc;
    if (m_inTransaction)
        return Report(SQL_ERR_TRANSACTION, QStringLiteral("a transaction is already open"));
    const int rc = doBegin();
    // Set only on success, so a failed begin leaves nothing for Commit or Rollback to end.
    if (rc == 0)
        m_inTransaction = true;
    return rc;
}

int SqlConnection::Commit()
{
    if (const int rc = refuseWhileWaiting())
        return rc;
    if (!m_inTransaction)
        return 0;
    const int rc = doExec("COMMIT");
    // Must run while m_inTransaction is still true, because AbandonTransaction does nothing
    // otherwise. The caller still gets the commit's own error.
    if (rc != 0)
        AbandonTransaction();
    m_inTransaction = false;
    return rc;
}

int SqlConnection::Rollback()
{
    if (const int rc = refuseWhileWaiting())
        return rc;
    if (!m_inTransaction)
        return 0;
    // Cleared first, so the session counts as outside a transaction even when the ROLLBACK itself
    // fails.
    m_inTransaction = false;
    return doExec("ROLLBACK");
}

int SqlConnection::Finish(int rc)
{
    if (rc == 0)
        return Commit();
    // The rollback's result is dropped so that the caller sees the failure that caused it.
    Rollback();
    return rc;
}

void SqlConnection::AbandonTransaction()
{
    // Does nothing when no transaction is open, so error paths may call it more than once. Unlike
    // Rollback it is not refused during a wait, and it gives no result.
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    doExec("ROLLBACK");
}

void SqlConnection::Cancel()
{
    // The flag is set before the back end is told, so a request that finds nothing running stays
    // pending until TakeCancel reads and clears it.
    m_cancel.store(true);
    doCancel();
}

int SqlConnection::ServerDate(QDateTime& out)
{
    std::unique_ptr<SqlStatement> statement;
    int rc = Prepare(serverDateSql(), statement);
    if (rc == 0)
        rc = statement->Execute({});
    if (rc == 0)
        rc = statement->Next();
    if (rc != 0)
        return rc == SQL_NO_DATA ? Report(SQL_ERR_GENERAL, QStringLiteral("no server date")) : rc;
    out = QDateTime::fromString(statement->Value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Relabels the time without converting it: "2024-05-01 13:00:00" becomes 13:00 UTC whatever
    // the computer's zone.
    out.setTimeZone(QTimeZone::utc());
    return 0;
}

int SqlConnection::NextId(quint32& id)
{
    std::unique_ptr<SqlStatement> statement;
    // Increment and read are one statement, so two sessions cannot draw the same value: a stored
    // 41 becomes 42, and 42 is the id.
    int rc = Prepare(QStringLiteral("UPDATE NEXTID SET VALUE = VALUE + 1 WHERE NAME = 'ID' RETURNING VALUE"),
                     statement);
    // Inside a caller's transaction the increment belongs to that transaction and is undone with
    // it. Otherwise this method opens its own and ends it below.
    const bool began = rc == 0 && !m_inTransaction;
    if (began)
        rc = Begin();
    if (rc == 0)
        rc = statement->Execute({});
    if (rc == 0)
        rc = statement->Next();
    if (rc == SQL_NO_DATA)
        rc = Report(SQL_ERR_GENERAL, QStringLiteral("the id sequence is missing"));
    if (rc == 0) {
        const qint64 value = statement->Value(0).toLongLong();
        // Ids are unsigned 32-bit; 0 is the null id.
        if (value <= 0 || value > 0xFFFFFFFFLL)
            rc = Report(SQL_ERR_GENERAL, QStringLiteral("the id sequence is exhausted"));
        else
            id = quint32(value);
    }
    // Released before the transaction ends, since SQLite refuses a COMMIT while a writing
    // statement is still in progress.
    statement.reset();
    if (began) {
        if (rc == 0)
            rc = Commit();
        else
            AbandonTransaction();
    }
    return rc;
}

SqlConnection* SqlConnection::Current()
{
    return t_current.current;
}

void SqlConnection::SetCurrent(SqlConnection* connection, int dropAtExit)
{
    // Passing the connection already owned keeps it, and keeps it owned even when dropAtExit is 0.
    // Another connection, or null, closes the owned one here, before the new one becomes current.
    if (t_current.owned && t_current.owned.get() != connection)
        t_current.owned.reset();
    t_current.current = connection;
    // The comparison matters: resetting a unique_ptr to the pointer it already holds would delete
    // the live connection.
    if (dropAtExit && connection && t_current.owned.get() != connection)
        t_current.owned.reset(connection);
}

int SqlConnection::SharedOn(const SqlDatabaseLocation& location, SqlConnection*& out)
{
    out = nullptr;
    // The reference stays valid while other entries are added, as std::map does not move its
    // elements. A failed open leaves the entry null, so the next call tries again.
    auto& slot = t_current.shared[locationKey(location)];
    if (!slot) {
        if (const int rc = Open(location, QString(), slot); rc != 0) {
            slot.reset();
            return rc;
        }
    }
    // The slot keeps ownership; the caller must not delete the pointer or pass it to another
    // thread.
    out = slot.get();
    return 0;
}
