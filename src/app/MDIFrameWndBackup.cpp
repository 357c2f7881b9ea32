// The main frame's back-up of the current project and restore of a back-up as a new project.
#include "BackupProjectDlg.h"
#include "MDIFrameWnd.h"
#include "NewProjectName.h"
#include "RestoreProjectDlg.h"

#include <base/data/ProjectBackup.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>

// Needs an open project, not just a context: the back-up is of the project named by the context.
void MDIFrameWnd::OnBackupProject()
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->GetProject() == nullptr)
        return;
    BackupProjectDlg dialog(context->ProjectName(), this);
    dialog.DoModal();
}

// Unlike the back-up this needs no open project, just the shared connection, because the restored
// data becomes a new project.
void MDIFrameWnd::OnRestoreProject()
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Shared() == nullptr)
        return;
    RestoreProjectDlg dialog(NewProjectName::SeenBy(*context), this);
    dialog.DoModal();
}

// The menu state follows the privilege alone; whether a project is open is tested by
// OnBackupProject itself.
void MDIFrameWnd::OnUpdateBackupProject(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(context != nullptr && context->UserHasPrivilege(ProjectBackup::kBackupPrivilege));
}

void MDIFrameWnd::OnUpdateRestoreProject(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(context != nullptr && context->UserHasPrivilege(ProjectBackup::kRestorePrivilege));
}
