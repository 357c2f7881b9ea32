#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <base/data/LoosePermissions.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatementText.h>
#include <base/data/SqlStatus.h>
#include <base/data/SqliteConnection.h>
#include <base/data/SqliteStatement.h>
#include <sqlite3.h>

namespace {

Q_LOGGING_CATEGORY(lcSqlite, "kestrawn.sql")

constexpr qint64 kLockPollMs = 10; // how often a waiting writer looks at the lock again

// The folder holds every password hash and record of the laboratory: its owner's alone.
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void reportLooseFolder(const QString& folder)
{
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!kw::data::FirstFoundLoose(folder, others))
        return;
    qCWarning(lcSqlite).noquote() << "The database folder" << folder
                                  << "can be read by other accounts; make it private (chmod 700).";
}

int progress(void* flag)
{
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// TO_DATE(text, format) with the Oracle-style masks the statements use (MM, DD, YYYY, HH24, MI, SS).
// Answers 'YYYY-MM-DD HH:MM:SS' text, which compares correctly with stored dates, or NULL.
void toDate(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    QString mask = argc > 1 ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
                            : QStringLiteral("YYYY-MM-DD");
    mask = mask.toUpper();
    mask.replace(QStringLiteral("HH24"), QStringLiteral("HH"));
    mask.replace(QStringLiteral("YYYY"), QStringLiteral("yyyy"));
    mask.replace(QStringLiteral("DD"), QStringLiteral("dd"));
    mask.replace(QStringLiteral("MI"), QStringLiteral("mm"));
    // After MI became mm the month is the remaining upper-case MM.
    mask.replace(QStringLiteral("SS"), QStringLiteral("ss"));
    const QDateTime value = QDateTime::fromString(text.trimmed(), mask);
    if (!value.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray out = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

SqliteConnection::SqliteConnection(const SqlDatabaseLocation& location, const QString& schema)
    : SqlConnection(location, schema)
{
}

SqliteConnection::~SqliteConnection()
{
    for (SqliteStatement* statement : m_statements)
        statement->Orphan();
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

QString SqliteConnection::fileOf(const QString& schema) const
{
    return QDir(m_location.folder).filePath(SqlIdentifier::Canonical(schema) + QStringLiteral(".db"));
}

int SqliteConnection::Open(const SqlDatabaseLocation& location, const QString& schema,
                           std::unique_ptr<SqlConnection>& out)
{
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(location, schema));
    if (!QFileInfo(location.folder).isDir())
        return connection->Report(
            SQL_ERR_NO_DATABASE,
            QStringLiteral("the database folder %1 does not exist").arg(location.folder));
    const QString file = connection->fileOf(schema);
    if (!QFileInfo::exists(file)) {
        if (SqlIdentifier::IsShared(schema))
            return connection->Report(SQL_ERR_NO_DATABASE,
                                      QStringLiteral("%1 holds no laboratory database").arg(location.folder));
        return connection->Report(SQL_ERR_NO_SCHEMA, QStringLiteral("schema %1 not found").arg(schema));
    }
    reportLooseFolder(location.folder);
    const int rc =
        sqlite3_open_v2(file.toUtf8().constData(), &connection->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK)
        return connection->Report(SQL_ERR_CONNECT,
                                  QStringLiteral("%1: %2").arg(file, QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3* db = connection->m_db;
    // Qualified names of the session's own schema resolve to the main database, as on PostgreSQL.
    connection->m_mainName = SqlIdentifier::Canonical(schema).toUtf8();
    sqlite3_db_config(db, SQLITE_DBCONFIG_MAINDBNAME, connection->m_mainName.constData());
    sqlite3_busy_handler(db, &SqliteConnection::waitForWriter, connection.get());
    sqlite3_set_authorizer(db, &SqliteConnection::authorize, connection.get());
    sqlite3_progress_handler(db, 1000, &progress, &connection->m_cancel);
    sqlite3_create_function_v2(db, "TO_DATE", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &toDate,
                               nullptr, nullptr, nullptr);
    int code = connection->doExec("PRAGMA journal_mode=WAL");
    if (code == 0)
        code = connection->doExec("PRAGMA synchronous=NORMAL");
    if (code == 0)
        code = connection->mapIntoMemory(connection->m_mainName);
    if (code == 0)
        code = connection->prepareLock();
    // The shared schema is reachable by its name from every session.
    if (code == 0 && !SqlIdentifier::IsShared(schema))
        code = connection->attachFile(QString::fromLatin1(SqlIdentifier::SharedSchema));
    if (code != 0)
        return code;
    out = std::move(connection);
    return 0;
}

int SqliteConnection::CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out)
{
    const QString shared = QString::fromLatin1(SqlIdentifier::SharedSchema);
    SqliteConnection creator(location, shared);
    if (!QDir().mkpath(location.folder))
        return creator.Report(
            SQL_ERR_CONNECT, QStringLiteral("the database folder %1 cannot be created").arg(location.folder));
    QFile::setPermissions(location.folder, kPrivateFolder);
    if (const int rc = creator.CreateSchema(shared); rc != 0)
        return rc;
    return Open(location, shared, out);
}

int SqliteConnection::Fail(int sqliteCode, const QString& context)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    return failWith(sqliteCode, context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

int SqliteConnection::failWith(int sqliteCode, const QString& text)
{
    const int primary = sqliteCode & 0xff;
    int code = SQL_ERR_GENERAL;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = SQL_ERR_BUSY;
        break;
    case SQLITE_INTERRUPT:
        code = SQL_ERR_CANCELLED;
        break;
    case SQLITE_CONSTRAINT:
        code = SQL_ERR_CONSTRAINT;
        break;
    case SQLITE_CANTOPEN:
        code = SQL_ERR_CONNECT;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        code = SQL_ERR_DAMAGED;
        break;
    case SQLITE_ERROR:
    case SQLITE_AUTH:
        code = SQL_ERR_STATEMENT;
        break;
    default:
        break;
    }
    if (code == SQL_ERR_CANCELLED)
        m_cancel.store(false);
    // SQLite has already rolled back a transaction it could not keep; otherwise undo what this one did.
    if (m_inTransaction) {
        if (sqlite3_get_autocommit(m_db))
            m_inTransaction = false;
        else
            AbandonTransaction();
    }
    return Report(code, text);
}

int SqliteConnection::doExec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    // A failed COMMIT leaves SQLite's transaction open: Fail rolls it back so nothing half-done remains.
    return rc == SQLITE_OK ? 0 : Fail(rc);
}

int SqliteConnection::prepareLock()
{
    // The program never sets the user version: rewriting it with the value it has changes nothing.
    const QByteArray pragma = "PRAGMA " + m_mainName + ".user_version";
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, pragma.constData(), -1, &statement, nullptr);
    int version = 0;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        return Fail(rc, fileOf(m_schema));
    m_takeLock = pragma + " = " + QByteArray::number(version);
    return 0;
}

void SqliteConnection::AddStatement(SqliteStatement* statement)
{
    m_statements.push_back(statement);
}

void SqliteConnection::RemoveStatement(SqliteStatement* statement)
{
    std::erase(m_statements, statement);
}

int SqliteConnection::doBegin()
{
    // A read still open holds the snapshot it began on: SQLite turns it into a write only while no other
    // writer holds the lock or has committed since, and answers "busy" at once instead of waiting.
    for (SqliteStatement* statement : m_statements)
        statement->FinishRead();
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 0;; ++attempt) {
        QString error;
        const int rc = tryTakeLock(error);
        if (rc == SQLITE_OK)
            return 0;
        const qint64 left = m_location.busyTimeoutMs - waited.elapsed();
        if ((rc & 0xff) != SQLITE_BUSY || left <= 0)
            return failWith(rc, error);
        if (attempt == 0)
            ++m_lockWaits;
        WaitForOtherWriter(std::uint32_t(std::min(left, kLockPollMs)));
    }
}

int SqliteConnection::tryTakeLock(QString& error)
{
    // BEGIN IMMEDIATE would take the write lock of every attached file, the shared schema's included, and
    // serialise all projects' writers on it. Take the write lock of the session's own schema only, as the
    // transaction's first statement. The wait between attempts happens out here rather than in SQLite's
    // busy handler, which must not let the thread serve anything that might use the session.
    int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        m_tryingLock = true;
        rc = sqlite3_exec(m_db, m_takeLock.constData(), nullptr, nullptr, nullptr);
        m_tryingLock = false;
    }
    if (rc != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

int SqliteConnection::waitForWriter(void* self, int attempt)
{
    auto* connection = static_cast<SqliteConnection*>(self);
    if (connection->m_tryingLock)
        return 0;
    if (attempt == 0) {
        connection->m_waiting.start();
        ++connection->m_lockWaits;
    }
    const qint64 left = connection->m_location.busyTimeoutMs - connection->m_waiting.elapsed();
    if (left <= 0)
        return 0;
    sqlite3_sleep(int(std::min(left, kLockPollMs)));
    return 1;
}

int SqliteConnection::authorize(void* self, int action, const char*, const char*, const char* database,
                                const char*)
{
    // One write transaction touches one schema: WAL commits each attached file on its own, so a change
    // spread over two could be kept in one and lost in the other.
    const bool write = action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
    if (!write || !database)
        return SQLITE_OK;
    const auto* connection = static_cast<const SqliteConnection*>(self);
    const bool own =
        qstricmp(database, connection->m_mainName.constData()) == 0 || qstricmp(database, "temp") == 0;
    return own ? SQLITE_OK : SQLITE_DENY;
}

int SqliteConnection::doExecScript(const QString& script)
{
    if (TakeCancel()) {
        return Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
    }
    SetExecuting(true);
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    SetExecuting(false);
    return rc == SQLITE_OK ? 0 : Fail(rc);
}

void SqliteConnection::doCancel()
{
    sqlite3_interrupt(m_db);
}

QString SqliteConnection::serverDateSql() const
{
    return QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now')");
}

int SqliteConnection::doPrepare(const SqlStatementText& text, std::unique_ptr<SqlStatement>& out)
{
    static const QRegularExpression missing(QStringLiteral("^no such table: ([A-Za-z][A-Za-z0-9_]*)\\."));
    touch(text.text);
    const QByteArray utf8 = text.text.toUtf8();
    QString lastTried;
    for (;;) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), 0, &statement, nullptr);
        if (rc == SQLITE_OK) {
            if (!statement)
                return Report(SQL_ERR_STATEMENT, QStringLiteral("empty statement"));
            out = std::make_unique<SqliteStatement>(*this, statement, text.names);
            return 0;
        }
        // A schema-qualified name of a project not yet attached: attach its file and try again.
        const auto match = missing.match(QString::fromUtf8(sqlite3_errmsg(m_db)));
        if (match.hasMatch()) {
            const QString schema = SqlIdentifier::Canonical(match.captured(1));
            bool exists = false;
            if (schema != lastTried && !m_attached.contains(schema) && SqlIdentifier::IsValid(schema) &&
                SchemaExists(schema, exists) == 0 && exists) {
                lastTried = schema;
                const int attached = Attach(schema);
                if (attached != 0)
                    return attached;
                continue;
            }
        }
        if (rc == SQLITE_AUTH)
            return Fail(rc, QStringLiteral("a session of %1 writes no other schema").arg(m_schema));
        return Fail(rc);
    }
}

