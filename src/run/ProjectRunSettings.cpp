/*
 * Reads the four settings from the policy table of the current project over the context's shared
 * connection, with one query per setting. Without a context, connection or project the defaults of
 * 0 are returned.
 */
#include "ProjectRunSettings.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>

namespace {

int projectRunPolicy(SqlConnection& shared, quint32 projectId, const char* name)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT VALUE FROM PROJECTPOLICIES WHERE PROJECT_ID = :id AND NAME = :name"),
        {{"id", qint64(projectId)}, {"name", QString::fromLatin1(name)}});
    // The row is fetched only if the query succeeded. A failure in either step or a NULL value
    // gives 0, and so does text that is not a number: "2" gives 2, "abc" gives 0.
    if (rc == 0)
        rc = cursor.Fetch();
    return rc == 0 && !cursor.IsNull(0) ? cursor.Text(0).toInt() : 0;
}

} // namespace

ProjectRunSettings ProjectRunSettings::Current()
{
    ProjectRunSettings settings;
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    if (shared == nullptr || project == nullptr)
        return settings;
    settings.runComment = projectRunPolicy(*shared, project->id, kRunComment);
    settings.processComment = projectRunPolicy(*shared, project->id, kProcessComment);
    settings.runSignature = projectRunPolicy(*shared, project->id, kRunSignature);
    settings.processSignature = projectRunPolicy(*shared, project->id, kProcessSignature);
    return settings;
}
