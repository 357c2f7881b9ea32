/*
 * Checks a project back-up and restores it as a new project under a name of the caller's choice.
 * Check and Restore both begin with openChecked, which loads the file into a ProjectBackupLab once
 * its mark, version and soundness hold. Restore then creates an empty project, and restoreInto
 * fills its schema and afterwards its records in the shared schema. Those are separate steps on
 * separate sessions, so when one fails discardProject takes the new project away again.
 */
#include "LabAdministrationChecks.h"
#include "ProjectBackup.h"
#include "ProjectBackupLab.h"
#include "ProjectBackupShared.h"
#include "ProjectBackupTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <base/data/AuditorBase.h>
#include <base/data/Migrations.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <sqlite3.h>

namespace ProjectBackup {
namespace {

int pragmaInt(sqlite3* db, const char* pragma, int& value)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// What is wrong with the file as a back-up, empty when nothing is; read before anything else of it.
QString markProblem(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("%1 does not exist").arg(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int applicationId = 0;
    int version = 0;
    if (rc == SQLITE_OK)
        rc = pragmaInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK)
        rc = pragmaInt(db, "PRAGMA user_version", version);
    QString problem;
    // The mark is compared before the version, so a foreign database is not described as a back-up
    // of some odd version.
    if (rc != SQLITE_OK || applicationId != kApplicationId)
        problem = QStringLiteral("%1 is not a project back-up").arg(file);
    else if (version != kFormatVersion)
        problem = QStringLiteral("%1 is a back-up of version %2; this program reads version %3")
                      .arg(file)
                      .arg(version)
                      .arg(kFormatVersion);
    sqlite3_stmt* check = nullptr;
    // A sound file answers with the single row ok; any other text, or a check that cannot run,
    // counts as damage.
    if (problem.isEmpty() && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0)
        problem.clear();
    else if (problem.isEmpty())
        problem = QStringLiteral("%1 is damaged").arg(file);
    // The handle is closed on every path from here, also after a failed opening, since SQLite may
    // hand one out even then. Both calls accept null.
    sqlite3_finalize(check);
    sqlite3_close_v2(db);
    return problem;
}

int openChecked(const QString& file, ProjectBackupLab& lab)
{
    // Comes before the look at the file because a problem with the file is reported through the
    // lab's shared session.
    int rc = lab.Create();
    if (rc != 0)
        return rc;
    if (const QString problem = markProblem(file); !problem.isEmpty())
        return lab.Shared().Report(SQL_ERR_DAMAGED, problem);
    rc = lab.LoadProject(file);
    if (rc == 0)
        rc = Migrations::Check(lab.Project(), Migrations::SchemaKind::Project);
    QStringList tables;
    if (rc == 0)
        rc = ProjectBackupTables::TablesOf(lab.Project(), tables);
    // A file can carry the right mark and still lack the tables with the project's shared records.
    // The first one missing sets rc, which stops further reports.
    for (const ProjectBackupShared::Table& table : ProjectBackupShared::Tables())
        if (rc == 0 && !tables.contains(table.backup))
            rc = lab.Shared().Report(SQL_ERR_DAMAGED, QStringLiteral("%1 holds no project").arg(file));
    return rc;
}

int readOptions(SqlConnection& backup, std::set<int>& options, CString& description)
{
    SqlCursor cursor(false, &backup);
    int rc = cursor.Execute(QStringLiteral("SELECT OPT FROM BACKUP_PROJECTOPTIONS"));
    // Fetch answers 0 for a row and SQL_NO_DATA after the last, so that code is the good way out
    // of the loop. A project without options gives an empty set.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        options.insert(int(cursor.Int(0)));
    if (rc == SQL_NO_DATA)
        rc = cursor.Execute(QStringLiteral("SELECT DESCRIPTION FROM BACKUP_PROJECTINFO"));
    if (rc == 0 && (rc = cursor.Fetch()) == 0)
        description = CString(cursor.Text(0));
    // By now SQL_NO_DATA means that BACKUP_PROJECTINFO has no row, which makes the file unusable,
    // unlike an empty list of options.
    return rc == SQL_NO_DATA ? backup.Report(SQL_ERR_DAMAGED, QStringLiteral("the back-up holds no project"))
                             : rc;
}

// Replaces the rows of the new project's tables by those of the back-up, inside the transaction
// restoreInto has begun on the target.
int fillProject(SqlConnection& backup, SqlConnection& target)
{
    QStringList tables;
    QStringList targetTables;
    int rc = ProjectBackupTables::TablesOf(backup, tables);
    if (rc == 0)
        rc = ProjectBackupTables::TablesOf(target, targetTables);
    // Only tables this program's schema has; the back-up's own names never reach a statement.
    for (const QString& table : ProjectBackupTables::Common(targetTables, tables)) {
        if (rc != 0)
            break;
        // The target keeps its own record of migrations, which describes the schema it was created
        // with and not the back-up's.
        if (table == QLatin1String(ProjectBackupTables::kMigrationsTable))
            continue;
        QStringList columns;
        QStringList targetColumns;
        rc = ProjectBackupTables::ColumnsOf(backup, table, columns);
        if (rc == 0)
            rc = ProjectBackupTables::ColumnsOf(target, table, targetColumns);
        // Rows the new project was created with would otherwise stay beside the restored ones or
        // collide with them.
        SqlCursor clear(false, &target);
        if (rc == 0)
            rc = clear.Execute(QStringLiteral("DELETE FROM %1").arg(table));
        // Only columns both sides have are copied: with A, B, C in the target and A, B, D in the
        // back-up, A and B are.
        if (rc == 0)
            rc = ProjectBackupTables::CopyRows(backup, table, target, table,
                                               ProjectBackupTables::Common(targetColumns, columns));
    }
    // A back-up from before trails kept a signed head: the restored trail is anchored where it ends when
    // first used, not held to a head of records the restore replaced.
    SqlCursor head(false, &target);
    if (rc == 0 && !tables.contains(QStringLiteral("AUDITHEAD")))
        rc = head.Execute(QStringLiteral("DELETE FROM AUDITHEAD"));
    return rc;
}

// The project's settings and policies as they were backed up; its name, schema, owner and dates are the
// new project's.
int restoreSharedRecords(SqlConnection& backup, SqlConnection& shared, quint32 id)
{
    static const QStringList kept = {QStringLiteral("ID"), QStringLiteral("NAME"),
                                     QStringLiteral("SCHEMANAME"), QStringLiteral("OWNER"),
                                     QStringLiteral("CREATED")};
    // The first entry of Tables() has to be the table with one row per project, keyed by ID,
    // because the UPDATE below relies on that.
    const ProjectBackupShared::Table& info = ProjectBackupShared::Tables().front();
    QStringList backedUp;
    QStringList current;
    int rc = ProjectBackupTables::ColumnsOf(backup, info.backup, backedUp);
    if (rc == 0)
        rc = ProjectBackupTables::ColumnsOf(shared, info.shared, current);
    QStringList columns;
    for (const QString& column : ProjectBackupTables::Common(current, backedUp))
        if (!kept.contains(column))
            columns.append(column);
    QStringList assignments;
    // Each column doubles as the name of its parameter: columns X and Y become X = :X,Y = :Y in
    // the UPDATE.
    for (const QString& column : columns)
        assignments.append(QStringLiteral("%1 = :%1").arg(column));
    SqlCursor read(false, &backup);
    if (rc == 0 && !columns.isEmpty())
        rc = read.Execute(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), info.backup));
    if (rc == 0 && !columns.isEmpty())
        rc = read.Fetch();
    SqlCursor update(false, &shared);
    if (rc == 0 && !columns.isEmpty())
        rc = update.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :restored_project")
                                .arg(info.shared, assignments.join(u',')));
    // Position c means the same column in both statements, since the SELECT list and the
    // assignments are built from the same list.
    for (int c = 0; rc == 0 && c < columns.size(); ++c)
        rc = update.Bind(columns[c], read.Value(c));
    if (rc == 0 && !columns.isEmpty())
        rc = update.Bind(QStringLiteral("restored_project"), qint64(id));
    if (rc == 0 && !columns.isEmpty())
        rc = update.Execute();
    SqlCursor policies(false, &backup);
    if (rc == 0)
        rc = policies.Execute(QStringLiteral("SELECT NAME, VALUE FROM BACKUP_PROJECTPOLICIES"));
    SqlCursor insert(false, &shared);
    if (rc == 0)
        rc = insert.Prepare(QStringLiteral("INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) "
                                           "VALUES (:project, :name, :value)"));
    while (rc == 0 && (rc = policies.Fetch()) == 0) {
        // The policies are attached to the new project's ID; the statement is prepared once and
        // bound anew for each row.
        rc = insert.Bind(QStringLiteral("project"), qint64(id));
        if (rc == 0)
            rc = insert.Bind(QStringLiteral("name"), policies.Value(0));
        if (rc == 0)
            rc = insert.Bind(QStringLiteral("value"), policies.Value(1));
        if (rc == 0)
            rc = insert.Execute();
    }
    // Running out of policies is the normal end, so it is turned into 0 before Finish sees it as a
    // failure.
    return shared.Finish(rc == SQL_NO_DATA ? 0 : rc);
}

