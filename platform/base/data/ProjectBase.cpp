/*
 * Stores projects as PROJECTINFO rows with their options in PROJECTOPTIONS, and answers which user
 * may open or do what in which project. Rows are loaded in two steps: the columns through one
 * shared list, then the options by project id. Functions that take a connection work on the one
 * given; the question functions at the end take the shared session of the current context and
 * build on Fetch. Access rests on the same rule throughout: the administrator type or privilege 0
 * opens every project, and other users need a grant for the project.
 */
#include <base/data/LabDatabase.h>
#include <base/data/Migrations.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

namespace {

// The order is a contract with read(), which picks values by position, from 0 for P.ID to 15 for
// P.ALLOWTARNWICK. A new column goes at the end and into read() as well. Queries using this list
// must give PROJECTINFO the alias P.
const QString kColumns = QStringLiteral(
    "P.ID, P.NAME, P.SCHEMANAME, P.DESCRIPTION, P.OWNER, P.TYPE, P.LOCKED, P.UNAVAILABLE, P.AUDITTRAIL, "
    "P.COMMENTMODE, P.SIGNOFFPASSWORD, P.CALCOMMENT, P.METHODPROTECT, P.DATAPROCTYPE, P.CREATED, "
    "P.ALLOWTARNWICK");

void read(const SqlCursor& c, ProjectBase& p)
{
    p.id = quint32(c.Int(0));
    p.name = c.Text(1);
    p.schema = c.Text(2);
    p.description = c.Text(3);
    p.owner = c.Text(4);
    p.type = int(c.Int(5));
    p.locked = c.Int(6) != 0;
    p.unavailable = c.Int(7) != 0;
    p.auditTrail = c.Int(8) != 0;
    p.commentMode = int(c.Int(9));
    p.signOffPassword = c.Int(10) != 0;
    p.calibrationComment = c.Int(11) != 0;
    p.methodProtection = c.Int(12) != 0;
    p.dataProcType = int(c.Int(13));
    p.created = c.DateTime(14);
    p.allowTarnwick = c.Int(15) != 0;
}

// Needs p.id to be set already, so it runs after read(). The old options are dropped first, and a
// project without options gives an empty set and 0.
int readOptions(SqlConnection& shared, ProjectBase& p)
{
    p.options.clear();
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("SELECT OPT FROM PROJECTOPTIONS WHERE PROJECT_ID = :id"),
                            {{"id", qint64(p.id)}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        p.options.insert(int(cursor.Int(0)));
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace

int ProjectBase::Fetch(SqlConnection& shared, const CString& name, ProjectBase& out)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT %1 FROM PROJECTINFO P WHERE UPPER(P.NAME) = UPPER(:name)").arg(kColumns),
        {{"name", name.toQString()}});
    if (rc == 0)
        rc = cursor.Fetch();
    // No row means an unknown project, which callers can tell from a database error. `out` is
    // still untouched at this point; if reading the options fails later, it already holds the new
    // columns.
    if (rc == SQL_NO_DATA)
        return LOGON_UNKNOWN_PROJECT;
    if (rc != 0)
        return rc;
    read(cursor, out);
    return readOptions(shared, out);
}

int ProjectBase::Create(SqlConnection& shared, const CString& name, const std::set<int>& options,
                        const CString& description, const CString& owner, ProjectBase* out)
{
    const QString schema = SqlIdentifier::Canonical(name.toQString());
    // The schema name is derived from the project name, so a name that gives an invalid, shared or
    // reserved identifier is refused before anything is written.
    if (!SqlIdentifier::IsValid(schema) || SqlIdentifier::IsShared(schema) || SqlIdentifier::IsKeyword(schema))
        return SQL_ERR_IDENTIFIER;
    ProjectBase existing;
    if (Fetch(shared, name, existing) == 0)
        return PROJECT_EXISTS;
    // A schema can exist without a PROJECTINFO row, so the row check above is not enough. Reusing
    // such a schema would mix its tables with the new project's.
    bool exists = false;
    int rc = shared.SchemaExists(schema, exists);
    if (rc == 0 && exists)
        return PROJECT_EXISTS;
    if (rc == 0)
        rc = shared.CreateSchema(schema);
    std::unique_ptr<SqlConnection> project;
    if (rc == 0)
        rc = shared.OpenAnother(project, schema);
    if (rc == 0)
        rc = Migrations::Apply(*project, Migrations::SchemaKind::Project);
    if (rc == 0)
        rc = LabDatabase::GrantRuntimeRole(shared, schema);
    // The project session was needed for the migrations only; the remaining steps run on the
    // shared session.
    project.reset();
    // The row comes last: a project is visible only once its schema is complete.
    quint32 id = 0;
    if (rc == 0)
        rc = shared.NextId(id);
    SqlCursor insert(false, &shared);
    if (rc == 0)
        rc = insert.Execute(
            QStringLiteral("INSERT INTO PROJECTINFO (ID, NAME, SCHEMANAME, DESCRIPTION, OWNER) "
                           "VALUES (:id, :name, :schema, :description, :owner)"),
            {{"id", qint64(id)},
             {"name", name.toQString()},
             {"schema", schema},
             {"description", description.toQString()},
             {"owner", owner.toQString()}});
    SqlCursor option(false, &shared);
    if (rc == 0)
        rc =
            option.Prepare(QStringLiteral("INSERT INTO PROJECTOPTIONS (PROJECT_ID, OPT) VALUES (:id, :opt)"));
    // After a failure the remaining options are skipped, and the first error reaches Finish. The
    // set holds no duplicates, so no option is inserted twice.
    for (int o : options) {
        if (rc == 0)
            rc = option.Bind(QStringLiteral("id"), qint64(id));
        if (rc == 0)
            rc = option.Bind(QStringLiteral("opt"), o);
        if (rc == 0)
            rc = option.Execute();
    }
    rc = shared.Finish(rc);
    // The project is read back, not assembled from the arguments, because the INSERT leaves out
    // columns such as TYPE and CREATED, whose values come from the database.
    if (rc == 0 && out)
        rc = Fetch(shared, name, *out);
    return rc;
}

int ProjectBase::SetLocked(SqlConnection& shared, const CString& name, bool locked)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("UPDATE PROJECTINFO SET LOCKED = :locked WHERE UPPER(NAME) = UPPER(:name)"),
        {{"locked", locked ? 1 : 0}, {"name", name.toQString()}});
    // An UPDATE that matches no row is not an SQL error, so the row count is what reveals an
    // unknown name.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = LOGON_UNKNOWN_PROJECT;
    return shared.Finish(rc);
}

