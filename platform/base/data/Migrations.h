// The schema migrations of db/, built into the library. Apply brings the connection's schema up to date:
// every migration of its kind that the schema has not recorded yet, in name order, one transaction each.
// Each applied migration is recorded with a checksum of its text, so that a program whose migration was
// edited after it landed, or a database migrated by a newer program, is refused instead of diverging.
#pragma once

#include <QByteArray>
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

// The text of a migration as it applies: each line "@include <file>" of it replaced by the text of
// db/common/<file>, where what both kinds of schema share is written once. Empty when the migration or a
// part of it cannot be read.
QByteArray Text(SchemaKind kind, const QString& name);

// Whether this program may work on the connection's schema: SQL_ERR_SCHEMA_NEWER when the schema records
// a migration the program does not know, SQL_ERR_MIGRATION_CHANGED when a recorded one differs from the
// program's text; the error text (SqlLastErrorText) then names the schema, the migration and both versions.
int Check(SqlConnection& connection, SchemaKind kind);

// Applies what is missing to the connection's schema, after Check; `applied` receives the names applied
// now.
int Apply(SqlConnection& connection, SchemaKind kind, QStringList* applied = nullptr);

} // namespace Migrations
