/*
 * Runs SQL on a PostgreSQL server through libpq behind the SqlConnection and SqlStatement
 * interfaces. A PgStatement hands its text and values to Run, which makes sure the session is
 * usable, sends the query and waits in waitForResult; the whole result then sits in the statement,
 * and Next steps through it. A cancelled statement is given up at once with its answer still due
 * on the connection, so ensureConnected has readAbandoned clear it before the next one is sent.
 * Failures pass through failFrom, which maps the server's state to a program code and ends an open
 * transaction.
 */
#include <QElapsedTimer>
#include <QtEndian>
#include <base/data/PgConnection.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatementText.h>
#include <base/data/SqlStatus.h>
#include <bit>
#include <cmath>
#include <cstring>
#include <framework/core/RealSleep.h>
#include <libpq-fe.h>
#include <limits>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr Oid kByteaOid = 17;
constexpr int kPollMs = 100;              // how long a wait for the server's answer blocks at a time
constexpr int kBlockBeforeServingMs = 50; // a write on the application's thread blocks no longer at once
constexpr int kServedSliceMs = 10;        // then it serves events for this long between looks

// One SQL text with its last result. It owns m_result but holds only a reference to the
// connection, so the connection must outlive it. m_row is -1 before the first Next, and hasValue
// turns down reads in that state.
class PgStatement final : public SqlStatement
{
public:
    PgStatement(PgConnection& connection, QByteArray text, int parameterCount, bool readOnly)
        : m_connection(connection), m_text(std::move(text)), m_parameterCount(parameterCount),
          m_readOnly(readOnly)
    {
    }
    ~PgStatement() override { PQclear(m_result); }

    int Execute(const std::vector<QVariant>& values) override
    {
        PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        if (int(values.size()) != m_parameterCount)
            return m_connection.Report(SQL_ERR_BIND, QStringLiteral("wrong number of bound values"));
        return m_connection.Run(m_text, values, m_result, m_binary, !m_readOnly);
    }

    int Next() override
    {
        // All rows arrived with Execute, so this only moves an index. At the end m_row stays on
        // the last row and further calls keep answering SQL_NO_DATA.
        if (!m_result || m_row + 1 >= PQntuples(m_result))
            return SQL_NO_DATA;
        ++m_row;
        return 0;
    }

    int ColumnCount() const override { return m_result ? PQnfields(m_result) : 0; }
    QString ColumnName(int column) const override
    {
        return m_result ? QString::fromUtf8(PQfname(m_result, column)).toUpper() : QString();
    }

    QVariant Value(int column) const override
    {
        if (!hasValue(column))
            return {};
        const char* text = PQgetvalue(m_result, m_row, column);
        if (PQfformat(m_result, column) == 1)
            return binaryValue(column, text);
        switch (PQftype(m_result, column)) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
            return QVariant(qlonglong(QByteArray(text).toLongLong()));
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            return QVariant(QByteArray(text).toDouble());
        case kByteaOid: {
            size_t length = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
            QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return QVariant(out);
        }
        case 1114: // timestamp: the same text SQLite stores, without fractions of a second
            // yyyy-MM-dd HH:mm:ss is 19 characters, so 2024-05-31 10:20:30.123 is cut after the
            // seconds.
            return QVariant(QString::fromUtf8(text, qMin<int>(19, PQgetlength(m_result, m_row, column))));
        default:
            return QVariant(QString::fromUtf8(text, PQgetlength(m_result, m_row, column)));
        }
    }

    qint64 BlobSize(int column) const override
    {
        if (!hasValue(column))
            return -1;
        // The escape form has no fixed ratio of text to bytes, so it must be decoded to learn its
        // size. Hex text has two digits a byte after its prefix: \x0aff has length 6, and (6 - 2)
        // / 2 = 2 bytes.
        if (isEscapedBytea(column))
            return Value(column).toByteArray().size();
        const qint64 length = PQgetlength(m_result, m_row, column);
        return isHexBytea(column) ? (length - 2) / 2 : length;
    }

    int ReadBlob(int column, qint64 offset, void* to, qint64 size) const override
    {
        const qint64 total = BlobSize(column);
        // A null value has size -1, so any offset fails here. Comparing size with total - offset,
        // rather than offset + size with total, keeps large arguments from overflowing.
        if (offset < 0 || size < 0 || offset > total || size > total - offset)
            return m_connection.Report(SQL_ERR_GENERAL, QStringLiteral("blob read outside the value"));
        if (size == 0)
            return 0;
        const char* value = PQgetvalue(m_result, m_row, column);
        if (isEscapedBytea(column)) {
            std::memcpy(to, Value(column).toByteArray().constData() + offset, size_t(size));
        } else if (isHexBytea(column)) {
            // Hex text is decoded straight into the caller's memory.
            const char* hex = value + 2 + 2 * offset;
            // For \x0aff, offset 1 starts at index 2 + 2 * 1 = 4 and reads ff as 15 << 4 | 15 =
            // 255. A bad digit stops the loop with the bytes before it already written.
            auto* out = static_cast<uchar*>(to);
            for (qint64 i = 0; i < size; ++i) {
                const int high = hexDigit(hex[2 * i]);
                const int low = hexDigit(hex[2 * i + 1]);
                if (high < 0 || low < 0)
                    return m_connection.Report(SQL_ERR_GENERAL, QStringLiteral("malformed bytea value"));
                out[i] = uchar(high << 4 | low);
            }
        } else {
            std::memcpy(to, value + offset, size_t(size));
        }
        return 0;
    }

    void PreferBinaryResults() override { m_binary = true; }

    qint64 RowsAffected() const override
    {
        return m_result ? QByteArray(PQcmdTuples(m_result)).toLongLong() : 0;
    }
    bool IsReadOnly() const override { return m_readOnly; }