// The row is found by id, so project.id must come from an earlier Fetch or Create. Changes to
// other fields of `project`, such as name, owner, type or options, are not written.
int ProjectBase::StoreSettings(SqlConnection& shared, const ProjectBase& project)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("UPDATE PROJECTINFO SET DESCRIPTION = :description, COMMENTMODE = :comment, "
                       "SIGNOFFPASSWORD = :signoff, CALCOMMENT = :calibration, METHODPROTECT = :protect, "
                       "LOCKED = :locked WHERE ID = :id"),
        {{"description", project.description.toQString()},
         {"comment", project.commentMode},
         {"signoff", project.signOffPassword ? 1 : 0},
         {"calibration", project.calibrationComment ? 1 : 0},
         {"protect", project.methodProtection ? 1 : 0},
         {"locked", project.locked ? 1 : 0},
         {"id", qint64(project.id)}});
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = LOGON_UNKNOWN_PROJECT;
    return shared.Finish(rc);
}

int ProjectBase::SetOption(SqlConnection& shared, const CString& name, int option, bool enabled)
{
    ProjectBase project;
    if (const int rc = Fetch(shared, name, project); rc != 0)
        return rc;
    // Asking for the state the project already has succeeds without a write. This also keeps a
    // second INSERT of the same option from happening.
    if (project.HasOption(option) == enabled)
        return 0;
    SqlCursor cursor(false, &shared);
    const int rc =
        enabled ? cursor.Execute(
                      QStringLiteral("INSERT INTO PROJECTOPTIONS (PROJECT_ID, OPT) VALUES (:id, :opt)"),
                      {{"id", qint64(project.id)}, {"opt", option}})
                : cursor.Execute(
                      QStringLiteral("DELETE FROM PROJECTOPTIONS WHERE PROJECT_ID = :id AND OPT = :opt"),
                      {{"id", qint64(project.id)}, {"opt", option}});
    return shared.Finish(rc);
}

