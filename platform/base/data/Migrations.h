// The schema migrations of db/, built into the library. Apply brings the connection's schema up to date:
// every migration of its kind that the schema has not recorded yet, in name order, one transaction each.
// Each applied migration is recorded with a checksum of its text, so that a program whose migration was
// edited after it landed, or a database migrated by a newer program, is refused instead of diverging.
#pragma once

#include <QString>
#include <QStringList>

class SqlConnection;

namespace Migrations {

enum class SchemaKind
{
    Shared,
    Project
};

// Names of the migrations of a kind, in the order they apply.
QStringList Available(SchemaKind kind);

// Whether this program may work on the connection's schema: SQL_ERR_SCHEMA_NEWER when the schema records
// a migration the program does not know, SQL_ERR_MIGRATION_CHANGED when a recorded one differs from the
// program's text; the error text (SqlLastErrorText) then names the schema, the migration and both versions.
int Check(SqlConnection& connection, SchemaKind kind);

// Applies what is missing to the connection's schema, after Check; `applied` receives the names applied
// now.
int Apply(SqlConnection& connection, SchemaKind kind, QStringList* applied = nullptr);

} // namespace Migrations
