// The editors and the audit program that the project tables start: the sibling programs reached by name
// on the session bus, the method editor of this program, and the watch that keeps the program disabled
// while an editor holds it modal.
#include "HandOffBusy.h"
#include "ProjectBaseTableView.h"
#include "SiblingStartProgress.h"
#include "TableRights.h"

#include <algorithm>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <methods/InstrumentEditorDoc.h>
#include <model/data/Method.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/wizard_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// Id of the timer that startEditorWatch sets and StopEditorWatch kills. Both must use the same
// value, or the ticks would go on after the watch has ended.
constexpr UINT_PTR kEditorWatchTimer = 123499;
constexpr UINT kEditorWatchPeriodMs = 1000;
// This name and the next one each serve twice: as the program that ConnectSibling reaches and as
// m_watchedEditor, which IsEditorGone looks up. Both uses must match, or a running editor would be
// taken for closed at the first tick.
constexpr const char* kLaunchInstrumentEditor = "InstrumentEditor";
constexpr const char* kLaunchProcessingEditor = "Quarlet";
// The right to start each kind of new method, and the right to see the audit trail.
constexpr int kNewInstrumentMethodRight = 37;
constexpr int kNewMethodSetRight = 39;
// The two rights for processing methods differ by one letter: 40 enables the command that opens a
// pane in this program, 41 the one that goes through ForEachTargetProject to the sibling editor.
constexpr int kNewProcessingMethodRight = 40;
constexpr int kNewProcessingMethodsRight = 41;
constexpr int kNewExportMethodRight = 36;
constexpr int kAuditTrailRight = 62;
// The object kind the validation manager opens a protocol method as.
constexpr std::int32_t kValidationMethodKind = 17;

// Gives the service node of the context's connection, or an empty string when the context has no
// connection.
CString launcherServiceNode(const ProjectContext& context)
{
    const SqlConnection* connection = context.Connection();
    return connection ? CString(connection->GetServiceNode()) : CString();
}

} // namespace

