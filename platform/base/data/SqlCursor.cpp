/*
 * Runs one statement at a time on a connection and gives its rows back as Qt types. Prepare must
 * succeed before Bind, and each named value must be bound before Execute; the overload that takes
 * the SQL does all three in order. Fetch then moves to the next row, which the column readers look
 * at. A writing statement opens a transaction if none is open, and the cursor commits it only when
 * built with autoCommit.
 */
#include <QTimeZone>
#include <algorithm>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatementText.h>
#include <base/data/SqlStatus.h>

// The thread's current connection is looked up once, here; a later SetCurrent does not move an
// existing cursor.
SqlCursor::SqlCursor(bool autoCommit, SqlConnection* connection)
    : m_connection(connection ? connection : SqlConnection::Current()), m_autoCommit(autoCommit)
{
}

SqlCursor::~SqlCursor() = default;

int SqlCursor::Prepare(const QString& sql)
{
    // Dropped first, so a failed Prepare leaves no old statement that a later Execute could run by
    // mistake.
    m_statement.reset();
    if (!m_connection)
        return SQL_ERR_NO_CONNECTION;
    // The names are parsed the same way the connection rewrites them, so positions agree.
    m_names = SqlStatementText::Rewrite(sql, SqlStatementText::Style::QuestionNumbered).names;
    m_values.assign(size_t(m_names.size()), QVariant());
    // Tracked apart from the values because a null QVariant is also a legitimate bound value,
    // meaning NULL.
    m_bound.assign(size_t(m_names.size()), false);
    const int rc = m_connection->Prepare(sql, m_statement);
    // Applies a preference stated before there was a statement, and again after each new Prepare.
    if (rc == 0 && m_binaryResults)
        m_statement->PreferBinaryResults();
    return rc;
}

void SqlCursor::PreferBinaryResults()
{
    m_binaryResults = true;
    if (m_statement)
        m_statement->PreferBinaryResults();
}

int SqlCursor::Bind(const QString& name, const QVariant& value)
{
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    // Names match in any case, with or without the colon: ":id", "id" and "ID" find the same bind.
    const qsizetype index = m_names.indexOf(key.toUpper());
    if (index < 0) {
        return m_connection ? m_connection->Report(SQL_ERR_BIND, QStringLiteral("unknown bind %1").arg(key))
                            : SQL_ERR_BIND;
    }
    m_values[size_t(index)] = value;
    m_bound[size_t(index)] = true;
    return 0;
}

int SqlCursor::Execute()
{
    if (!m_connection)
        return SQL_ERR_NO_CONNECTION;
    if (!m_statement)
        return m_connection->Report(SQL_ERR_STATEMENT, QStringLiteral("no statement prepared"));
    // A forgotten bind is an error here instead of silently running the statement with NULL.
    for (size_t i = 0; i < m_bound.size(); ++i) {
        if (!m_bound[i])
            return m_connection->Report(SQL_ERR_BIND,
                                        QStringLiteral("no value for :%1").arg(m_names[qsizetype(i)]));
    }
    bool began = false;
    // Reads never open a transaction. A write inside one already open joins it and leaves the
    // commit to whoever began it, even with autoCommit.
    if (!m_statement->IsReadOnly() && !m_connection->InTransaction()) {
        if (const int rc = m_connection->Begin(); rc != 0)
            return rc;
        began = true;
    }
    int rc = m_statement->Execute(m_values);
    // Without autoCommit the new transaction stays open after this call, until Commit or Rollback
    // ends it.
    if (began && m_autoCommit)
        rc = rc == 0 ? m_connection->Commit() : rc;
    return rc;
}

int SqlCursor::Execute(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    int rc = Prepare(sql);
    for (const auto& [name, value] : binds) {
        // After the first failure the remaining binds are skipped, so the error returned is the
        // first one.
        if (rc == 0)
            rc = Bind(QString::fromLatin1(name), value);
    }
    return rc == 0 ? Execute() : rc;
}

int SqlCursor::Fetch()
{
    if (!m_statement)
        return SQL_ERR_STATEMENT;
    return m_statement->Next();
}

int SqlCursor::ColumnCount() const
{
    return m_statement ? m_statement->ColumnCount() : 0;
}