void SqliteConnection::touch(const QString& sql)
{
    for (int i = 0; i < m_attached.size(); ++i) {
        const QString& name = m_attached[i];
        if (sql.contains(name + u'.', Qt::CaseInsensitive)) {
            m_attached.move(i, 0);
        }
    }
}

int SqliteConnection::SchemaExists(const QString& schema, bool& exists)
{
    if (!SqlIdentifier::IsValid(schema))
        return Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid schema name"));
    exists = QFileInfo::exists(fileOf(schema));
    return 0;
}

int SqliteConnection::CreateSchema(const QString& schema)
{
    if (!SqlIdentifier::IsValid(schema))
        return Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid schema name"));
    const QString file = fileOf(schema);
    if (QFileInfo::exists(file))
        return Report(SQL_ERR_EXISTS, QStringLiteral("schema %1 exists").arg(schema));
    // Made private before SQLite writes to it; its journal files take the same mode.
    QFile empty(file);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile))
        return Report(SQL_ERR_CONNECT, QStringLiteral("%1: %2").arg(file, empty.errorString()));
    empty.close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? 0 : Report(SQL_ERR_CONNECT, QString::fromUtf8(sqlite3_errstr(rc)));
}

int SqliteConnection::Attach(const QString& schema)
{
    const QString name = SqlIdentifier::Canonical(schema);
    if (!SqlIdentifier::IsValid(name))
        return Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid schema name"));
    if (SqlIdentifier::IsShared(name))
        return 0;
    if (const qsizetype i = m_attached.indexOf(name); i >= 0) {
        m_attached.move(i, 0);
        return 0;
    }
    if (!QFileInfo::exists(fileOf(name)))
        return Report(SQL_ERR_NO_SCHEMA, QStringLiteral("schema %1 not found").arg(name));
    if (const int rc = makeRoom(); rc != 0)
        return rc;
    if (const int rc = attachFile(name); rc != 0)
        return rc;
    m_attached.prepend(name);
    return 0;
}

