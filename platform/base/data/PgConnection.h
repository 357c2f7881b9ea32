// The laboratory-server back end: libpq, one PostgreSQL session per connection, the session's schema first
// on the search path and the shared schema after it. Statements run asynchronously so that a cancel from
// another thread ends the wait at once; the server is told on a thread of its own (it may take a while to
// act on it), and the session reads what is left of the statement before it runs the next.
#pragma once

#include <base/data/SqlConnection.h>
#include <mutex>

struct pg_conn;
struct pg_cancel;
struct pg_result;

class PgConnection final : public SqlConnection
{
public:
    static int Open(const SqlDatabaseLocation& location, const QString& schema,
                    std::unique_ptr<SqlConnection>& out);
    static int CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out);
    ~PgConnection() override;

    int SchemaExists(const QString& schema, bool& exists) override;
    int CreateSchema(const QString& schema) override;

    // Runs one statement with text parameters (bytea ones binary) and answers its result, in text or binary
    // form, or null with the error reported. Used by the statements of this back end. A write may wait for
    // other sessions' locks: on the application's thread it serves paint and automation calls meanwhile.
    int Run(const QByteArray& text, const std::vector<QVariant>& values, pg_result*& result,
            bool binaryResult = false, bool write = false);
    // The server's process id of this session (tests use it to drop the session).
    int BackendPid() const;

protected:
    int doPrepare(const SqlStatementText& text, std::unique_ptr<SqlStatement>& out) override;
    int doExecScript(const QString& script) override;
    int doExec(const char* sql) override;
    int doBegin() override { return doExec("BEGIN"); }
    void doCancel() override;
    QString serverDateSql() const override;
    QString describeNode() const override;

private:
    PgConnection(const SqlDatabaseLocation& location, const QString& schema);
    int connect();
    int setUpSession();
    int ensureConnected();
    int failFrom(pg_result* result);
    int waitForResult(pg_result*& result, bool write);
    int abandonForCancel();
    int readAbandoned();
    void sendCancel();

    pg_conn* m_conn = nullptr;
    std::mutex m_cancelMutex; // guards m_cancelHandle against the connection being re-established
    pg_cancel* m_cancelHandle = nullptr;
    // Wakes a statement's wait when another thread cancels it.
    int m_cancelWake = -1;
    // A cancelled statement whose answer the session has still to read before its next statement.
    bool m_abandoned = false;
    bool m_rollbackAbandoned = false;
};
