// The schema migrations of db/, built into the library. Apply brings the connection's schema up to date:
// every migration of its kind that the schema has not recorded yet, in name order, one transaction each.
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

// Applies what is missing to the connection's schema; `applied` receives the names applied now.
int Apply(SqlConnection& connection, SchemaKind kind, QStringList* applied = nullptr);

} // namespace Migrations
