/*
 * Converts ids, texts and dates between C++ and SQL, runs small id queries and brackets writes in
 * a transaction. The id queries turn SQL_NO_DATA into 0, so an empty outcome shows in the output
 * argument, not in the status. A Transaction's Status has to be checked before writing, and End
 * called with the outcome of the work; without End, the destructor rolls back a transaction begun
 * here.
 */
#include <model/data/ModelDb.h>

#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace ModelDb {

QVariant Id(quint32 id)
{
    return IsNull(id) ? QVariant() : QVariant(qlonglong(id));
}

quint32 IdAt(const SqlCursor& cursor, int column)
{
    return cursor.IsNull(column) ? GetNULL_IDENT() : quint32(cursor.Int(column));
}

QVariant Text(const CString& text)
{
    return QVariant(text.toQString());
}

CString TextAt(const SqlCursor& cursor, int column)
{
    return CString(cursor.Text(column));
}

QDateTime DateAt(const SqlCursor& cursor, int column)
{
    return cursor.IsNull(column) ? QDateTime() : cursor.DateTime(column);
}

int SelectIds(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds, Ids& out)
{
    out.clear();
    SqlCursor cursor;
    int rc = cursor.Execute(sql, binds);
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.push_back(IdAt(cursor, 0));
    return rc == SQL_NO_DATA ? 0 : rc;
}

int SelectId(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds, quint32& out)
{
    out = GetNULL_IDENT();
    SqlCursor cursor;
    int rc = cursor.Execute(sql, binds);
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        out = IdAt(cursor, 0);
    return rc == SQL_NO_DATA ? 0 : rc;
}

Transaction::Transaction() : m_connection(SqlConnection::Current())
{
    if (!m_connection) {
        m_status = SQL_ERR_NO_CONNECTION;
    } else if (!m_connection->InTransaction()) {
        // If a transaction is already open this is skipped: Status stays 0 and m_owned false, so
        // neither End nor the destructor touches the caller's transaction.
        m_status = m_connection->Begin();
        m_owned = m_status == 0;
    }
}

Transaction::~Transaction()
{
    if (m_owned && m_connection->InTransaction())
        m_connection->Rollback();
}

int Transaction::End(int rc)
{
    if (m_owned && m_connection->InTransaction()) {
        // A failed commit replaces the 0 with its own status; on rollback the caller's original
        // failure is kept.
        if (rc == 0)
            rc = m_connection->Commit();
        else
            m_connection->Rollback();
    }
    m_owned = false;
    return rc;
}

int NextId(quint32& id)
{
    SqlConnection* connection = SqlConnection::Current();
    return connection ? connection->NextId(id) : SQL_ERR_NO_CONNECTION;
}

QDateTime Now()
{
    QDateTime now;
    // Falls back to this machine's UTC clock when there is no connection or the server gives no
    // date.
    if (SqlConnection* connection = SqlConnection::Current(); !connection || connection->ServerDate(now) != 0)
        now = QDateTime::currentDateTimeUtc();
    return now;
}

} // namespace ModelDb
