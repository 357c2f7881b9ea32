// Where a laboratory database lives: a folder of SQLite files (the embedded default) or a PostgreSQL
// database on a laboratory server. The service role's password comes only from the machine settings file;
// left empty, libpq takes it from ~/.pgpass or the PG* variables.
#pragma once

#include <QString>

struct SqlDatabaseLocation
{
    enum class Backend
    {
        SQLite,
        PostgreSQL
    };

    Backend backend = Backend::SQLite;
    QString folder; // SQLite: one <SCHEMA>.db file per schema
    QString host;   // PostgreSQL; empty fields fall back to libpq's defaults
    int port = 0;
    QString database;
    QString user;
    QString servicePassword; // never logged or shown
    int busyTimeoutMs = 10000;
    int connectTimeoutSeconds = 10;

    static SqlDatabaseLocation SQLiteFolder(const QString& folder);

    // "host:port/database" or the folder: for titles and the running-program registry, without secrets.
    QString Describe() const;
};