// Removes what a failed restore made: the project's shared rows, then its schema.
void discardProject(SqlConnection& shared, const ProjectBase& project)
{
    // A step that failed midway may have left its transaction open; it is undone first so the
    // deletions do not become part of it.
    if (shared.InTransaction())
        shared.Rollback();
    int rc = 0;
    const auto& tables = ProjectBackupShared::Tables();
    // Runs backwards so that the project's own row, in the first table, goes after the rows of the
    // other tables.
    for (auto table = tables.rbegin(); rc == 0 && table != tables.rend(); ++table) {
        SqlCursor remove(false, &shared);
        rc = remove.Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(table->shared, table->projectColumn),
            {{"id", qint64(project.id)}});
    }
    shared.Finish(rc);
    const QString schema = SqlIdentifier::Canonical(project.schema.toQString());
    // The name goes into a DROP statement or a file path, so an invalid one ends the work here,
    // and the shared schema must not be dropped.
    if (!SqlIdentifier::IsValid(schema) || SqlIdentifier::IsShared(schema))
        return;
    if (shared.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        shared.ExecScript(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        return;
    }
    const QString file = QDir(shared.Location().folder).filePath(schema + QStringLiteral(".db"));
    // On SQLite a schema is a file of its own. For schema P7 this removes P7.db, P7.db-wal and
    // P7.db-shm; a leftover log could otherwise meet a later file of that name.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

int restoreInto(ProjectContext& acting, ProjectBackupLab& lab, const ProjectBase& project)
{
    // Local on purpose of order: the session closes on return, before discardProject drops the
    // schema or deletes the file it was open on.
    std::unique_ptr<SqlConnection> target;
    int rc = acting.Shared()->OpenAnother(target, project.schema.toQString());
    if (rc == 0)
        rc = target->Begin();
    // The project's rows are finished before the shared records are touched. If those then fail,
    // no rollback reaches these rows, and discardProject has to remove them.
    if (rc == 0)
        rc = target->Finish(fillProject(lab.Project(), *target));
    if (rc == 0)
        rc = restoreSharedRecords(lab.Project(), *acting.Shared(), project.id);
    return rc;
}

} // namespace

