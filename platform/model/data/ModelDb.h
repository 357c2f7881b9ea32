// Small helpers the data model's stores share: the null id, id binds, and one transaction per store on the
// thread's current connection.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

#include <QDateTime>
#include <QVariant>

class SqlConnection;
class SqlCursor;

namespace ModelDb {

inline bool IsNull(quint32 id)
{
    return id == GetNULL_IDENT();
}

// An id as a bind value: SQL NULL for the null id.
QVariant Id(quint32 id);
// An id column: the null id for SQL NULL.
quint32 IdAt(const SqlCursor& cursor, int column);
QVariant Text(const CString& text);
CString TextAt(const SqlCursor& cursor, int column);
QDateTime DateAt(const SqlCursor& cursor, int column);

// Runs a statement that returns ids in its first column.
int SelectIds(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds, Ids& out);
// Runs a statement that returns at most one id; the null id when there is no row.
int SelectId(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds, quint32& out);

// A write transaction on this thread's current connection. Joins a transaction the caller opened (and
// leaves it to the caller to end); otherwise begins one, and End commits on 0 and rolls back otherwise.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int Status() const { return m_status; }
    SqlConnection* Connection() const { return m_connection; }
    int End(int rc);

private:
    SqlConnection* m_connection;
    bool m_owned = false;
    int m_status = 0;
};

// A new id from the current connection's schema sequence.
int NextId(quint32& id);
// The database's current date and time (UTC).
QDateTime Now();

} // namespace ModelDb
