/*
 * Runs one prepared SQLite statement: bound values go in through bind, and rows come out through
 * Next, Value and the blob readers. Execute takes the first step itself, so an early error shows
 * there, and Next hands out that row before stepping on. Rows are read live from SQLite or from
 * m_rows, and m_buffered says which, so a read can switch to memory midway without the caller
 * noticing. In either mode, rowBlob can open a blob by the row id found in column 0.
 */
#include <QDateTime>
#include <base/data/SqlStatus.h>
#include <base/data/SqliteConnection.h>
#include <base/data/SqliteStatement.h>
#include <cstring>
#include <sqlite3.h>

namespace {

QByteArray blobOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

// Subtracting instead of adding offset and size keeps huge values from overflowing. With total 10,
// offset 8 and size 3 fail because 3 > 2, while offset 10 with size 0 passes.
bool inRange(qint64 offset, qint64 size, qint64 total)
{
    return offset >= 0 && size >= 0 && offset <= total && size <= total - offset;
}

} // namespace

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, QStringList names)
    : m_connection(connection), m_statement(statement), m_names(std::move(names))
{
    m_connection.AddStatement(this);
}

SqliteStatement::~SqliteStatement()
{
    // Once orphaned, the reference to the connection may no longer be used, not even to
    // unregister.
    if (!m_orphaned)
        m_connection.RemoveStatement(this);
    sqlite3_blob_close(m_blob);
    sqlite3_finalize(m_statement);
}

int SqliteStatement::Execute(const std::vector<QVariant>& values)
{
    // The previous run must end first: SQLite refuses to bind to a statement that is still being
    // stepped.
    closeBlob();
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_pendingRow = false;
    m_onRow = false;
    m_done = false;
    m_failedAfterRows = 0;
    if (int(values.size()) != m_names.size())
        return m_connection.Report(SQL_ERR_BIND, QStringLiteral("wrong number of bound values"));
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1. The values must
    // therefore come in the order of m_names.
    for (int i = 0; i < int(values.size()); ++i) {
        const int rc = bind(i + 1, values[size_t(i)]);
        if (rc != SQLITE_OK)
            return m_connection.Fail(rc);
    }
    // A cancel that came before the statement stops it here; one that comes later reaches it running.
    if (m_connection.TakeCancel()) {
        m_connection.AbandonTransaction();
        return m_connection.Report(SQL_ERR_CANCELLED, QStringLiteral("cancelled"));
    }
    m_connection.SetExecuting(true);
    int rc = step();
    m_rows.clear();
    m_row = -1;
    // Here 0 means that a row is waiting. A write without returned rows gives SQL_NO_DATA at once
    // and takes the path below.
    if (rc == 0 && !IsReadOnly()) {
        // A write's returned rows are read at once, so the statement is finished before the commit.
        m_buffered = true;
        while (rc == 0) {
            m_rows.push_back(currentRow());
            rc = step();
        }
        return rc == SQL_NO_DATA ? 0 : rc;
    }
    m_buffered = false;
    if (rc == 0)
        m_pendingRow = true;
    // An empty result is no error for Execute. The following Next reports it, because step has set
    // m_done.
    return rc == SQL_NO_DATA ? 0 : rc;
}

int SqliteStatement::Next()
{
    if (m_buffered) {
        // With two rows, m_row goes from -1 to 0 to 1 and then stays there, so further calls
        // repeat the same end or the same kept error.
        if (m_row + 1 >= int(m_rows.size()))
            return m_failedAfterRows != 0 ? m_failedAfterRows : SQL_NO_DATA;
        ++m_row;
        return 0;
    }
    // Execute has already stepped to this row; stepping again here would skip it.
    if (m_pendingRow) {
        m_pendingRow = false;
        m_onRow = true;
        return 0;
    }
    // Stepping a finished statement would make SQLite run it again from the start.
    if (m_done)
        return SQL_NO_DATA;
    m_connection.SetExecuting(true);
    const int rc = step();
    m_onRow = rc == 0;
    return rc;
}

void SqliteStatement::FinishRead()
{
    // An open blob handle holds a read of its own.
    closeBlob();
    if (m_buffered || !sqlite3_stmt_busy(m_statement))
        return;
    std::vector<std::vector<QVariant>> rows;
    // The row the caller is reading, or the first one it has still to fetch, stays first.
    if (m_pendingRow || m_onRow)
        rows.push_back(currentRow());
    int rc = SQLITE_ROW;
    // Steps SQLite directly, since step() would hand an error to the caller's current fetch
    // instead of keeping it until the rows are used up.
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW)
        rows.push_back(currentRow());
    m_failedAfterRows = rc == SQLITE_DONE ? 0 : m_connection.Fail(rc);
    // The reset ends the statement's read; the copies in rows do not depend on it.
    sqlite3_reset(m_statement);
    // If the caller stands on row 3 of 5, rows holds 3, 4 and 5, and index 0 keeps row 3 current.
    // If the first row is still pending, -1 lets the next Next deliver it.
    m_row = m_onRow ? 0 : -1;
    m_pendingRow = false;
    m_onRow = false;
    m_done = true;
    m_rows = std::move(rows);
    m_buffered = true;
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant SqliteStatement::Value(int column) const
{
    if (!m_buffered)
        return columnValue(column);
    if (m_row < 0 || m_row >= int(m_rows.size()))
        return {};
    const std::vector<QVariant>& row = m_rows[size_t(m_row)];
    return column >= 0 && column < int(row.size()) ? row[size_t(column)] : QVariant();
}

void SqliteStatement::ReadBlobsInPlace(const QByteArray& table, const QByteArray& column)
{
    m_blobTable = table;
    m_blobColumn = column;
}