private:
    bool hasValue(int column) const
    {
        return m_result && m_row >= 0 && column >= 0 && column < PQnfields(m_result) &&
               !PQgetisnull(m_result, m_row, column);
    }

    // A bytea in text form in the server's hex output: \x, then two digits a byte (the default since 9.0).
    bool isHexBytea(int column) const
    {
        if (PQfformat(m_result, column) != 0 || PQftype(m_result, column) != kByteaOid)
            return false;
        const char* value = PQgetvalue(m_result, m_row, column);
        return PQgetlength(m_result, m_row, column) >= 2 && value[0] == '\\' && value[1] == 'x';
    }

    bool isEscapedBytea(int column) const
    {
        return PQfformat(m_result, column) == 0 && PQftype(m_result, column) == kByteaOid &&
               !isHexBytea(column);
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    QVariant binaryValue(int column, const char* data) const
    {
        const int length = PQgetlength(m_result, m_row, column);
        const auto* bytes = reinterpret_cast<const uchar*>(data);
        // Binary values come in network byte order. A type outside this list gives an empty
        // QVariant, the same as a null does.
        switch (PQftype(m_result, column)) {
        case 20:
            return QVariant(qlonglong(qFromBigEndian<qint64>(bytes)));
        case 21:
            return QVariant(qlonglong(qFromBigEndian<qint16>(bytes)));
        case 23:
            return QVariant(qlonglong(qFromBigEndian<qint32>(bytes)));
        case 700:
            return QVariant(double(std::bit_cast<float>(qFromBigEndian<quint32>(bytes))));
        case 701:
            return QVariant(std::bit_cast<double>(qFromBigEndian<quint64>(bytes)));
        case 1700:
            return QVariant(binaryNumeric(bytes));
        case kByteaOid:
            return QVariant(QByteArray(data, length));
        case 18:   // char
        case 19:   // name
        case 25:   // text
        case 705:  // unknown
        case 1042: // bpchar
        case 1043: // varchar
            return QVariant(QString::fromUtf8(data, length));
        default:
            return {};
        }
    }

    // numeric's binary form: digit count, weight, sign, scale, then base-10000 digits, largest first.
    static double binaryNumeric(const uchar* bytes)
    {
        // 12345.67 arrives as weight 1 and the digits 1, 2345, 6700: 1 * 10000 + 2345 * 1 + 6700 *
        // 0.0001. The digits start after the 8-byte header. The sum is a double, so digits beyond
        // its precision are rounded.
        const int digits = qFromBigEndian<qint16>(bytes);
        const int weight = qFromBigEndian<qint16>(bytes + 2);
        const quint16 sign = qFromBigEndian<quint16>(bytes + 4);
        if (sign == 0xC000)
            return std::numeric_limits<double>::quiet_NaN();
        double value = 0.0;
        for (int i = 0; i < digits; ++i)
            value += qFromBigEndian<qint16>(bytes + 8 + 2 * i) * std::pow(10000.0, weight - i);
        return sign == 0x4000 ? -value : value;
    }

    PgConnection& m_connection;
    QByteArray m_text;
    int m_parameterCount;
    bool m_readOnly;
    PGresult* m_result = nullptr;
    int m_row = -1;
    bool m_binary = false;
};

