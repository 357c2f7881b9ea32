// The main frame's administration commands: the current project's and system's properties, a new
// project, the user's own properties, a new system, the configuration manager, resetting the local system.
#include "MDIFrameWnd.h"
#include "ManageProjectsDialog.h"
#include "ManageSystemsDialog.h"
#include "ManageUsersDialog.h"
#include "NewProjectDlg.h"
#include "NewProjectName.h"
#include "NewSystemDlg.h"
#include "SystemPropertiesDlg.h"
#include "Tamblen.h"
#include "TolvaneApp.h"
#include "UserPropertiesDlg.h"

#include <base/data/Environment.h>
#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <framework/ui/automation/IConfig.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/admin_ids.h>
#include <resources/admintables_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The privilege to change the local system.
constexpr int kResetLocalSystemPrivilege = 33;
// The configuration manager's view of the whole laboratory.
constexpr std::int32_t kConfigurationManagerLabView = 7;

} // namespace

// Reads the project's record afresh by name over the shared connection, so the dialog starts from
// what the database holds now. With no context, no shared connection or a failed fetch the command
// ends quietly; a locked project is the one refusal the user is told about.
void MDIFrameWnd::OnProjectProperties()
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    ProjectBase project;
    // A null context has already made `shared` null, so the short circuit keeps
    // `context->ProjectName()` from being reached without a context.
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

// The run document knows its system just by node and name, while the dialog needs the stored
// record. The method therefore loads the systems from the shared connection and looks the
// connected one up by its full name.
void MDIFrameWnd::OnSystemProperties()
{
    const CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    ProjectContext* context = ProjectContext::Current();
    SystemInfos systems;
    if (doc == nullptr || doc->config == nullptr || context == nullptr || context->Shared() == nullptr ||
        systems.FetchAll(*context->Shared()) != 0)
        return;
    // A scratch record that lends its FullName(): the lookup and the message for a missing system
    // then use one and the same spelling.
    SystemInfo connected;
    connected.node = doc->node;
    connected.name = doc->systemName;
    const SystemInfo* stored = systems.FindByFullName(connected.FullName());
    if (stored == nullptr) {
        AfxMessageBox(Resources::format(IDS_SYSTEM_PROPERTIES_MISSING, connected.FullName()),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    SystemPropertiesDlg dialog(*stored, this);
    dialog.DoModal();
}

// Tests the connection to a system alone. Whether the database can be reached and knows the system
// is found out when the command runs, since update handlers are called often and should not query.
void MDIFrameWnd::OnUpdateSystemProperties(CCmdUI* pCmdUI)
{
    const CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    pCmdUI->Enable(doc != nullptr && doc->config != nullptr);
}

// The privilege is tested here as well as in the update handler, so the dialog stays shut even
// when the command arrives by another way than the enabled menu item.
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

// The menu item stays enabled at all times, so this method has to answer for the case without a
// user. A missing context and an empty user name end in the same message.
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

// Opens even without a database context: the node is then this computer's own name and the list of
// existing systems is empty.
void MDIFrameWnd::OnNewSystem()
{
    ProjectContext* context = ProjectContext::Current();
    SystemInfos systems;
    if (context != nullptr && context->Shared() != nullptr)
        systems.FetchAll(*context->Shared());
    // The list is moved into the dialog, so `systems` must not be read after this statement.
    NewSystemDlg dialog(context != nullptr ? context->Node() : Environment::ComputerName(),
                        std::move(systems), this);
    dialog.DoModal();
}

void MDIFrameWnd::OnManageProjects()
{
    if (!ManageListDlg::SomeoneLoggedOn())
        return;
    ManageProjectsDialog dialog;
    dialog.DoModal();
}

void MDIFrameWnd::OnManageUsers()
{
    ManageUsersDialog::Show();
}

void MDIFrameWnd::OnManageSystems()
{
    if (!ManageListDlg::SomeoneLoggedOn())
        return;
    ManageSystemsDialog dialog;
    dialog.DoModal();
}

// Node and user come from the current context; without a context or connection they go out as
// empty strings. The failure text is handed to Connect, so a non-zero answer just ends the method
// here.
void MDIFrameWnd::OpenConfigurationManager(int option, std::int32_t view)
{
    CWaitCursor wait;
    const ProjectContext* context = ProjectContext::Current();
    const SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
    const CString node = connection != nullptr ? CString(connection->GetServiceNode()) : CString();
    const CString user = context != nullptr ? context->UserName() : CString();
    automation::DispatchConnection reached;
    // No password travels: the configuration manager logs its user on by itself.
    if (automation::RunningObjectTable::Connect("Druscan", node, "All", user, CString(), option, reached,
                                                nullptr, IDS_CONFIG_MANAGER_FAILED) != 0)
        return;
    automation::IConfig manager;
    // Ownership of the connection passes from `reached` to `manager`, and the calls below go
    // through `manager`.
    manager.AttachDispatch(std::move(reached));
    // The view is chosen before the window is shown, so it appears on the right view at once. A
    // `view` of 0 leaves the manager on whatever view it has.
    if (view != 0)
        manager.SetView(view);
    manager.SetVisible(true);
    manager.KestrawnSetInvokerFlag();
}

void MDIFrameWnd::OnConfigurationManagerView()
{
    OpenConfigurationManager(automation::RunningObjectTable::NewInstance, kConfigurationManagerLabView);
}

// Passing 0 as the view means that a manager which is already running keeps the view its user left
// it on.
void MDIFrameWnd::OnConfigurationManager()
{
    OpenConfigurationManager(automation::RunningObjectTable::FindOrStart, 0);
}

void MDIFrameWnd::OnResetLocalSystem()
{
    m_bus.ResetLocalSystem(true);
}

// The pointers are tested before `runState` is read, and the order matters because && stops at the
// first failure. A document that has received no status yet counts as not idle, so the command
// stays disabled until one is there.
void MDIFrameWnd::OnUpdateResetLocalSystem(CCmdUI* pCmdUI)
{
    const CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(doc != nullptr && doc->chromSys != nullptr && doc->lastStatus != nullptr &&
                   doc->lastStatus->runState == SystemStatus::kIdle && context != nullptr &&
                   context->UserHasPrivilege(kResetLocalSystemPrivilege));
}