// Attaches driver to the sibling program named in call and returns true. On false the driver is
// left as it was and the caller must not use it. A missing project context fails silently, while a
// failed connection shows a message if the call carries a failureTitle.
bool ProjectBaseTableView::ConnectSibling(const SiblingCall& call, automation::DispatchDriver& driver)
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectDoc* document = projectDocument();
    if (context == nullptr)
        return false;
    // The project in the call counts only if the caller insists on it or the document is at the
    // IsCorlinth level, where the rows can belong to several projects. Otherwise the current
    // project's name is used. With call.project "A" and the current project "B", a plain document
    // connects to "B".
    const bool given = call.projectAsGiven || (document != nullptr && document->IsCorlinth());
    const CString target = given ? call.project : context->ProjectName();
    const int option = call.newInstance ? automation::RunningObjectTable::NewInstance
                                        : automation::RunningObjectTable::FindOrStart;
    automation::DispatchConnection reached;
    // Connect returns 0 on success, and any other value means that there is no connection to hand
    // over.
    if (automation::RunningObjectTable::Connect(call.program, launcherServiceNode(*context), target,
                                                context->UserName(), CString(), option, reached,
                                                call.progress, call.titleId) != 0) {
        if (call.failureTitle)
            AfxMessageBox(
                Resources::format(IDS_HANDOFF_CONNECT_FAILED, Resources::string(*call.failureTitle)),
                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The connection is moved into the driver, so reached must not be used after this line.
    driver.AttachDispatch(std::move(reached));
    return true;
}

// Opens the method in the instrument editor, or starts a new one when method is empty. The steps
// build on each other: connect, log on to the project, choose the system, show the window, load
// the method, and only then go modal. Each failure returns before startEditorWatch, so the main
// window is not left disabled for an editor that did not open.
void ProjectBaseTableView::EditInstrumentMethod(const CString& project, const CString& method)
{
    // Stays in scope for the whole hand-over. If it tests false, the request is dropped without a
    // message.
    const HandOffBusy busy(projectDocument());
    if (!busy)
        return;
    CWaitCursor wait;
    SiblingStartProgress progress{CString(kLaunchInstrumentEditor)};
    automation::IInsEdit editor;
    if (!ConnectSibling({.program = kLaunchInstrumentEditor,
                         .project = project,
                         .failureTitle = IDS_INSTRUMENT_EDITOR_TITLE,
                         .titleId = IDS_INSTRUMENT_EDITOR_FAILED.value,
                         .progress = &progress},
                        editor))
        return;
    const ProjectContext* context = ProjectContext::Current();
    ShellApp* application = ShellApp::Get();
    const CDrummelinDoc* run = application ? application->GetSampleRunDocument() : nullptr;
    // system is empty whenever run is null, so the test for a non-empty system further down also
    // guards the reading of run->node.
    const CString system = run != nullptr ? run->systemName : CString();
    // The editor works as this user in the method's project. No password travels: an editor that is not
    // logged on as this user yet asks for it itself.
    if (!editor.Initialize(context->UserName(), project, launcherServiceNode(*context), system)) {
        AfxMessageBox(Resources::format(IDS_INSTRUMENT_EDITOR_NO_LOGON, project), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A new method starts on the system the run-samples window is connected to.
    if (method.IsEmpty() && !system.IsEmpty())
        editor.SelectSystem(system, run->node);
    editor.SetVisible(true);
    // EditMethod is sent only if showing the window worked. The second status test then covers
    // both calls, since a failed SetVisible leaves its status in place.
    if (editor.LastStatus() == automation::Ok)
        editor.EditMethod(method);
    if (editor.LastStatus() != automation::Ok) {
        AfxMessageBox(Resources::format(IDS_INSTRUMENT_EDITOR_NOT_DRIVEN,
                                        CString(automation::StatusText(editor.LastStatus()))),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The two steps belong together: the editor is told to behave as modal, and the watch disables
    // this program's main window until the editor is gone.
    editor.FakeModal(true);
    startEditorWatch(kLaunchInstrumentEditor);
}

// Opens the report method, or a new one when method is empty. No watch is started, so the main
// window stays usable beside the editor.
void ProjectBaseTableView::EditReportMethod(const CString& project, const CString& method)
{
    const HandOffBusy busy(projectDocument());
    if (!busy)
        return;
    CWaitCursor wait;
    automation::IReport editor;
    if (!ConnectSibling({.program = "Paxlow",
                         .project = project,
                         .failureTitle = IDS_REPORT_METHOD_EDITOR_TITLE,
                         .titleId = IDS_REPORT_METHOD_EDITOR_TITLE.value},
                        editor))
        return;
    // Both calls answer 1 when the method was opened. Any other answer brings the message, and the
    // window is shown in either case.
    const int answer = method.IsEmpty() ? editor.NewMethod() : editor.EditMethod(method);
    if (answer != 1)
        AfxMessageBox(Resources::format(IDS_REPORT_METHOD_NOT_OPENED,
                                        Resources::string(IDS_REPORT_METHOD_EDITOR_TITLE)),
                      MB_OK | MB_ICONEXCLAMATION);
    editor.SetVisible(true);
}

// Hands the method to the processing editor and then holds this program disabled, as
// EditInstrumentMethod does. ForEachTargetProject passes an empty name here to ask for a new
// method. The editor gets no separate logon call, only the user name that ConnectSibling gives
// when connecting.
void ProjectBaseTableView::EditProcessingMethod(const CString& project, const CString& method)
{
    const HandOffBusy busy(projectDocument());
    if (!busy)
        return;
    CWaitCursor wait;
    automation::IQuarlet editor;
    if (!ConnectSibling({.program = kLaunchProcessingEditor,
                         .project = project,
                         .failureTitle = IDS_PROCESSING_EDITOR_TITLE,
                         .titleId = IDS_PROCESSING_EDITOR_FAILED.value},
                        editor))
        return;
    editor.SetVisible(true);
    editor.EditMethod(method);
    editor.FakeModal(true);
    startEditorWatch(kLaunchProcessingEditor);
}

// Works like EditProcessingMethod but without FakeModal and the watch, so the project window can
// be used while the method set is open.
void ProjectBaseTableView::EditMethodSet(const CString& project, const CString& method)
{
    const HandOffBusy busy(projectDocument());
    if (!busy)
        return;
    CWaitCursor wait;
    automation::IStibbon editor;
    if (!ConnectSibling({.program = "Stibbon",
                         .project = project,
                         .failureTitle = IDS_METHOD_SET_EDITOR_TITLE,
                         .titleId = IDS_METHOD_SET_EDITOR_FAILED.value},
                        editor))
        return;
    editor.SetVisible(true);
    editor.EditMethod(method);
}

// Calls the running-object table directly instead of ConnectSibling, because the project is chosen
// here and no second message is wanted on failure.
void ProjectBaseTableView::ShowSystemAuditTrail()
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return;
    CWaitCursor wait;
    // At the IsCorlinth level there is no single project, so "ALL" stands in for the name, both
    // for the connection and for SetProjects.
    const CString project = context->IsCorlinth() ? CString("ALL") : context->ProjectName();
    automation::DispatchConnection reached;
    // A program that cannot be reached is reported by the running-object table alone.
    if (automation::RunningObjectTable::Connect("Crelling", launcherServiceNode(*context), project,
                                                context->UserName(), CString(),
                                                automation::RunningObjectTable::FindOrStart, reached, nullptr,
                                                IDS_SYSTEM_AUDIT_FAILED.value) != 0)
        return;
    automation::ICrellingTrail trail;
    trail.AttachDispatch(std::move(reached));
    // The projects are set before the window is shown, and the window stays hidden if setting them
    // failed.
    trail.SetProjects(project);
    if (trail.LastStatus() == 0)
        trail.SetVisible(true);
    trail.ReleaseDispatch();
}

// Opens the validation manager for methodId in each project entry where that id is found.
// GetNULL_IDENT() as methodId means no particular method: each entry then gets one manager with
// the null id.
void ProjectBaseTableView::ShowMethodInValidationCenter(quint32 methodId)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return;
    const HandOffBusy busy(document);
    if (!busy)
        return;
    const bool wholeSelection = methodId == GetNULL_IDENT();
    if (!wholeSelection)
        CollectSelectedIds(false);
    // The loop walks its own set, not document->selectedIds, because the project switches inside
    // it work on the same document.
    const ClipBoardIdsSet selection = document->selectedIds;
    for (const ClipBoardIds& entry : selection) {
        CWaitCursor wait;
        document->SwitchToProject(entry.project, 1);
        // In the null case the list holds just the null id, which equals methodId and so passes
        // the test below. Two selected projects then lead to two managers, one for each project.
        Ids ids = wholeSelection ? Ids{GetNULL_IDENT()} : entry.ids;
        // The rows list the versions they show; the manager works on the version in use.
        if (document->viewAsSourceType == 0)
            for (quint32& id : ids)
                if (id != GetNULL_IDENT() && !Method::IsRemoved(id))
                    id = Method::IdFromName(Method::NameFromID(id), Method::TypeFromID(id));
        for (quint32 id : ids) {
            if (id != methodId)
                continue;
            // A new manager instance is requested for each match, through newInstance. If it
            // cannot be reached, the loop goes on with the next id.
            automation::IValidationCenter manager;
            if (!ConnectSibling({.program = "Harlind",
                                 .project = entry.project,
                                 .failureTitle = IDS_VALIDATION_CENTER_TITLE,
                                 .titleId = IDS_VALIDATION_CENTER_TITLE.value,
                                 .newInstance = true},
                                manager))
                continue;
            manager.ValCtrData(kValidationMethodKind, {id});
            manager.SetVisible(true);
        }
        // Undoes the SwitchToProject of this entry. The continue statements above belong to the
        // inner loop, so this line is also reached after a failed connection.
        document->GoBackToCorlinth(1);
    }
}

// Runs launcher once for each target project, with an empty method name that asks for a new
// method. Outside the IsCorlinth level the current project is the only target. At that level the
// user picks from the candidates, and message is shown when there are none.
void ProjectBaseTableView::ForEachTargetProject(kw::res::StringId message, int privilege,
                                                const MethodLauncher& launcher)
{
    ProjectDoc* document = projectDocument();
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || context == nullptr)
        return;
    const bool familyLevel = document->IsCorlinth() != 0;
    std::vector<CString> targets;
    if (familyLevel) {
        // Only the projects the window shows that the user may open are offered.
        std::vector<CString> own;
        ProjectBase::Names(own, context->UserName());
        std::vector<CString> candidates;
        // Names are compared without regard to case, and the window's spelling is kept. With
        // "Alpha" and "Beta" shown and "ALPHA" and "Gamma" open to the user, only "Alpha" is
        // offered.
        for (const CString& project : document->GetMultiProjectContext().shownProjects)
            if (std::any_of(own.begin(), own.end(),
                            [&](const CString& name) { return name.CompareNoCase(project) == 0; }))
                candidates.push_back(project);
        if (candidates.empty()) {
            AfxMessageBox(message, MB_OK);
            return;
        }
        // The choice is returned in targets. If it stays empty, the loop below does nothing.
        document->ChooseProjects(this, targets, &candidates, 0);
    } else {
        targets.push_back(context->ProjectName());
    }
    // TableUserMay takes no project, so the right is asked for after the switch. A project without
    // the right brings a message and the loop carries on with the next. Each switch is undone
    // before the next one is made.
    for (const CString& project : targets) {
        if (familyLevel)
            document->SwitchToProject(project, 1);
        if (TableUserMay(privilege))
            launcher(*this, project, CString());
        else
            AfxMessageBox(Resources::format(IDS_TARGET_PROJECT_NO_RIGHT, project),
                          MB_OK | MB_ICONEXCLAMATION);
        if (familyLevel)
            document->GoBackToCorlinth(1);
    }
}

// Disables the main window and starts the timer whose ticks look for the editor's end. There is
// one m_watchedEditor, so a second start replaces the program being watched.
void ProjectBaseTableView::startEditorWatch(const CString& program)
{
    m_watchedEditor = program;
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(FALSE);
    SetTimer(kEditorWatchTimer, kEditorWatchPeriodMs);
}

// Without a project context the editor counts as gone, so the next tick ends the watch and the
// main window is enabled again.
bool ProjectBaseTableView::IsEditorGone() const
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return true;
    return automation::RunningObjectTable::IsRunning(m_watchedEditor, launcherServiceNode(*context),
                                                     context->ProjectName(), context->UserName()) == 0;
}

// Ends the watch in full: clears the name, enables the main window and kills the timer. With the
// name empty, OnTimer passes further ticks to the base class.
void ProjectBaseTableView::StopEditorWatch()
{
    m_watchedEditor = CString();
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(TRUE);
    KillTimer(kEditorWatchTimer);
    // What the editor stored shows in the table.
    const ProjectDoc* document = projectDocument();
    // The table reloads at once only if it is the current one, the document shows its view type
    // and no fetch is running. Otherwise RequeryWhenShown leaves the reload for later.
    if (isCurrent() && document != nullptr && document->currentViewType == m_viewType &&
        !TableFetch::IsRunning())
        LoadViewFilter(true);
    else
        RequeryWhenShown();
}

// The watched name, not nIDEvent, decides the path: an empty name sends the tick to the base
// class, and a set name makes it a check on the editor. With a period of 1000 ms, a closed editor
// is noticed about a second later.
void ProjectBaseTableView::OnTimer(UINT_PTR nIDEvent)
{
    if (m_watchedEditor.IsEmpty()) {
        TableView::OnTimer(nIDEvent);
        return;
    }
    if (IsEditorGone())
        StopEditorWatch();
}

// Starts a new method in this program's own editor: shows it, selects the link, switches to the
// pane and creates the method. If the main window, the application or the editor document is
// missing, it stops at that point.
void ProjectBaseTableView::newMethodInEditor(int link, int pane)
{
    if (ProjectContext::Current() == nullptr)
        return;
    ShellFrame* main = ShellFrame::Get();
    ShellApp* application = ShellApp::Get();
    if (main == nullptr || application == nullptr)
        return;
    // The editor is shown before its document is asked for, so that a document created by showing
    // it can be found.
    main->ShowInstrumentEditor();
    InstrumentEditorDoc* editor = application->GetInstrumentEditorDocument();
    if (editor == nullptr)
        return;
    main->SelectLinkOf(link);
    // NewMethod runs only after a successful switch, so it cannot create a method in another pane.
    // For the processing pane, the project window returns if the switch failed or the method was
    // created. The editor stays in front if the switch worked but NewMethod did not.
    const bool switched = editor->SwitchPane(pane, 1) != nullptr;
    const bool created = switched && editor->NewMethod();
    // The processing pane is also shown beside the project window, which comes back to the front.
    if (pane == InstrumentEditorDoc::kProcessingPane && (!switched || created))
        main->OnBrowseProject();
}

void ProjectBaseTableView::OnNewInstrumentMethod()
{
    newMethodInEditor(ID_EDIT_INSTRUMENT_METHODS, InstrumentEditorDoc::kInstrumentPane);
}

void ProjectBaseTableView::OnNewProcessingMethod()
{
    newMethodInEditor(ID_EDIT_PROCESSING_METHODS, InstrumentEditorDoc::kProcessingPane);
}

void ProjectBaseTableView::OnNewMethodSet()
{
    newMethodInEditor(ID_EDIT_METHOD_SETS, InstrumentEditorDoc::kMethodSetPane);
}

// Besides the right or the schema level, and SelectionOff, this command needs a run-samples
// document with a system name.
void ProjectBaseTableView::OnUpdateNewInstrumentMethod(CCmdUI* pCmdUI)
{
    const CommandStates::Inputs in = commandInputs();
    ShellApp* application = ShellApp::Get();
    const CDrummelinDoc* run = application ? application->GetSampleRunDocument() : nullptr;
    pCmdUI->Enable((in.HasPrivilege(kNewInstrumentMethodRight) || in.schemaLevel) && in.SelectionOff() &&
                   run != nullptr && !run->systemName.IsEmpty());
}

// Asks for one thing more than the other new-method commands: PMModFlags::LockedAndHasPriv() must
// be false.
void ProjectBaseTableView::OnUpdateNewProcessingMethod(CCmdUI* pCmdUI)
{
    const CommandStates::Inputs in = commandInputs();
    pCmdUI->Enable((in.HasPrivilege(kNewProcessingMethodRight) || in.schemaLevel) &&
                   !PMModFlags::LockedAndHasPriv() && in.SelectionOff());
}

void ProjectBaseTableView::OnUpdateNewMethodSet(CCmdUI* pCmdUI)
{
    const CommandStates::Inputs in = commandInputs();
    pCmdUI->Enable((in.HasPrivilege(kNewMethodSetRight) || in.schemaLevel) && in.SelectionOff());
}

void ProjectBaseTableView::OnUpdateNewProcessingMethods(CCmdUI* pCmdUI)
{
    const CommandStates::Inputs in = commandInputs();
    pCmdUI->Enable((in.HasPrivilege(kNewProcessingMethodsRight) || in.schemaLevel) && in.SelectionOff());
}

void ProjectBaseTableView::OnUpdateNewExportMethods(CCmdUI* pCmdUI)
{
    const CommandStates::Inputs in = commandInputs();
    pCmdUI->Enable((in.HasPrivilege(kNewExportMethodRight) || in.schemaLevel) && in.SelectionOff());
}

// Enabled only inside a single project whose AuditTrail() is set, for a user who holds the right.
// The context is tested first because the later terms read it.
void ProjectBaseTableView::OnUpdateSystemAuditTrail(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(context != nullptr && !context->IsCorlinth() &&
                   context->UserHasPrivilege(kAuditTrailRight) && context->AuditTrail());
}

// The privilege passed here is the one OnUpdateNewProcessingMethods tests, but it is checked again
// in each chosen project, where the user may have other rights.
void ProjectBaseTableView::OnNewProcessingMethods()
{
    if (ProjectContext::Current() == nullptr)
        return;
    ForEachTargetProject(IDS_NO_PROJECT_FOR_PROCESSING_METHOD, kNewProcessingMethodsRight,
                         [](ProjectBaseTableView& view, const CString& project, const CString& method) {
                             view.EditProcessingMethod(project, method);
                         });
}

// Takes the same path as OnNewProcessingMethods, with the export method sheet as the last step in
// place of a sibling program.
void ProjectBaseTableView::OnNewExportMethods()
{
    if (ProjectContext::Current() == nullptr)
        return;
    ForEachTargetProject(IDS_NO_PROJECT_FOR_EXPORT_METHOD, kNewExportMethodRight,
                         [](ProjectBaseTableView& view, const CString& project, const CString& method) {
                             view.ShowExportMethodSheet(project, method);
                         });
}