// Maps a SQLSTATE to the program's own codes, by the whole state or by its two-character class. A
// missing state becomes an empty string and ends as SQL_ERR_GENERAL.
int codeOfState(const char* state)
{
    const QByteArray s(state ? state : "");
    if (s == "57014")
        return SQL_ERR_CANCELLED;
    if (s.startsWith("23"))
        return SQL_ERR_CONSTRAINT;
    if (s.startsWith("42") || s.startsWith("22"))
        return SQL_ERR_STATEMENT;
    if (s == "3F000")
        return SQL_ERR_NO_SCHEMA;
    // Serialization failure, deadlock and lock not available. The last is what the lock_timeout
    // from setUpSession raises, so a lock wait that runs out is reported as busy.
    if (s == "40001" || s == "40P01" || s == "55P03")
        return SQL_ERR_BUSY;
    if (s.startsWith("08") || s == "57P01")
        return SQL_ERR_CONNECTION_LOST;
    if (s == "28P01" || s == "28000")
        return SQL_ERR_AUTH;
    return SQL_ERR_GENERAL;
}

} // namespace

// If eventfd fails, m_cancelWake is -1 and the waits watch the socket alone, noticing a cancel
// when their time slice ends.
PgConnection::PgConnection(const SqlDatabaseLocation& location, const QString& schema)
    : SqlConnection(location, schema), m_cancelWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

PgConnection::~PgConnection()
{
    {
        // sendCancel uses the handle under the same mutex, so it is not freed in the middle of a
        // request.
        std::lock_guard lock(m_cancelMutex);
        PQfreeCancel(m_cancelHandle);
        m_cancelHandle = nullptr;
    }
    PQfinish(m_conn);
    if (m_cancelWake >= 0)
        ::close(m_cancelWake);
}

int PgConnection::Open(const SqlDatabaseLocation& location, const QString& schema,
                       std::unique_ptr<SqlConnection>& out)
{
    std::unique_ptr<PgConnection> connection(new PgConnection(location, schema));
    int rc = connection->connect();
    if (rc == 0) {
        // connect can succeed with the schema missing, because PostgreSQL accepts unknown names in
        // search_path; hence the check here. out is set only when everything held.
        bool exists = false;
        rc = connection->SchemaExists(schema, exists);
        if (rc == 0 && !exists)
            rc = connection->Report(SQL_ERR_NO_SCHEMA, QStringLiteral("schema %1 not found").arg(schema));
    }
    if (rc != 0)
        return rc;
    out = std::move(connection);
    return 0;
}

int PgConnection::CreateShared(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out)
{
    const QString shared = QString::fromLatin1(SqlIdentifier::SharedSchema);
    std::unique_ptr<PgConnection> connection(new PgConnection(location, shared));
    int rc = connection->connect();
    if (rc == 0)
        rc = connection->CreateSchema(shared);
    if (rc != 0)
        return rc;
    out = std::move(connection);
    return 0;
}

int PgConnection::connect()
{
    // Empty settings leave libpq to its own defaults: PGHOST, PGPORT, PGUSER, ~/.pgpass.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    add("host", m_location.host);
    add("port", m_location.port ? QString::number(m_location.port) : QString());
    add("dbname", m_location.database);
    add("user", m_location.user);
    if (m_location.rolePassword.IsEmpty()) {
        add("password", m_location.servicePassword);
    } else {
        keys.emplace_back("password");
        values.push_back(m_location.rolePassword.Reveal());
    }
    add("connect_timeout", QString::number(m_location.connectTimeoutSeconds));
    add("application_name", QStringLiteral("kestrawn"));
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char*> k;
    std::vector<const char*> v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The last argument, 0, makes libpq take dbname literally rather than expand it as a
    // connection string.
    m_conn = PQconnectdbParams(k.data(), v.data(), 0);
    // libpq has copied the values by now, so the clear text can go on success and failure alike.
    for (QByteArray& value : values)
        Password::Wipe(value);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        const bool refused =
            message.contains(QLatin1String("password authentication failed")) ||
            message.contains(QLatin1String("no password supplied")) ||
            (message.contains(QLatin1String("role")) && message.contains(QLatin1String("does not exist")));
        // A closed account's role may not log in: the server says so only once the password held.
        if (message.contains(QLatin1String("is not permitted to log in")))
            return Report(LOGON_USER_DISABLED, m_location.Describe() + QStringLiteral(": ") + message);
        const bool noDatabase =
            message.contains(QLatin1String("does not exist")) && message.contains(QLatin1String("database"));
        return Report(refused      ? SQL_ERR_AUTH
                      : noDatabase ? SQL_ERR_NO_DATABASE
                                   : SQL_ERR_CONNECT,
                      m_location.Describe() + QStringLiteral(": ") + message);
    }
    // Server notices ("already exists, skipping") are not errors; they stay out of the program's output.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    return setUpSession();
}

