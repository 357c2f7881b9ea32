// Moving rows between a project schema and a back-up file, table by table, on either back end. Table and
// column names are taken from the database catalogues and only those both sides know are used, so no name
// read from a file ever reaches statement text unchecked.
#pragma once

#include <QStringList>
#include <QVariant>

class SqlConnection;

namespace ProjectBackupTables {

// The name of the migrations table, which each side keeps for itself.
inline constexpr const char* kMigrationsTable = "SCHEMA_MIGRATIONS";

// The tables of the connection's own schema, upper case, in name order.
int TablesOf(SqlConnection& connection, QStringList& out);
// The columns of one of them, upper case.
int ColumnsOf(SqlConnection& connection, const QString& table, QStringList& out);
// The names in both lists, in the order of `a`.
QStringList Common(const QStringList& a, const QStringList& b);

// Copies the `columns` of the rows of `fromTable` (those matching `where`, a condition of code with the
// bind :key, when given) into `toTable`, inside the destination's open transaction.
int CopyRows(SqlConnection& from, const QString& fromTable, SqlConnection& to, const QString& toTable,
             const QStringList& columns, const QString& where = {}, const QVariant& key = {});

} // namespace ProjectBackupTables