int Check(const QString& file)
{
    ProjectBackupLab lab;
    return openChecked(file, lab);
}

int Restore(ProjectContext& acting, const QString& file, const CString& name)
{
    // Asked before the file is opened, so a user without the privilege learns nothing about it.
    if (const int rc = LabAdministration::RefuseUnprivileged(acting, kRestorePrivilege); rc != 0)
        return rc;
    ProjectBackupLab lab;
    if (const int rc = openChecked(file, lab); rc != 0)
        return rc;
    std::set<int> options;
    CString description;
    // Read ahead of the creation, which needs the options and the description; a back-up without
    // them is refused while there is nothing to undo.
    if (const int rc = readOptions(lab.Project(), options, description); rc != 0)
        return rc;
    ProjectBase project;
    if (const int rc =
            ProjectBase::Create(*acting.Shared(), name, options, description, acting.UserName(), &project);
        rc != 0)
        return rc;
    // From here a project exists under the new name, so each failure of the filling has to remove
    // it before the code is returned.
    if (const int rc = restoreInto(acting, lab, project); rc != 0) {
        discardProject(*acting.Shared(), project);
        return rc;
    }
    return LabAdministration::AuditAdministration(acting, AuditorBase::ProjectCreated, project.name,
                                                  CString(file));
}

} // namespace ProjectBackup
