// A session with the laboratory database, used by one thread. Each thread has its own current connection
// (SetCurrent); a background thread that reads for a view opens its own with OpenAnother and may be
// cancelled from the thread that started it.
//
// Statements are written with `:name` binds. Writes open a transaction implicitly, ended by Commit or
// Rollback; a failed statement inside a transaction rolls the whole transaction back, so a failure never
// leaves part of a change behind. On SQLite one write transaction must touch one schema only.
#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <base/data/SqlDatabaseLocation.h>
#include <base/data/SqlStatement.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SqlStatementText;

using SqlErrorHandler = void (*)(int code, const QString& text);
// Told of each statement a connection runs: its text as code wrote it (`:name` binds) and the values of its
// binds in the order they appear.
using SqlStatementTrace = std::function<void(const QString& sql, const std::vector<QVariant>& values)>;

// Replaces this thread's database error handler (nullptr silences errors); SqlResetErrorHandler restores
// the default one, which writes the error text (never bound values) to the log.
void SqlSetErrorHandler(SqlErrorHandler handler);
void SqlResetErrorHandler();
// The text of the last error any connection reported on this thread, a failed Open's included.
QString SqlLastErrorText();

class SqlConnection
{
public:
    using Backend = SqlDatabaseLocation::Backend;

    // Opens a session on `schema` (the shared schema when empty). SQL_ERR_NO_SCHEMA when it does not exist.
    static int Open(const SqlDatabaseLocation& location, const QString& schema,
                    std::unique_ptr<SqlConnection>& out);
    // Creates the shared schema of a new laboratory database (the folder and its CORLINTH file, or the
    // schema in an existing PostgreSQL database) and opens a session on it. SQL_ERR_EXISTS when present.
    static int CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out);
    virtual ~SqlConnection();

    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // A new session on the same database and schema (or another schema), for another thread.
    int OpenAnother(std::unique_ptr<SqlConnection>& out, const QString& schema = {}) const;

    const SqlDatabaseLocation& Location() const { return m_location; }
    Backend GetBackend() const { return m_location.backend; }
    // The schema unqualified names refer to (canonical upper case).
    const QString& Schema() const { return m_schema; }
    bool IsShared() const;
    // The database server's name: the folder for SQLite, "host:port/database" for PostgreSQL.
    QString GetServer() const;
    // The node that serves the database: "Local" for an SQLite folder, the server host otherwise.
    QString GetServiceNode() const;

    int Prepare(const QString& sql, std::unique_ptr<SqlStatement>& out);
    // Statements prepared from now on tell `trace` each time they run, alike on both back ends, until it is
    // replaced or emptied: how a test sees what a session asked of the database. It is handed the bound
    // values themselves, so it must keep none of them.
    void SetStatementTrace(SqlStatementTrace trace) { m_trace = std::move(trace); }
    // Several statements without binds, as a migration holds them.
    int ExecScript(const QString& script);

    int Begin();
    int Commit();
    int Rollback();
    // Ends the transaction by the outcome of its work: commits when rc is 0, else rolls back and answers rc.
    int Finish(int rc);
    bool InTransaction() const { return m_inTransaction; }

    // Cancels the statement running on this connection, or the next one if none is running. Safe from any
    // thread; the connection stays usable.
    void Cancel();
    bool IsExecuting() const { return m_executing.load(); }

    virtual int SchemaExists(const QString& schema, bool& exists) = 0;
    // Creates an empty schema (an SQLite file, a PostgreSQL schema); SQL_ERR_EXISTS when present.
    virtual int CreateSchema(const QString& schema) = 0;
    // Makes a schema reachable by qualified names. SQLite attaches on demand anyway; PostgreSQL needs
    // nothing.
    virtual int Attach(const QString& schema) { return 0; }

    // The database's current date and time (UTC).
    int ServerDate(QDateTime& out);
    // A new object id from the schema's id sequence.
    int NextId(quint32& id);

    // The last error as the database worded it (never holds bound values).
    const QString& LastErrorText() const { return m_lastError; }
    int LastError() const { return m_lastCode; }

    static SqlConnection* Current();
    // Makes `connection` this thread's current one. With dropAtExit non-zero the thread owns it: it is
    // closed when replaced or when the thread ends.
    static void SetCurrent(SqlConnection* connection, int dropAtExit = 0);
    // This thread's own session on the shared schema of a database, opened on first use and kept until the
    // thread ends. Threads other than the one that logged on reach the shared schema through it.
    static int SharedOn(const SqlDatabaseLocation& location, SqlConnection*& out);
    // How many sessions the process has begun so far: shows whether a caller keeps its session or pays
    // for a new one at every use.
    static std::uint64_t SessionsBegun();

    // Used by the back ends while another session holds what this one needs: lets ms of real time pass,
    // serving paint and automation calls on the application's thread. A call served meanwhile that uses
    // this session is refused with SQL_ERR_BUSY: the session is in the middle of a statement.
    void WaitForOtherWriter(std::uint32_t ms);

    // Used by the back ends' statements.
    int Report(int code, const QString& text);
    bool TakeCancel() { return m_cancel.exchange(false); }
    void SetExecuting(bool executing) { m_executing.store(executing); }
    // After a failed statement: the open transaction is gone (rolled back here if the server kept it).
    void AbandonTransaction();

protected:
    SqlConnection(const SqlDatabaseLocation& location, const QString& schema);

    virtual int doPrepare(const SqlStatementText& text, std::unique_ptr<SqlStatement>& out) = 0;
    virtual int doExecScript(const QString& script) = 0;
    virtual int doExec(const char* sql) = 0; // transaction control
    virtual int doBegin() = 0;
    virtual void doCancel() = 0;
    virtual QString serverDateSql() const = 0;
    virtual QString describeNode() const = 0;
    // SQL_ERR_BUSY, reported, while the session waits in WaitForOtherWriter; else 0.
    int refuseWhileWaiting();

    SqlDatabaseLocation m_location;
    QString m_schema;
    bool m_inTransaction = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_executing{false};
    bool m_waitingForWriter = false;
    QString m_lastError;
    int m_lastCode = 0;
    SqlStatementTrace m_trace;
};
