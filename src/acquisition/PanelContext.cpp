/*
 * Collects the database, user, project and system a panel works with, and writes them as one XML
 * text. Of() fills the structure and ToXml() turns it into text without going back to the project.
 */
#include "PanelContext.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>

PanelContext PanelContext::Of(const ProjectContext* project, const CString& system)
{
    PanelContext context;
    context.system = system;
    // Without a project only the system name is filled in. Without a connection just the database
    // stays empty.
    if (project == nullptr)
        return context;
    if (const SqlConnection* connection = project->Connection())
        context.database = CString(connection->GetServer());
    context.user = project->UserName();
    context.userType = project->UserType();
    context.project = project->ProjectName();
    context.interactiveChanges = project->UserHasPrivilege(kInteractiveSysChanges);
    return context;
}

CString PanelContext::ToXml() const
{
    const auto element = [](const char* name, const CString& value) {
        // Values are escaped, so an ampersand or angle bracket in a project name cannot break the
        // XML. The element names are fixed and need none.
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toQString().toHtmlEscaped());
    };
    const QString privileges =
        QStringLiteral("<AllowInteractiveSysChanges>%1</AllowInteractiveSysChanges>")
            .arg(interactiveChanges ? QStringLiteral("true") : QStringLiteral("false"));
    return CString(QStringLiteral("<Context>") + element("Database", database) + element("User", user) +
                   element("UserType", userType) + QStringLiteral("<Password></Password>") +
                   element("Project", project) + element("System", system) + QStringLiteral("<Privileges>") +
                   privileges + QStringLiteral("</Privileges></Context>"));
}
