// The project connections the database worker keeps for its jobs, one per project, on the worker's thread.
// A connection is opened when a job first needs it; one a job saw fail is dropped, so the next job opens
// it afresh (the database may be back).
#pragma once

#include <QString>
#include <base/data/SqlDatabaseLocation.h>
#include <map>
#include <memory>

class SqlConnection;

class ProjectConnections
{
public:
    explicit ProjectConnections(SqlDatabaseLocation database);
    ~ProjectConnections();

    const SqlDatabaseLocation& Database() const { return m_database; }
    // The project's connection (the shared schema's for an empty name); null with the failure in `rc`. A
    // project a newer program has migrated is not written to.
    SqlConnection* Project(const QString& project, int* rc);
    // Whether the project can be opened now, on a connection of its own: 0 or the failure.
    int Check(const QString& project) const;
    void Drop(const QString& project);

private:
    int open(const QString& project, std::unique_ptr<SqlConnection>& db) const;

    SqlDatabaseLocation m_database;
    std::map<QString, std::unique_ptr<SqlConnection>> m_open;
};