QString SqlCursor::ColumnName(int column) const
{
    return m_statement ? m_statement->ColumnName(column) : QString();
}

QVariant SqlCursor::Value(int column) const
{
    return m_statement ? m_statement->Value(column) : QVariant();
}

bool SqlCursor::IsNull(int column) const
{
    return Value(column).isNull();
}

QString SqlCursor::Text(int column) const
{
    // NULL reads as an empty string here, and as 0 in Int and Double; IsNull tells them apart.
    return Value(column).toString();
}

qint64 SqlCursor::Int(int column) const
{
    return Value(column).toLongLong();
}

double SqlCursor::Double(int column) const
{
    return Value(column).toDouble();
}

QByteArray SqlCursor::Blob(int column) const
{
    const QVariant value = Value(column);
    // A column that did not arrive as bytes is returned as the UTF-8 of its text.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

int SqlCursor::SelectBlob(const QString& table, const QString& column,
                          std::initializer_list<std::pair<const char*, QVariant>> key)
{
    if (!m_connection)
        return SQL_ERR_NO_CONNECTION;
    QStringList where;
    for (const auto& [name, value] : key)
        where.append(QStringLiteral("%1 = :%1").arg(QString::fromLatin1(name)));
    // The names are spliced, so they must be plain identifiers; values are bound as always.
    if (!SqlIdentifier::IsValid(table) || !SqlIdentifier::IsValid(column) || where.isEmpty() ||
        !std::all_of(key.begin(), key.end(),
                     [](const auto& k) { return SqlIdentifier::IsValid(QString::fromLatin1(k.first)); }))
        return m_connection->Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid blob selection"));
    // For table DOC, column BODY and key ID, SQLite runs "SELECT ROWID FROM DOC WHERE ID = :ID"
    // and is told separately where the blob lies, so the query itself does not load it. PostgreSQL
    // selects BODY itself, in binary form.
    const bool inPlace = m_connection->GetBackend() == SqlConnection::Backend::SQLite;
    int rc = Prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(inPlace ? QStringLiteral("ROWID") : column, table, where.join(QStringLiteral(" AND "))));
    if (rc == 0 && inPlace)
        m_statement->ReadBlobsInPlace(table.toUtf8(), column.toUtf8());
    else if (rc == 0)
        m_statement->PreferBinaryResults();
    for (const auto& [name, value] : key) {
        if (rc == 0)
            rc = Bind(QString::fromLatin1(name), value);
    }
    return rc == 0 ? Execute() : rc;
}

qint64 SqlCursor::BlobSize(int column) const
{
    // -1 means no statement, which keeps it distinct from an empty blob of size 0.
    return m_statement ? m_statement->BlobSize(column) : -1;
}

int SqlCursor::ReadBlob(int column, qint64 offset, void* to, qint64 size) const
{
    return m_statement ? m_statement->ReadBlob(column, offset, to, size) : SQL_ERR_STATEMENT;
}

QDateTime SqlCursor::DateTime(int column) const
{
    // The first 19 characters are the date and time to the second: "2024-05-01 13:45:10.123" loses
    // ".123", which the format would not accept. NULL gives an invalid QDateTime.
    QDateTime value = QDateTime::fromString(Text(column).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    value.setTimeZone(QTimeZone::utc());
    return value;
}

qint64 SqlCursor::RowsAffected() const
{
    return m_statement ? m_statement->RowsAffected() : 0;
}

int SqlCursor::SqlDate(QDateTime& out)
{
    return m_connection ? m_connection->ServerDate(out) : SQL_ERR_NO_CONNECTION;
}

int SqlCommit()
{
    // Acts on the thread's current connection, so work done by a cursor on another connection is
    // not committed here.
    SqlConnection* connection = SqlConnection::Current();
    return connection ? connection->Commit() : SQL_ERR_NO_CONNECTION;
}

int SqlRollback()
{
    SqlConnection* connection = SqlConnection::Current();
    return connection ? connection->Rollback() : SQL_ERR_NO_CONNECTION;
}

int SqlNextId(quint32& id)
{
    SqlConnection* connection = SqlConnection::Current();
    return connection ? connection->NextId(id) : SQL_ERR_NO_CONNECTION;
}