qint64 SqliteStatement::BlobSize(int column) const
{
    // In place, column 0 of the result is the row's id and stands for the blob, so no other column
    // can be asked for.
    if (!m_blobTable.isEmpty()) {
        // A null value (or none) cannot be opened.
        sqlite3_blob* blob = column == 0 ? rowBlob() : nullptr;
        return blob ? sqlite3_blob_bytes(blob) : -1;
    }
    if (m_buffered)
        return blobOf(Value(column)).size();
    // On a live row, -1 tells a null from an empty blob, whose size is 0.
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return -1;
    // Asking for the blob first keeps a text value from being converted for the count.
    sqlite3_column_blob(m_statement, column);
    return sqlite3_column_bytes(m_statement, column);
}

int SqliteStatement::ReadBlob(int column, qint64 offset, void* to, qint64 size) const
{
    if (!m_blobTable.isEmpty()) {
        sqlite3_blob* blob = column == 0 ? rowBlob() : nullptr;
        // The total is an int, so once the range check has passed, the casts of size and offset
        // below lose nothing.
        if (!blob || !inRange(offset, size, sqlite3_blob_bytes(blob)))
            return outOfRange();
        // Pages beyond the first are read from the file straight into `to`, bypassing the page cache.
        const int rc = sqlite3_blob_read(blob, to, int(size), int(offset));
        return rc == SQLITE_OK ? 0
                               : m_connection.Report(SQL_ERR_GENERAL, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    if (m_buffered) {
        const QByteArray blob = blobOf(Value(column));
        if (!inRange(offset, size, blob.size()))
            return outOfRange();
        std::memcpy(to, blob.constData() + offset, size_t(size));
        return 0;
    }
    const void* data = sqlite3_column_blob(m_statement, column);
    // SQLite gives a null pointer for an empty blob as well as for a null value, so that is an
    // error only when bytes are wanted.
    if (!inRange(offset, size, sqlite3_column_bytes(m_statement, column)) || (!data && size > 0))
        return outOfRange();
    if (size > 0)
        std::memcpy(to, static_cast<const char*>(data) + offset, size_t(size));
    return 0;
}

qint64 SqliteStatement::RowsAffected() const
{
    // SQLite keeps this count per connection, not per statement: read it before another write runs
    // on the session.
    return sqlite3_changes64(m_connection.Handle());
}

bool SqliteStatement::IsReadOnly() const
{
    // SQLite judges the compiled statement, so an INSERT with RETURNING counts as a write although
    // it yields rows.
    return sqlite3_stmt_readonly(m_statement) != 0;
}

sqlite3_blob* SqliteStatement::rowBlob() const
{
    // The current row's id, read from the statement or from the rows FinishRead took.
    const QVariant id = Value(0);
    // A null id, or no current row in memory, leaves nothing to open.
    if (id.typeId() != QMetaType::LongLong)
        return nullptr;
    const qint64 row = id.toLongLong();
    // Reading one value in many pieces opens the handle once; it is replaced when the id changes.
    if (m_blob && m_blobRow == row)
        return m_blob;
    closeBlob();
    // Names the attached schema that the id came from, as the same table may exist in several. It
    // is null when the column is an expression, and then the main database is used.
    const char* database = sqlite3_column_database_name(m_statement, 0);
    if (sqlite3_blob_open(m_connection.Handle(),
                          database ? database : sqlite3_db_name(m_connection.Handle(), 0),
                          m_blobTable.constData(), m_blobColumn.constData(), row, 0, &m_blob) != SQLITE_OK) {
        closeBlob();
        return nullptr;
    }
    m_blobRow = row;
    return m_blob;
}

void SqliteStatement::closeBlob() const
{
    sqlite3_blob_close(m_blob);
    // Cleared so that a later close, or the destructor, does not close the handle twice.
    m_blob = nullptr;
}

int SqliteStatement::outOfRange() const
{
    return m_connection.Report(SQL_ERR_GENERAL, QStringLiteral("blob read outside the value"));
}

QVariant SqliteStatement::columnValue(int column) const
{
    // The type stored in this row decides, not the column's declared type. Integers become
    // LongLong whatever their size, which rowBlob relies on.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(m_statement, column);
        // Copied, because SQLite's pointer dies with the next step; the explicit length keeps zero
        // bytes inside the value.
        return QVariant(
            QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column)));
    }
}

std::vector<QVariant> SqliteStatement::currentRow() const
{
    std::vector<QVariant> row;
    for (int c = 0; c < ColumnCount(); ++c)
        row.push_back(columnValue(c));
    return row;
}

int SqliteStatement::bind(int index, const QVariant& value)
{
    // Without this, an unset value would reach the default branch and be stored as empty text.
    if (value.isNull())
        return sqlite3_bind_null(m_statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(m_statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(m_statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now, since the local array is gone when
        // bind returns.
        return sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        // Stored as UTC in whole seconds, the form of SQLite's CURRENT_TIMESTAMP, so that text
        // order is time order: 14:30:05 at UTC+2 becomes 12:30:05.
        const QByteArray text =
            value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        return sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

int SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    // Callers set the flag before stepping; it is cleared here, before the outcome is looked at,
    // so no path leaves it on.
    m_connection.SetExecuting(false);
    if (rc == SQLITE_ROW)
        return 0;
    if (rc == SQLITE_DONE) {
        m_done = true;
        return SQL_NO_DATA;
    }
    // A failed statement counts as finished, so a further Next reports no data rather than running
    // it again.
    m_done = true;
    const int code = m_connection.Fail(rc);
    sqlite3_reset(m_statement);
    return code;
}
