// The embedded back end: the session's schema is the main database file; the shared schema is attached as
// CORLINTH, project schemas on demand, and the least recently used one is detached near SQLite's limit.
#pragma once

#include <QStringList>
#include <base/data/SqlConnection.h>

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

    sqlite3* Handle() const { return m_db; }
    int Fail(int sqliteCode, const QString& context = {});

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
    int makeRoom();
    void touch(const QString& sql);

    sqlite3* m_db = nullptr;
    QByteArray m_mainName;  // the session's schema names the main database (SQLite keeps the pointer)
    QStringList m_attached; // project schemas, most recently used first
};