int PgConnection::setUpSession()
{
    {
        // A reset session has a new server process, so the old cancel handle would aim at the
        // wrong one. sendCancel may be using it, hence the lock.
        std::lock_guard lock(m_cancelMutex);
        PQfreeCancel(m_cancelHandle);
        m_cancelHandle = PQgetCancel(m_conn);
    }
    // The schema name was validated; the shared schema follows it so its tables resolve unqualified.
    const QString path = SqlIdentifier::IsShared(m_schema)
                             ? m_schema.toLower()
                             : m_schema.toLower() + QStringLiteral(", ") +
                                   QString::fromLatin1(SqlIdentifier::SharedSchema).toLower();
    // A writer waits for another's row locks as long as an SQLite writer waits for the file's lock.
    // Dates read back as the text SQLite stores, whatever the server's own date style.
    const QByteArray setup = "SET TimeZone = 'UTC'; SET DateStyle = 'ISO, YMD'; SET search_path TO " +
                             path.toUtf8() +
                             "; SET lock_timeout = " + QByteArray::number(qMax(1, m_location.busyTimeoutMs));
    // A lock_timeout of 0 would mean waiting without end, so a busy time-out of 0 is sent as 1 ms.
    // doExec calls ensureConnected again, which returns at once while the session is up.
    return doExec(setup.constData());
}

