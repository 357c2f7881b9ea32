// The embedded back end: the session's schema is the main database file; the shared schema is attached as
// CORLINTH, project schemas on demand, and the least recently used one is detached near SQLite's limit.
// A session writes its own schema only (WAL is not atomic across attached files); a write transaction
// waits up to the location's busy time-out for another session or process writing the same schema, after
// its open reads have taken their remaining rows, and on the application's thread keeps serving paint and
// automation calls while it waits.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <base/data/SqlConnection.h>

class SqliteStatement;
struct sqlite3;

class SqliteConnection final : public SqlConnection
{
public:
    static int Open(const SqlDatabaseLocation& location, const QString& schema,
                    std::unique_ptr<SqlConnection>& out);
    static int CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out);
    ~SqliteConnection() override;

    int SchemaExists(const QString& schema, bool& exists) override;
    int CreateSchema(const QString& schema) override;
    int Attach(const QString& schema) override;

    // Project schemas attached now, most recently used first (the shared schema is always attached).
    const QStringList& AttachedSchemas() const { return m_attached; }

    // How often this session has waited for another writer's lock.
    int LockWaits() const { return m_lockWaits.load(); }

    sqlite3* Handle() const { return m_db; }
    // Reports SQLite's error (with what was being done, if given), ending a transaction it cannot keep.
    int Fail(int sqliteCode, const QString& context = {});

    // The statements that live on this session, so that a write transaction can finish their reads first.
    void AddStatement(SqliteStatement* statement);
    void RemoveStatement(SqliteStatement* statement);

protected:
    int doPrepare(const SqlStatementText& text, std::unique_ptr<SqlStatement>& out) override;
    int doExecScript(const QString& script) override;
    int doExec(const char* sql) override;
    int doBegin() override;
    void doCancel() override;
    QString serverDateSql() const override;
    QString describeNode() const override { return QStringLiteral("Local"); }

private:
    SqliteConnection(const SqlDatabaseLocation& location, const QString& schema);
    QString fileOf(const QString& schema) const;
    int attachFile(const QString& schema);
    int mapIntoMemory(const QByteArray& schema);
    int makeRoom();
    int prepareLock();
    // One attempt at the schema's write lock, waiting for no one; SQLite's answer, and its text on failure.
    int tryTakeLock(QString& error);
    int failWith(int sqliteCode, const QString& text);
    void touch(const QString& sql);
    static int waitForWriter(void* self, int attempt);
    static int authorize(void* self, int action, const char*, const char*, const char* database, const char*);

    sqlite3* m_db = nullptr;
    QByteArray m_mainName; // the session's schema names the main database (SQLite keeps the pointer)
    QByteArray m_takeLock; // the statement that opens a write transaction by taking the schema's lock
    QElapsedTimer m_waiting;
    std::atomic<int> m_lockWaits{0};
    bool m_tryingLock = false; // SQLite's busy handler answers at once: doBegin waits between attempts
    QStringList m_attached;    // project schemas, most recently used first
    std::vector<SqliteStatement*> m_statements;
};
