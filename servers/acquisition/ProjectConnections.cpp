/*
 * Opens project connections through one shared routine and keeps those Project opened, by
 * upper-cased name, until Drop; the one Check opens closes when it returns.
 */
#include "ProjectConnections.h"

#include <base/data/Migrations.h>
#include <base/data/SqlConnection.h>

ProjectConnections::ProjectConnections(SqlDatabaseLocation database) : m_database(std::move(database)) {}

ProjectConnections::~ProjectConnections() = default;

SqlConnection* ProjectConnections::Project(const QString& project, int* rc)
{
    const QString key = project.toUpper();
    // A connection already open is returned without setting rc, so the caller starts it at 0.
    if (const auto it = m_open.find(key); it != m_open.end())
        return it->second.get();
    std::unique_ptr<SqlConnection> db;
    *rc = open(project, db);
    // A failed open is not remembered; the next call tries again.
    if (*rc != 0)
        return nullptr;
    return (m_open[key] = std::move(db)).get();
}

int ProjectConnections::Check(const QString& project) const
{
    std::unique_ptr<SqlConnection> db;
    return open(project, db);
}

int ProjectConnections::open(const QString& project, std::unique_ptr<SqlConnection>& db) const
{
    int rc = SqlConnection::Open(m_database, project, db);
    // The shared schema, with its empty name, skips the project migration check.
    if (rc == 0 && !project.isEmpty())
        rc = Migrations::Check(*db, Migrations::SchemaKind::Project);
    return rc;
}

void ProjectConnections::Drop(const QString& project)
{
    m_open.erase(project.toUpper());
}
