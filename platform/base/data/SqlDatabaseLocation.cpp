/*
 * Builds the location of a folder of SQLite files and turns a location into a short text for
 * display.
 */
#include <base/data/SqlDatabaseLocation.h>

SqlDatabaseLocation SqlDatabaseLocation::SQLiteFolder(const QString& folder)
{
    SqlDatabaseLocation location;
    location.backend = Backend::SQLite;
    location.folder = folder;
    return location;
}

QString SqlDatabaseLocation::Describe() const
{
    if (backend == Backend::SQLite)
        return folder;
    const QString h = host.isEmpty() ? QStringLiteral("localhost") : host;
    // Port 0 means none was set, so the text leaves it out.
    return port ? QStringLiteral("%1:%2/%3").arg(h).arg(port).arg(database)
                : QStringLiteral("%1/%2").arg(h, database);
}
