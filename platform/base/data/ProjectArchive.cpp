/*
 * Sets and reads the flag in PROJECTINFO that marks a project for archiving, matching project
 * names without regard to case.
 */
#include <base/data/ProjectArchive.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

int ProjectArchive::SetNeedsAutoArchive(const CString& project, int needs)
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    if (shared == nullptr)
        return SQL_ERR_NO_CONNECTION;
    SqlCursor cursor(false, shared);
    int rc = cursor.Execute(
        QStringLiteral("UPDATE PROJECTINFO SET NEEDSAUTOARCHIVE = :needs WHERE UPPER(NAME) = UPPER(:name)"),
        {{"needs", needs != 0 ? 1 : 0}, {"name", project.toQString()}});
    // An update that matches no row still succeeds in SQL, so the row count is what reveals an
    // unknown project.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = LOGON_UNKNOWN_PROJECT;
    return shared->Finish(rc);
}

bool ProjectArchive::NeedsAutoArchive(SqlConnection& shared, const CString& project)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT NEEDSAUTOARCHIVE FROM PROJECTINFO WHERE UPPER(NAME) = UPPER(:name)"),
        {{"name", project.toQString()}});
    if (rc == 0)
        rc = cursor.Fetch();
    // The column is read only when a row was fetched, so a missing project and a failed query both
    // give false.
    return rc == 0 && cursor.Int(0) != 0;
}
