/*
 * Hands each test a database it may change freely by copying a template that is seeded on the
 * first request for that back end. On PostgreSQL, every name created goes into one shared list,
 * which is worked off when the process ends. Roles outlive their database, so a test that made
 * some calls DropRoles while its owner connection is still open.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <base/data/LabDatabase.h>
#include <base/data/LogOnRole.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <libpq-fe.h>
#include <map>

namespace testdb {
namespace {

// Takes only the files directly in the folder, not subfolders. QFile::copy does not overwrite, so
// the target must not hold these names yet.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + u'/' + name, to + u'/' + name);
}

// A libpq session on the server's maintenance database, for creating and dropping test databases.
struct Admin
{
    PGconn* conn = nullptr;
    Admin()
    {
        const char* keys[] = {"dbname", nullptr};
        const char* values[] = {"postgres", nullptr};
        conn = PQconnectdbParams(keys, values, 1);
    }
    ~Admin() { PQfinish(conn); }
    // Only commands without a result set count as success; a SELECT would be reported as a
    // failure.
    bool exec(const QByteArray& sql)
    {
        PGresult* r = PQexec(conn, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            ADD_FAILURE() << sql.constData() << ": " << PQresultErrorMessage(r);
        // Freed after the message is read, because PQresultErrorMessage points into the result.
        PQclear(r);
        return ok;
    }
};

struct PgDatabases
{
    QByteArray prefix = "kwtest_" + QByteArray::number(QRandomGenerator::global()->bounded(1u << 30));
    std::vector<QByteArray> made;
    // FORCE ends sessions still connected, and IF EXISTS covers names recorded although their
    // creation failed. Results are ignored, so one failed drop does not stop the rest.
    ~PgDatabases()
    {
        Admin admin;
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + *it + " WITH (FORCE)").constData()));
    }
};

PgDatabases& pgDatabases()
{
    // Built on first use, so a run with SQLite alone opens no server session at exit.
    static PgDatabases databases;
    return databases;
}

SqlDatabaseLocation pgLocation(const QByteArray& database)
{
    SqlDatabaseLocation location;
    location.backend = Backend::PostgreSQL;
    location.database = QString::fromLatin1(database);
    location.connectTimeoutSeconds = 5;
    return location;
}

void seed(const SqlDatabaseLocation& location)
{
    Password::SetHashLimits(Password::HashLimits::Minimum);
    // Closed when this function returns. PostgreSQL refuses to copy a template database while
    // another session is connected to it.
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(LabDatabase::Create(location, shared), 0);
    ASSERT_EQ(
        LabDatabase::CreateDemo(*shared, Password(kAdminPassword), Password(kChemistPassword), "testnode"),
        0);
}

SqlDatabaseLocation makeTemplate(Backend backend)
{
    if (backend == Backend::SQLite) {
        const SqlDatabaseLocation location =
            SqlDatabaseLocation::SQLiteFolder(kwtest::newScratchFolder("template"));
        seed(location);
        return location;
    }
    const QByteArray name = pgDatabases().prefix + "_template";
    {
        Admin admin;
        admin.exec("CREATE DATABASE " + name);
    }
    // Recorded before seeding, so the database is dropped even if seeding fails.
    pgDatabases().made.push_back(name);
    const SqlDatabaseLocation location = pgLocation(name);
    seed(location);
    return location;
}

} // namespace

bool Available(Backend backend)
{
    if (backend == Backend::SQLite)
        return true;
    // Looks only at the settings without connecting, so an unreachable server shows up later as
    // failures.
    return !qgetenv("PGHOST").isEmpty() && !qgetenv("PGPORT").isEmpty();
}

const char* Name(Backend backend)
{
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

SqlDatabaseLocation Fresh(Backend backend)
{
    static std::map<Backend, SqlDatabaseLocation> templates;
    auto it = templates.find(backend);
    if (it == templates.end())
        it = templates.emplace(backend, makeTemplate(backend)).first;
    if (backend == Backend::SQLite) {
        const QString folder = kwtest::newScratchFolder("lab");
        copyFolder(it->second.folder, folder);
        return SqlDatabaseLocation::SQLiteFolder(folder);
    }
    static int counter = 0;
    const QByteArray name = pgDatabases().prefix + "_" + QByteArray::number(++counter);
    Admin admin;
    admin.exec("CREATE DATABASE " + name + " TEMPLATE " + it->second.database.toLatin1());
    pgDatabases().made.push_back(name);
    return pgLocation(name);
}

void DropRoles(SqlConnection& owner)
{
    const SqlDatabaseLocation& location = owner.Location();
    SqlCursor roles(false, &owner);
    ASSERT_EQ(roles.Execute("SELECT string_agg(format('DROP ROLE %I', rolname), '; ') FROM pg_roles "
                            "WHERE starts_with(rolname, lower(current_database()) || '.') "
                            "OR starts_with(rolname, lower(current_database()) || ':')"),
              0);
    ASSERT_EQ(roles.Fetch(), 0);
    // string_agg over no rows gives one row holding NULL, so there is nothing to run.
    if (!roles.IsNull(0))
        EXPECT_EQ(owner.ExecScript(roles.Text(0)), 0);
    // DROP OWNED takes away the role's privileges, which would otherwise block DROP ROLE. It
    // reaches only the current database's objects, hence the owner's connection.
    for (const QString& role : {LabDatabase::RuntimeRole(location), LogOnRole::Name(location)})
        EXPECT_EQ(owner.ExecScript(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(role)), 0);
}

SqlDatabaseLocation EmptyPostgres()
{
    static int counter = 0;
    const QByteArray name = pgDatabases().prefix + "_empty_" + QByteArray::number(++counter);
    Admin admin;
    admin.exec("CREATE DATABASE " + name);
    pgDatabases().made.push_back(name);
    return pgLocation(name);
}

std::vector<Backend> Backends()
{
    // Lists both without asking Available, so the caller has to check.
    return {Backend::SQLite, Backend::PostgreSQL};
}

quint32 StoreSampleSet(SqlConnection& project, const QString& name)
{
    // Read before any statement runs. Inside a caller's transaction nothing is committed here, and
    // the caller's rollback removes the row too.
    const bool own = !project.InTransaction();
    quint32 id = 0;
    SqlCursor cursor(false, &project);
    if (project.NextId(id) != 0 ||
        cursor.Execute(QStringLiteral("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)"),
                       {{"id", qint64(id)}, {"name", name}}) != 0 ||
        (own && project.Commit() != 0))
        return 0;
    return id;
}

} // namespace testdb
