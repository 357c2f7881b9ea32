/*
 * Lists table and column names from a connection and copies rows between two connections with
 * statements built from such names. The lists of both sides can be cut down with Common and handed
 * to CopyRows. Names are upper-cased when listed, so that the two back ends compare equal, and are
 * checked against one pattern before they enter statement text.
 */
#include "ProjectBackupTables.h"

#include <QRegularExpression>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace ProjectBackupTables {
namespace {

// Catalogue names are spliced into statements; anything but a plain name is refused all the same.
bool isPlainCatalogueName(const QString& name)
{
    // One capital letter, then up to 62 capitals, digits or underscores, so 63 characters at most.
    // SAMPLE_2 passes; 2SAMPLE and SAMPLE-2 do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

int refuseName(SqlConnection& connection, const QString& name)
{
    return connection.Report(SQL_ERR_IDENTIFIER,
                             QStringLiteral("the table or column %1 cannot be copied").arg(name));
}

} // namespace

int TablesOf(SqlConnection& connection, QStringList& out)
{
    out.clear();
    SqlCursor cursor(false, &connection);
    int rc = 0;
    if (connection.GetBackend() == SqlConnection::Backend::SQLite)
        rc = cursor.Execute(QStringLiteral("SELECT NAME FROM sqlite_master WHERE TYPE = 'table' "
                                           "AND NAME NOT LIKE 'sqlite%'"));
    else
        rc = cursor.Execute(QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES "
                                           "WHERE TABLE_SCHEMA = :schema AND TABLE_TYPE = 'BASE TABLE'"),
                            {{"schema", connection.Schema().toLower()}});
    // Running out of rows ends the loop with SQL_NO_DATA, which the return turns into 0. A refused
    // name ends the listing at once and leaves `out` partly filled and unsorted.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const QString table = cursor.Text(0).toUpper();
        if (!isPlainCatalogueName(table))
            return refuseName(connection, table);
        out.append(table);
    }
    out.sort();
    return rc == SQL_NO_DATA ? 0 : rc;
}

int ColumnsOf(SqlConnection& connection, const QString& table, QStringList& out)
{
    out.clear();
    if (!isPlainCatalogueName(table))
        return refuseName(connection, table);
    SqlCursor cursor(false, &connection);
    // The condition is never true, so no row is read, yet the result still describes the columns,
    // on either back end.
    const int rc = cursor.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    for (int c = 0; rc == 0 && c < cursor.ColumnCount(); ++c) {
        const QString column = cursor.ColumnName(c).toUpper();
        if (!isPlainCatalogueName(column))
            return refuseName(connection, column);
        out.append(column);
    }
    return rc;
}

QStringList Common(const QStringList& a, const QStringList& b)
{
    QStringList common;
    for (const QString& name : a)
        if (b.contains(name))
            common.append(name);
    return common;
}

// `where` enters the statement as it stands, so it must be fixed text of the program, with the
// variable part in :key. Nothing is committed here: after a failure, rows already inserted are
// left for the caller's transaction to deal with.
int CopyRows(SqlConnection& from, const QString& fromTable, SqlConnection& to, const QString& toTable,
             const QStringList& columns, const QString& where, const QVariant& key)
{
    const QStringList names = QStringList(columns) << fromTable << toTable;
    for (const QString& name : names)
        if (!isPlainCatalogueName(name))
            return refuseName(to, name);
    if (columns.isEmpty())
        return 0;
    // Columns ID and NAME give the lists "ID,NAME" and ":ID,:NAME" for the INSERT.
    QStringList binds;
    for (const QString& column : columns)
        binds.append(u':' + column);
    SqlCursor read(false, &from);
    int rc = read.Prepare(QStringLiteral("SELECT %1 FROM %2%3")
                              .arg(columns.join(u','), fromTable,
                                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    if (rc == 0 && !where.isEmpty())
        rc = read.Bind(QStringLiteral("key"), key);
    if (rc == 0)
        rc = read.Execute();
    SqlCursor write(false, &to);
    if (rc == 0)
        rc = write.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(toTable, columns.join(u','), binds.join(u',')));
    while (rc == 0 && (rc = read.Fetch()) == 0) {
        // Value c belongs to columns[c] because the SELECT and the INSERT are built from the same
        // list.
        for (int c = 0; rc == 0 && c < columns.size(); ++c)
            rc = write.Bind(columns[c], read.Value(c));
        if (rc == 0)
            rc = write.Execute();
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace ProjectBackupTables