int SqliteConnection::attachFile(const QString& schema)
{
    // Both the path and the name are bound or validated; nothing from input is spliced.
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(schema).toUtf8();
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray file = fileOf(schema).toUtf8();
        sqlite3_bind_text(statement, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(statement);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        return Fail(rc, QStringLiteral("attach %1").arg(schema));
    const int code = doExec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(schema).toUtf8().constData());
    return code == 0 ? mapIntoMemory(schema.toUtf8()) : code;
}

int SqliteConnection::mapIntoMemory(const QByteArray& schema)
{
    // Channels are megabytes of blob: read through a mapping of the file, a page is copied once, into the
    // caller's array, instead of being read by a system call into SQLite's buffer and copied again. The
    // mapping is address space, not memory; beyond its size SQLite reads the rest of the file as before.
    return doExec(QByteArray("PRAGMA " + schema + ".mmap_size=1073741824").constData());
}

int SqliteConnection::makeRoom()
{
    // One slot holds the shared schema; project schemas share the rest.
    const int limit = sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, -1);
    while (m_attached.size() >= limit - 1) {
        bool detached = false;
        for (qsizetype i = m_attached.size() - 1; i >= 0 && !detached; --i) {
            const QByteArray sql = QStringLiteral("DETACH DATABASE %1").arg(m_attached[i]).toUtf8();
            // A schema still read by an open statement or written by the transaction cannot go; try the next.
            if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
                m_attached.removeAt(i);
                detached = true;
            }
        }
        if (!detached)
            return Report(SQL_ERR_ATTACH_LIMIT, QStringLiteral("no schema can be detached"));
    }
    return 0;
}
