// The main frame's administration commands: the current project's properties, a new project, the user's
// own properties, resetting the local system.
#include "MDIFrameWnd.h"
#include "NewProjectDlg.h"
#include "NewProjectName.h"
#include "Tamblen.h"
#include "TolvaneApp.h"
#include "UserPropertiesDlg.h"

#include <base/data/Environment.h>
#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/admin_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The privilege to change the local system.
constexpr int kResetLocalSystemPrivilege = 33;

} // namespace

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

void MDIFrameWnd::OnNewProject()
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !context->UserHasPrivilege(LabAdministration::kNewProjectPrivilege))
        return;
    NewProjectDlg dialog(NewProjectName::SeenBy(*context), this);
    dialog.DoModal();
}

void MDIFrameWnd::OnUpdateNewProject(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(context != nullptr && context->UserHasPrivilege(LabAdministration::kNewProjectPrivilege));
}

void MDIFrameWnd::OnUserProperties()
{
    const ProjectContext* context = ProjectContext::Current();
    const CString user = context != nullptr ? context->UserName() : CString();
    if (user.IsEmpty()) {
        AfxMessageBox(IDS_NO_USER_LOGGED_ON, MB_OK | MB_ICONINFORMATION);
        return;
    }
    UserPropertiesDlg dialog(user, this);
    dialog.DoModal();
}

void MDIFrameWnd::OnResetLocalSystem()
{
    Tamblen bus;
    bus.ResetLocalSystem(true);
}

void MDIFrameWnd::OnUpdateResetLocalSystem(CCmdUI* pCmdUI)
{
    const CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(doc != nullptr && doc->chromSys != nullptr && doc->lastStatus != nullptr &&
                   doc->lastStatus->runState == SystemStatus::kIdle && context != nullptr &&
                   context->UserHasPrivilege(kResetLocalSystemPrivilege));
}