int PgConnection::ensureConnected()
{
    // The session is in the middle of a statement: a call served while it waits cannot use it.
    if (const int rc = refuseWhileWaiting())
        return rc;
    if (const int rc = readAbandoned())
        return rc;
    if (PQstatus(m_conn) == CONNECTION_OK)
        return 0;
    // The server dropped the session: try once to get a new one. An open transaction is lost either way.
    m_inTransaction = false;
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        return Report(SQL_ERR_CONNECTION_LOST, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    // A new session starts with the server's defaults, so time zone, search path and lock time-out
    // have to be set again.
    return setUpSession();
}

int PgConnection::BackendPid() const
{
    return PQbackendPID(m_conn);
}

// Reports a failure and returns its code. result may be null, and then the text comes from the
// connection; the caller still owns result and clears it. The text is copied before the ROLLBACK
// below, which would replace the connection's message.
int PgConnection::failFrom(PGresult* result)
{
    int code = SQL_ERR_GENERAL;
    QString text;
    if (result) {
        code = codeOfState(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        text = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    } else {
        text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    }
    // A lost connection overrides the state found in result, and its transaction went with it, so
    // no ROLLBACK is sent.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        code = SQL_ERR_CONNECTION_LOST;
        m_inTransaction = false;
    }
    // The request has done its work; left set, the flag would cancel the next statement as well.
    if (code == SQL_ERR_CANCELLED)
        m_cancel.store(false);
    // PostgreSQL refuses every further statement of a failed transaction: end it, nothing half-done stays.
    if (m_inTransaction) {
        m_inTransaction = false;
        PQclear(PQexec(m_conn, "ROLLBACK"));
    }
    return Report(code, text);
}

// Waits for the answer to a query already sent. On 0 the result belongs to the caller, who must
// clear it. Callers pass result in as null, because the cancel path returns without touching it.
int PgConnection::waitForResult(PGresult*& result, bool write)
{
    const int socket = PQsocket(m_conn);
    // A write may wait for another session's row locks as long as the busy time-out; on the application's
    // thread it waits in short served slices once it has blocked for a moment.
    const bool serve = write && RealSleepServes();
    QElapsedTimer blocked;
    blocked.start();
    while (PQisBusy(m_conn)) {
        if (m_cancel.load())
            return abandonForCancel();
        const bool serving = serve && blocked.elapsed() >= kBlockBeforeServingMs;
        // In its first 50 ms a served write sleeps in poll for up to 50 ms; after that poll only
        // looks, and the time goes to 10 ms slices of WaitForOtherWriter. Other waits last up to
        // 100 ms a turn. The eventfd ends a sleeping poll early on a cancel.
        pollfd fds[2] = {{socket, POLLIN, 0}, {m_cancelWake, POLLIN, 0}};
        ::poll(fds, m_cancelWake >= 0 ? 2 : 1, serving ? 0 : serve ? kBlockBeforeServingMs : kPollMs);
        if (fds[1].revents & POLLIN) {
            // Reading resets the counter; otherwise each later poll would return at once.
            eventfd_t ignored = 0;
            eventfd_read(m_cancelWake, &ignored);
        }
        if (!PQconsumeInput(m_conn))
            break;
        if (serving && PQisBusy(m_conn))
            WaitForOtherWriter(kServedSliceMs);
    }
    result = nullptr;
    PGresult* last = nullptr;
    // PQgetResult must be called until it gives null, or the connection takes no further query. A
    // script can yield one result for each of its statements.
    while (PGresult* next = PQgetResult(m_conn)) {
        // Keep the first error, else the last result.
        if (last && PQresultStatus(last) == PGRES_FATAL_ERROR) {
            PQclear(next);
            continue;
        }
        PQclear(last);
        last = next;
    }
    result = last;
    SetExecuting(false);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return 0;
    const int code = failFrom(result);
    PQclear(result);
    result = nullptr;
    return code;
}

int PgConnection::abandonForCancel()
{
    // Returns without waiting for the server. The connection stays busy, and m_abandoned tells
    // readAbandoned to clear it before the next statement.
    m_cancel.store(false);
    m_abandoned = true;
    // PostgreSQL refuses every further statement of a failed transaction: it ends once the answer is read.
    m_rollbackAbandoned = m_inTransaction;
    m_inTransaction = false;
    SetExecuting(false);
    // The server starts a process for each cancel request, which can take longer than a person waits for
    // Stop; the request goes out on its own thread, with its own handle.
    if (PGcancel* handle = PQgetCancel(m_conn))
        std::thread([handle] {
            // The handle holds its own copy of what is needed to reach the server, so the thread
            // touches neither m_conn nor this object and may outlive both.
            char message[256];
            PQcancel(handle, message, sizeof message);
            PQfreeCancel(handle);
        }).detach();
    return Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
}

int PgConnection::readAbandoned()
{
    if (!m_abandoned)
        return 0;
    // A cancel that reached the server before the statement did is dropped: ask again while it runs on.
    const int socket = PQsocket(m_conn);
    while (PQisBusy(m_conn)) {
        // A new cancel during this wait only ends the present call; m_abandoned stays set, so the
        // next statement resumes the wait.
        if (TakeCancel())
            return Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
        pollfd fds[2] = {{socket, POLLIN, 0}, {m_cancelWake, POLLIN, 0}};
        // Each 200 ms without an answer brings another cancel request.
        if (::poll(fds, m_cancelWake >= 0 ? 2 : 1, 200) == 0)
            sendCancel();
        if (fds[1].revents & POLLIN) {
            eventfd_t ignored = 0;
            eventfd_read(m_cancelWake, &ignored);
        }
        if (!PQconsumeInput(m_conn))
            break;
    }
    m_abandoned = false;
    while (PGresult* left = PQgetResult(m_conn))
        PQclear(left);
    // The flag is cleared even when the session is gone, since the server itself ends the
    // transaction of a lost session.
    if (std::exchange(m_rollbackAbandoned, false) && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    return 0;
}

// Sends one statement with its values and waits for the outcome. text uses the server's $1, $2
// placeholders, which values fill in that order. On 0 the caller must PQclear the result.
int PgConnection::Run(const QByteArray& text, const std::vector<QVariant>& values, PGresult*& result,
                      bool binaryResult, bool write)
{
    result = nullptr;
    if (const int rc = ensureConnected(); rc != 0)
        return rc;
    // storage owns the bytes the pointers refer to and must live until PQsendQueryParams has
    // copied them. Type 0 lets the server infer a parameter's type, and a null pointer is sent as
    // SQL NULL.
    std::vector<QByteArray> storage(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), 0);
    std::vector<Oid> types(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        if (value.isNull())
            continue;
        if (value.typeId() == QMetaType::QByteArray) {
            storage[i] = value.toByteArray();
            // Bytes go in binary form with their type named, so they need no escaping and zeros
            // inside them survive.
            formats[i] = 1;
            types[i] = kByteaOid;
        } else if (value.typeId() == QMetaType::QDateTime) {
            // The text names no zone, so it is written in UTC to match the session's time zone
            // from setUpSession.
            storage[i] = value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        } else if (value.typeId() == QMetaType::Bool) {
            storage[i] = value.toBool() ? "1" : "0";
        } else {
            storage[i] = value.toString().toUtf8();
        }
        pointers[i] = storage[i].constData();
        lengths[i] = int(storage[i].size());
    }
    if (TakeCancel()) {
        AbandonTransaction();
        return Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
    }
    SetExecuting(true);
    if (!PQsendQueryParams(m_conn, text.constData(), int(values.size()), types.data(), pointers.data(),
                           lengths.data(), formats.data(), binaryResult ? 1 : 0)) {
        SetExecuting(false);
        return failFrom(nullptr);
    }
    return waitForResult(result, write);
}

// Nothing is sent here, so an error in the statement shows up at Execute. The first word alone
// decides read-only: a text that starts with WITH counts as a write, which lets its wait serve
// events.
int PgConnection::doPrepare(const SqlStatementText& text, std::unique_ptr<SqlStatement>& out)
{
    const QString first = SqlStatementText::FirstWord(text.text);
    const bool readOnly = first == QLatin1String("SELECT") || first == QLatin1String("SHOW") ||
                          first == QLatin1String("VALUES");
    out = std::make_unique<PgStatement>(*this, text.text.toUtf8(), int(text.names.size()), readOnly);
    return 0;
}

// PQsendQuery uses the simple protocol, which takes several statements in one text but no bound
// values; the PQsendQueryParams in Run takes a single statement.
int PgConnection::doExecScript(const QString& script)
{
    if (const int rc = ensureConnected(); rc != 0)
        return rc;
    if (TakeCancel()) {
        return Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
    }
    SetExecuting(true);
    if (!PQsendQuery(m_conn, script.toUtf8().constData())) {
        SetExecuting(false);
        return failFrom(nullptr);
    }
    PGresult* result = nullptr;
    const int rc = waitForResult(result, true);
    PQclear(result);
    return rc;
}

// Runs a command through the blocking PQexec, so a cancel is not looked at while it runs.
// PQresultStatus answers a fatal error for a null result.
int PgConnection::doExec(const char* sql)
{
    if (const int rc = ensureConnected(); rc != 0)
        return rc;
    PGresult* result = PQexec(m_conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(result);
        return 0;
    }
    const int code = failFrom(result);
    PQclear(result);
    return code;
}

void PgConnection::doCancel()
{
    // The statement's own thread sees the flag SqlConnection::Cancel set and gives the statement up.
    if (m_cancelWake >= 0)
        eventfd_write(m_cancelWake, 1);
}

void PgConnection::sendCancel()
{
    std::lock_guard lock(m_cancelMutex);
    if (m_cancelHandle) {
        char message[256];
        PQcancel(m_cancelHandle, message, sizeof message);
    }
}

QString PgConnection::serverDateSql() const
{
    // The form and zone are those Run gives a bound QDateTime, so the two compare as text.
    return QStringLiteral("SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')");
}

QString PgConnection::describeNode() const
{
    const QString host = m_location.host.isEmpty() ? QString::fromUtf8(PQhost(m_conn)) : m_location.host;
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

int PgConnection::SchemaExists(const QString& schema, bool& exists)
{
    // exists is written only on success. PostgreSQL folds unquoted names to lower case, so the
    // search uses lower case too.
    if (!SqlIdentifier::IsValid(schema))
        return Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid schema name"));
    PGresult* result = nullptr;
    const int rc = Run("SELECT 1 FROM pg_namespace WHERE nspname = $1", {QVariant(schema.toLower())}, result);
    if (rc == 0)
        exists = PQntuples(result) > 0;
    PQclear(result);
    return rc;
}

// CREATE SCHEMA takes no bound parameter, so the name goes into the text itself. SchemaExists must
// run first, as it refuses a name that is not a valid identifier.
int PgConnection::CreateSchema(const QString& schema)
{
    bool exists = false;
    if (const int rc = SchemaExists(schema, exists); rc != 0)
        return rc;
    if (exists)
        return Report(SQL_ERR_EXISTS, QStringLiteral("schema %1 exists").arg(schema));
    // Validated above: the name is a plain identifier.
    return doExec(("CREATE SCHEMA " + schema.toLower()).toUtf8().constData());
}
