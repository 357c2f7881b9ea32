// The main frame's administration commands: the current project's properties.
#include "MDIFrameWnd.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/admin_ids.h>

void MDIFrameWnd::OnProjectProperties()
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    ProjectBase project;
    if (shared == nullptr || ProjectBase::Fetch(*shared, context->ProjectName(), project) != 0) {
        return;
    }
    if (Environment::IsProjectLocked(project.name)) {
        AfxMessageBox(Resources::format(IDS_PROJECT_LOCKED_NO_PROPERTIES, project.name), MB_OK | MB_ICONSTOP);
        return;
    }
    ProjectPropertiesDlg dialog(Resources::format(IDS_PROJECT_PROPERTIES_TITLE, project.name), project, this);
    dialog.DoModal();
}
