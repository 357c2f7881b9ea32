// Where a laboratory database lives: a folder of SQLite files (the embedded default) or a PostgreSQL
// database on a laboratory server. The service role's password comes only from the machine settings file;
// left empty, libpq takes it from ~/.pgpass or the PG* variables.
#pragma once

#include <QString>
#include <base/data/Password.h>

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
    // PostgreSQL: a log-on connects as the laboratory user's own login role with the typed password
    // (LogOnRole), not with the credentials above, which are then for the servers' own path only.
    bool userRoles = false;
    Password rolePassword; // the user's, once logged on as its role; masked
    // The log-on role's password (LogOnRole::LogOnPassword): a setting, by default the role's name.
    QString logOnPassword;
    int busyTimeoutMs = 10000;
    int connectTimeoutSeconds = 10;

    static SqlDatabaseLocation SQLiteFolder(const QString& folder);

    // "host:port/database" or the folder: for titles and the running-program registry, without secrets.
    QString Describe() const;
};
