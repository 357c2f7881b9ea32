// The main frame's administration commands: the current project's properties, resetting the local system.
#include "MDIFrameWnd.h"
#include "Tamblen.h"
#include "TolvaneApp.h"

#include <base/data/Environment.h>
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
