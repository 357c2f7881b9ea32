/*
 * Writes one project's data to a back-up file on behalf of the acting user. Backup checks the
 * rights, looks the project up, has writeBackup build the copy and then records the act for the
 * audit. The copy is assembled in a working database, the lab: first the project's own tables,
 * read through a separate session, then its rows of the shared schema. The steps pass a status
 * code along, and a non-zero one skips the copying and saving that would follow.
 */
#include "ProjectBackup.h"

#include "LabAdministrationChecks.h"
#include "ProjectBackupLab.h"
#include "ProjectBackupShared.h"
#include "ProjectBackupTables.h"

#include <base/data/AuditorBase.h>
#include <base/data/Migrations.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

namespace ProjectBackup {
namespace {

// Privilege 0 is enough for every project; otherwise the user's grant is looked up. A failed
// lookup answers its own code, so USER_NO_PRIVILEGE means the lookup worked and said no.
int mayBackUp(ProjectContext& acting, const ProjectBase& project)
{
    if (acting.UserHasPrivilege(0))
        return 0;
    bool allowed = false;
    const int rc = User::MayOpenProject(*acting.Shared(), acting.GetUser().id, project.id, allowed);
    return rc != 0 ? rc : (allowed ? 0 : USER_NO_PRIVILEGE);
}

// A back-up holds the program's tables as its migrations made them; a project not yet brought to this
// program's version would not fit them.
int requireCurrentSchema(SqlConnection& source)
{
    if (const int rc = Migrations::Check(source, Migrations::SchemaKind::Project); rc != 0)
        return rc;
    SqlCursor cursor(false, &source);
    int rc = cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_MIGRATIONS"));
    if (rc == 0)
        rc = cursor.Fetch();
    // Compares the rows recorded in the project with the migrations this program has: 11 rows
    // against 12 migrations refuse the back-up.
    if (rc == 0 && cursor.Int(0) != Migrations::Available(Migrations::SchemaKind::Project).size())
        return source.Report(SQL_ERR_SCHEMA_NEWER,
                             QStringLiteral("the project %1 is older than this program; upgrade the database "
                                            "before backing it up")
                                 .arg(source.Schema()));
    return rc;
}

int copyProjectTables(SqlConnection& source, SqlConnection& lab)
{
    QStringList tables;
    int rc = ProjectBackupTables::TablesOf(lab, tables);
    for (const QString& table : tables) {
        if (rc != 0)
            break;
        // Neither cleared nor copied: the lab keeps the migration rows it already has.
        if (table == QLatin1String(ProjectBackupTables::kMigrationsTable))
            continue;
        QStringList labColumns;
        QStringList sourceColumns;
        rc = ProjectBackupTables::ColumnsOf(lab, table, labColumns);
        if (rc == 0)
            rc = ProjectBackupTables::ColumnsOf(source, table, sourceColumns);
        // Rows a migration seeded give way to the project's own.
        SqlCursor clear(false, &lab);
        if (rc == 0)
            rc = clear.Execute(QStringLiteral("DELETE FROM %1").arg(table));
        if (rc == 0)
            rc = ProjectBackupTables::CopyRows(source, table, lab, table,
                                               ProjectBackupTables::Common(labColumns, sourceColumns));
    }
    return rc;
}

// The project's rows of the shared schema, in tables of their own: typeless, they take whatever columns
// this program's shared schema has.
int copySharedRecords(SqlConnection& shared, const ProjectBase& project, SqlConnection& lab)
{
    int rc = 0;
    for (const ProjectBackupShared::Table& table : ProjectBackupShared::Tables()) {
        QStringList columns;
        // The column list is read at run time and serves both the CREATE TABLE and the copy, so a
        // column added to the shared table is carried along without a change here.
        rc = ProjectBackupTables::ColumnsOf(shared, table.shared, columns);
        SqlCursor create(false, &lab);
        if (rc == 0)
            rc = create.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table.backup, columns.join(u',')));
        if (rc == 0)
            rc = ProjectBackupTables::CopyRows(shared, table.shared, lab, table.backup, columns,
                                               table.projectColumn + QStringLiteral(" = :key"),
                                               qint64(project.id));
        if (rc != 0)
            break;
    }
    return rc;
}

int writeBackup(ProjectContext& acting, const ProjectBase& project, const QString& file)
{
    std::unique_ptr<SqlConnection> source;
    // A second session on the project's schema, so the snapshot transaction below is not opened on
    // the shared session.
    int rc = acting.Shared()->OpenAnother(source, project.schema.toQString());
    if (rc == 0)
        rc = requireCurrentSchema(*source);
    ProjectBackupLab lab;
    if (rc == 0)
        rc = lab.Create();
    if (rc == 0)
        rc = lab.CreateProject();
    // One read-only snapshot of the project, so the back-up is one moment of it while writers go on.
    if (rc == 0)
        rc = source->ExecScript(source->GetBackend() == SqlConnection::Backend::SQLite
                                    ? QStringLiteral("BEGIN DEFERRED")
                                    : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    if (rc == 0) {
        // Both copies into the lab run inside one transaction, and Finish receives their combined
        // outcome.
        rc = lab.Project().Begin();
        if (rc == 0)
            rc = copyProjectTables(*source, lab.Project());
        if (rc == 0)
            rc = copySharedRecords(*acting.Shared(), project, lab.Project());
        rc = lab.Project().Finish(rc);
        // Ends the snapshot after success and failure alike; its result is not looked at, as
        // nothing was written through source.
        source->ExecScript(QStringLiteral("COMMIT"));
    }
    // The code is 0 here only when both copies and Finish succeeded, so a partial copy is never
    // saved to the file.
    if (rc == 0)
        rc = lab.SaveProject(file);
    return rc;
}

} // namespace

int Backup(ProjectContext& acting, const CString& name, const QString& file)
{
    if (const int rc = LabAdministration::RefuseUnprivileged(acting, kBackupPrivilege); rc != 0)
        return rc;
    ProjectBase project;
    if (const int rc = ProjectBase::Fetch(*acting.Shared(), name, project); rc != 0)
        return rc;
    if (const int rc = mayBackUp(acting, project); rc != 0)
        return rc;
    if (const int rc = writeBackup(acting, project, file); rc != 0)
        return rc;
    // Comes last, so the audit entry is made only once the file was written; if the entry fails,
    // its code is answered although the file has been saved.
    return LabAdministration::AuditAdministration(acting, AuditorBase::FileWritten, project.name,
                                                  CString(file));
}

} // namespace ProjectBackup