// Replaces the list, which is emptied even when the call then fails. An empty `user` skips the
// privilege lookup altogether; a named user gets either the full list or the projects granted in
// USERPROJECTS.
int Projects::Fetch(SqlConnection& shared, const CString& user, int availableOnly)
{
    clear();
    SqlCursor cursor(false, &shared);
    QString where = availableOnly ? QStringLiteral(" WHERE P.UNAVAILABLE = 0") : QString();
    int rc = 0;
    if (user.IsEmpty()) {
        rc = cursor.Execute(
            QStringLiteral("SELECT %1 FROM PROJECTINFO P%2 ORDER BY P.NAME").arg(kColumns, where));
    } else {
        User u;
        rc = User::Fetch(shared, user, u);
        if (rc != 0)
            return rc;
        std::set<int> privileges;
        rc = User::FetchPrivileges(shared, u.userTypeId, privileges);
        // Privilege 0 opens every project.
        const bool all = u.userTypeId == User::kAdministratorType || privileges.count(0);
        if (rc == 0 && all) {
            rc = cursor.Execute(
                QStringLiteral("SELECT %1 FROM PROJECTINFO P%2 ORDER BY P.NAME").arg(kColumns, where));
        } else if (rc == 0) {
            // This query already has a WHERE clause, so the availability filter is added with AND
            // instead of the text in `where`.
            rc = cursor.Execute(
                QStringLiteral("SELECT %1 FROM PROJECTINFO P, USERPROJECTS A WHERE A.PROJECT_ID = P.ID "
                               "AND A.USER_ID = :usr%2 ORDER BY P.NAME")
                    .arg(kColumns, availableOnly ? QStringLiteral(" AND P.UNAVAILABLE = 0") : QString()),
                {{"usr", qint64(u.id)}});
        }
    }
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        ProjectBase project;
        read(cursor, project);
        push_back(std::move(project));
    }
    // A complete read ends with SQL_NO_DATA, so any other code is an error, including one from a
    // query that failed before the loop.
    if (rc != SQL_NO_DATA)
        return rc;
    // Options are read in a second pass, once the project rows have all been fetched, with one
    // query per project.
    for (ProjectBase& project : *this) {
        if (const int optionsRc = readOptions(shared, project); optionsRc != 0)
            return optionsRc;
    }
    return 0;
}

// The pointer refers to an element of this list, so it is invalid after the next Fetch or any
// other change to the list. Null when no name matches, ignoring case.
const ProjectBase* Projects::Find(const CString& name) const
{
    for (const ProjectBase& project : *this) {
        if (project.name.CompareNoCase(name) == 0)
            return &project;
    }
    return nullptr;
}

namespace {

// Null when there is no current context, so callers test the result before using it.
SqlConnection* currentShared()
{
    ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->Shared() : nullptr;
}

} // namespace

