/*
 * Offers the projects and systems open to the current user and hands back the chosen pair with the
 * radio choice. OnInitDialog fills the tree and the system list from the shared connection and
 * preselects what is in use; OnOK checks the selected project, and the exchange then copies the
 * selections into the members, which the caller reads after the dialog closes.
 */
#include "ChangeProjectUserDialog.h"

#include "TolvaneApp.h"

#include <base/data/ProjectContext.h>
#include <base/data/SystemInfo.h>
#include <base/ui/FieldExchange.h>
#include <dialogs/MProjectTreeWorker.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>
#include <resources/switching_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// Privilege 0 lets a user see every project and every system.
constexpr int kAllProjectsAndSystems = 0;
// The tree's projects show this image.
constexpr int kProjectImage = 5;

} // namespace

ChangeProjectUserDialog::ChangeProjectUserDialog(CWnd* pParent) : MDialog(IDD_CHANGE_PROJECT_USER, pParent) {}

BOOL ChangeProjectUserDialog::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_tree, which is filled below.
    MDialog::OnInitDialog();
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    const bool everything = context != nullptr && context->UserHasPrivilege(kAllProjectsAndSystems);
    const CString user = context != nullptr ? context->UserName() : CString();
    if (shared != nullptr) {
        m_projects.Fetch(*shared, everything ? CString() : user, 1);
    }
    MProjectTreeWorker(m_tree).SetProjects(m_projects, kProjectImage, CString());
    if (const ProjectBase* current = context != nullptr ? context->GetProject() : nullptr) {
        m_tree.SelectItemByName(current->name);
    }
    SystemInfos systems;
    // Without a connection the fetch is not tried; either failure closes the dialog as cancelled,
    // since there would be no systems to choose from.
    if (shared == nullptr || systems.Fetch(*shared, user, everything) != 0) {
        AfxMessageBox(IDS_SYSTEMS_NOT_READ, MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_PROJECT_SYSTEM));
    combo->ResetContent();
    // The blank entry lets the user go on without a system.
    combo->AddString("");
    for (const SystemInfo& system : systems) {
        combo->AddString(system.FullName());
    }
    TolvaneApp* application = TolvaneApp::GetApp();
    CDrummelinDoc* run = application != nullptr ? application->GetSampleRunDocument() : nullptr;
    // The system of the open run document comes first, then the one the application last used;
    // without an application the name stays empty.
    const CString current = run != nullptr && !run->systemName.IsEmpty()
                                ? run->systemName
                                : (application != nullptr ? application->m_lastSystem : CString());
    combo->SelectString(-1, current);
    return TRUE;
}

void ChangeProjectUserDialog::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CHANGE_PROJECT_SWITCH, m_choice);
    DDX_Control(pDX, IDC_CHANGE_PROJECT_TREE, m_tree);
    // The combo is read but not written here: the exchange on opening runs before OnInitDialog has
    // filled its list.
    if (pDX->m_bSaveAndValidate) {
        VekDDX_Combo(pDX, IDC_CHANGE_PROJECT_SYSTEM, m_system);
        CString project;
        // Without a selected project m_project keeps its former value.
        if (m_tree.GetSelectedProjectName(project)) {
            m_project = project;
        }
    }
}

void ChangeProjectUserDialog::OnOK()
{
    CString project;
    // The tree is asked directly because m_project is only brought up to date by the exchange in
    // the base OnOK.
    if (!m_tree.GetSelectedProjectName(project)) {
        AfxMessageBox(IDS_CHANGE_PROJECT_NONE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only a project that is found and marked unavailable is refused; a name missing from
    // m_projects passes.
    if (const ProjectBase* chosen = m_projects.Find(project); chosen != nullptr && chosen->unavailable) {
        AfxMessageBox(Resources::format(IDS_CHANGE_PROJECT_UNAVAILABLE, chosen->name),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    MDialog::OnOK();
}
