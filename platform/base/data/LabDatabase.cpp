/*
 * Builds, upgrades and fills a laboratory database. The steps hang on one result code: after the
 * first failure the remaining ones are skipped and that code is returned, while steps already done
 * are not undone here. CreateDemo calls User, ProjectBase and SystemInfo directly instead of
 * LabAdministration, so it needs no logged-on user.
 */
#include <base/data/LabDatabase.h>
#include <base/data/Migrations.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SystemInfo.h>
#include <base/data/User.h>

namespace LabDatabase {

int Create(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& shared)
{
    if (const int rc = SqlConnection::CreateShared(location, shared); rc != 0)
        return rc;
    // When a migration fails, shared already holds the open connection, so callers must go by the
    // code and not by the pointer.
    return Migrations::Apply(*shared, Migrations::SchemaKind::Shared);
}

int Upgrade(const SqlDatabaseLocation& location)
{
    std::unique_ptr<SqlConnection> shared;
    int rc = SqlConnection::Open(location, QString(), shared);
    if (rc == 0)
        rc = Migrations::Apply(*shared, Migrations::SchemaKind::Shared);
    // Tables new migrations made get the runtime role's rights; users from before get their roles.
    if (rc == 0)
        rc = GrantRuntimeRole(*shared, shared->Schema());
    if (rc == 0)
        rc = User::SyncRoles(*shared);
    Projects projects;
    // The projects are read after the shared migrations, so the query meets the tables in their
    // current form.
    if (rc == 0)
        rc = projects.Fetch(*shared, CString(), 0);
    // The loop still visits the remaining projects after a failure but does no work for them: if
    // the second of three fails, the first stays upgraded and the third is untouched.
    for (const ProjectBase& project : projects) {
        std::unique_ptr<SqlConnection> connection;
        if (rc == 0)
            rc = shared->OpenAnother(connection, project.schema.toQString());
        if (rc == 0)
            rc = Migrations::Apply(*connection, Migrations::SchemaKind::Project);
        if (rc == 0)
            rc = GrantRuntimeRole(*shared, project.schema.toQString());
    }
    return rc;
}

int CreateDemo(SqlConnection& shared, const Password& adminPassword, const Password& chemistPassword,
               const CString& node)
{
    // The type comes first because the user "chem" names it; likewise each project is created
    // before it is locked or granted.
    int rc = User::CreateUserType(shared, "Chemist", {3, 4, 39});
    if (rc == 0)
        rc = User::Create(shared, "admin", "Administrator", "Administrator", adminPassword);
    if (rc == 0)
        rc = User::Create(shared, "chem", "Chemist", "Chemist", chemistPassword);
    if (rc == 0)
        rc = ProjectBase::Create(shared, "DEMO", {1, 5}, "Demonstration project", "admin");
    if (rc == 0)
        rc = ProjectBase::Create(shared, "LOCKED", {}, "A locked project", "admin");
    if (rc == 0)
        rc = ProjectBase::SetLocked(shared, "LOCKED", true);
    if (rc == 0)
        rc = User::GrantProject(shared, "chem", "DEMO");
    if (rc == 0)
        rc = User::GrantProject(shared, "chem", "LOCKED");
    SystemInfo system;
    system.node = node;
    system.name = "LC1";
    system.description = "Demonstration LC system";
    if (rc == 0)
        rc = system.Store(shared, false);
    return rc;
}

} // namespace LabDatabase