// The names reach `out` only after the whole list was read; on failure it is left empty.
int ProjectBase::Names(std::vector<CString>& out, const CString& user, int availableOnly)
{
    out.clear();
    SqlConnection* shared = currentShared();
    if (shared == nullptr)
        return SQL_ERR_NO_CONNECTION;
    Projects projects;
    if (const int rc = projects.Fetch(*shared, user, availableOnly); rc != 0)
        return rc;
    for (const ProjectBase& project : projects)
        out.push_back(project.name);
    return 0;
}

// A missing session, an unknown project and a database error all give 0, the same as an option
// that is not set.
int ProjectBase::HasOptionForProject(const CString& project, const CString&, int option)
{
    SqlConnection* shared = currentShared();
    ProjectBase info;
    return shared != nullptr && Fetch(*shared, project, info) == 0 && info.HasOption(option) ? 1 : 0;
}

// Combines two conditions: the user's type must hold the privilege, and the user must be granted
// the project. The lock and unavailable flags play no part here, unlike in HaveIAccess.
int ProjectBase::HasPrivilegeForProject(const CString& project, const CString& user, int privilege)
{
    SqlConnection* shared = currentShared();
    if (shared == nullptr)
        return SQL_ERR_NO_CONNECTION;
    User u;
    ProjectBase info;
    int rc = User::Fetch(*shared, user, u);
    if (rc == 0)
        rc = Fetch(*shared, project, info);
    std::set<int> privileges;
    if (rc == 0)
        rc = User::FetchPrivileges(*shared, u.userTypeId, privileges);
    if (rc != 0)
        return rc;
    const bool administrator = u.userTypeId == User::kAdministratorType || privileges.count(0) != 0;
    // With privileges {3, 5}, asking for 4 ends here with 1, and asking for 5 goes on to the
    // project grant. With {0}, asking for 4 gives 0 without looking for a grant.
    if (!administrator && privileges.count(privilege) == 0)
        return 1;
    bool allowed = administrator;
    if (!allowed)
        rc = User::MayOpenProject(*shared, u.id, info.id, allowed);
    return rc != 0 ? rc : (allowed ? 0 : 1);
}

int ProjectBase::FindProjectsOfPriv(const CString& user, int privilege, std::vector<CString>& out)
{
    std::vector<CString> names;
    // Names uses its default here, so unavailable projects are left out of the search.
    if (const int rc = Names(names, user); rc != 0) {
        out.clear();
        return rc;
    }
    out.clear();
    for (const CString& name : names)
        if (HasPrivilegeForProject(name, user, privilege) == 0)
            out.push_back(name);
    return 0;
}

// Has no separate error result: a missing session, an unknown user or project and a failed query
// all count as refusal, so the answer is 1.
int ProjectBase::HaveIAccess(const CString& user, const CString& project, bool checkLock)
{
    SqlConnection* shared = currentShared();
    User u;
    ProjectBase info;
    if (shared == nullptr || User::Fetch(*shared, user, u) != 0 || Fetch(*shared, project, info) != 0)
        return 1;
    // This comes before the administrator test, so a locked or unavailable project is refused to
    // administrators too when checkLock is set.
    if (checkLock && (info.locked || info.unavailable))
        return 1;
    std::set<int> privileges;
    if (User::FetchPrivileges(*shared, u.userTypeId, privileges) != 0)
        return 1;
    if (u.userTypeId == User::kAdministratorType || privileges.count(0) != 0)
        return 0;
    bool allowed = false;
    // The condition groups as (call succeeded and allowed) ? 0 : 1, so a failed lookup refuses.
    return User::MayOpenProject(*shared, u.id, info.id, allowed) == 0 && allowed ? 0 : 1;
}

// `type` is written only on success; on failure the caller's value stays as it was.
int ProjectBase::GetProjectType(const CString& project, int& type)
{
    SqlConnection* shared = currentShared();
    if (shared == nullptr)
        return SQL_ERR_NO_CONNECTION;
    ProjectBase info;
    const int rc = Fetch(*shared, project, info);
    if (rc == 0)
        type = info.type;
    return rc;
}
