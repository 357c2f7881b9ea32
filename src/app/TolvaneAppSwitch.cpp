// Changing the project or the chromatographic system: the instance registered for the chosen system takes
// over (started when none runs), and this one either closes or keeps running beside it.
#include "ChangeProjectUserDialog.h"
#include "TolvaneApp.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SystemInfo.h>
#include <dialogs/OleProgress.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/Clipboard.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <methods/InstrumentEditorDoc.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/switching_ids.h>
#include <review/ReviewDoc.h>
#include <run/CDrummelinDoc.h>

namespace {

// How long the other instance gets to bring its system up before this one closes.
constexpr std::uint32_t kHandOverWait = 5000;

// Tells whoever waits that the other instance is starting.
class SwitchStartProgress : public automation::ConnectProgress
{
public:
    explicit SwitchStartProgress(const CString& system) : m_system(system) {}
    void Starting(const CString&) override
    {
        if (!m_system.IsEmpty() && m_progress == nullptr) {
            m_progress = std::make_unique<OleProgress>(IDS_STARTING_INSTANCE);
            m_progress->SetText(Resources::format(IDS_STARTING_INSTANCE, m_system));
        }
    }

private:
    CString m_system;
    std::unique_ptr<OleProgress> m_progress;
};

// The system this instance works with as the user sees it: its name, and its computer when that is
// another one.
CString currentSystemText(const CDrummelinDoc* run)
{
    if (run == nullptr || run->systemName.IsEmpty()) {
        return CString();
    }
    if (!run->node.IsEmpty() && run->node != Environment::ComputerName()) {
        return run->systemName + " @ " + run->node;
    }
    return run->systemName;
}

// Whether the chosen system is the one this instance works with (or, without one, was last given).
// Systems are listed by their full name, so a listed system is compared by name and computer; anything
// else by its text.
bool sameSystem(const CString& chosenText, const SystemInfo* chosen, const CString& currentName,
                const CString& currentNode, const CString& currentText)
{
    if (chosen == nullptr || currentName.IsEmpty()) {
        return chosenText == currentText;
    }
    const CString node = currentNode.IsEmpty() ? Environment::ComputerName() : currentNode;
    return chosen->name == currentName && chosen->node == node;
}

} // namespace

void TolvaneApp::OnSwitchProject()
{
    SwitchProject();
}

void TolvaneApp::OnRepeatLastAction()
{
    m_lastAction.Execute();
}

void TolvaneApp::SwitchProject()
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr) {
        return;
    }
    ChangeProjectUserDialog dialog(m_pMainWnd);
    const CString user = context->UserName();
    const CString currentProject = context->GetProject() != nullptr ? context->GetProject()->name : CString();
    CDrummelinDoc* run = GetSampleRunDocument();
    CString currentSystem = currentSystemText(run);
    bool defaultSystem = false;
    if (currentSystem.IsEmpty()) {
        currentSystem = m_lastSystem;
        defaultSystem = true;
    }

    if (ReviewDoc* review = GetReviewDocument(); review != nullptr && review->PromptSaveChanges(false) == 0) {
        return;
    }
    if (m_switchSave) {
        InstrumentEditorDoc* editor = GetInstrumentEditorDocument();
        const bool saved = editor == nullptr || editor->SaveModified();
        m_switchSave = false;
        if (!saved) {
            return;
        }
    }
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (Environment::IsProjectLocked(dialog.m_project)) {
        AfxMessageBox(Resources::format(IDS_SWITCH_PROJECT_LOCKED, dialog.m_project), MB_OK | MB_ICONSTOP);
        return;
    }

    SystemInfos systems;
    const SystemInfo* chosen = nullptr;
    if (SqlConnection* shared = context->Shared();
        shared != nullptr && systems.Fetch(*shared, user, true) == 0) {
        chosen = systems.FindByFullName(dialog.m_system);
    }
    const CString node = chosen != nullptr ? chosen->node : CString();
    const CString system = chosen != nullptr ? chosen->name : CString();
    const bool specialSystem = chosen != nullptr && chosen->type == 1;

    if (run != nullptr && !run->systemName.IsEmpty()) {
        AuditorBase::Create(AuditorBase::SystemClosed, run->systemName, CString());
        m_logOffAudited = true;
    }

    if (dialog.m_choice == ChangeProjectUserDialog::OpenAnother) {
        ConnectOtherInstance(dialog.m_project, user, node, system);
        return;
    }
    if (dialog.m_choice != ChangeProjectUserDialog::SwitchThis) {
        return;
    }
    const bool runHasSystem = run != nullptr && !run->systemName.IsEmpty();
    const CString currentName = runHasSystem ? run->systemName : m_lastSystem;
    const CString currentNode = runHasSystem ? run->node : m_lastNode;
    const bool changed = !sameSystem(dialog.m_system, chosen, currentName, currentNode, currentSystem) ||
                         (defaultSystem && specialSystem) || dialog.m_project != currentProject;
    if (!changed) {
        return;
    }
    CWaitCursor wait;
    const CString previousNode = m_lastNode;
    const CString previousSystem = m_lastSystem;
    m_lastNode = node;
    m_lastSystem = system;
    if (ReviewDoc* review = GetReviewDocument()) {
        review->ClearReview(false);
    }
    const int pumpControllable = run != nullptr ? run->pumpControllable : 0;
    if (run != nullptr) {
        run->pumpControllable = 0;
    }
    if (ProjectDoc* project = GetProjectDocument()) {
        project->SaveTableProperties();
        // What this program put on the clipboard refers to the project it leaves.
        if (COleDataSource::GetClipboardOwner() != nullptr && OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    StorePreferences();
    m_lastAction.Store();
    // This instance leaves its system's name: the hand-over would otherwise reach this instance itself.
    if (run != nullptr && run->systemName == system) {
        automation::RunningObjectTable::Revoke(MDocument::rotCookie);
    }
    if (!ConnectOtherInstance(dialog.m_project, user, node, system)) {
        // Nobody took over: this instance goes on as it was.
        m_lastNode = previousNode;
        m_lastSystem = previousSystem;
        if (run != nullptr) {
            run->pumpControllable = pumpControllable;
        }
        AfxMessageBox(Resources::format(IDS_SWITCH_NOT_HANDED_OVER, system), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Sleep(kHandOverWait);
    CloseMainWindow();
    CloseAllDocuments(FALSE);
}

bool TolvaneApp::ConnectOtherInstance(const CString& project, const CString& user, const CString& node,
                                      const CString& system)
{
    const CString name = CDrummelinDoc::RunningObjectName(system);
    SwitchStartProgress progress(system);
    const ProjectContext* context = ProjectContext::Current();
    const SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
    const CString serviceNode = connection != nullptr ? CString(connection->GetServiceNode()) : CString();
    automation::DispatchConnection reached;
    // No password travels: the other instance logs its user on by itself.
    const int status =
        m_connectInstance
            ? m_connectInstance(name, serviceNode, project, user, reached, &progress)
            : automation::RunningObjectTable::Connect(name, serviceNode, project, user, CString(),
                                                      automation::RunningObjectTable::FindOrStart, reached,
                                                      &progress, IDS_INSTANCE_NOT_REACHED);
    if (status != 0) {
        return false;
    }
    automation::IKestrawn other;
    other.AttachDispatch(std::move(reached));
    other.SelectSystem(node, system);
    return other.LastStatus() == automation::Ok;
}
