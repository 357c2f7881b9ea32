// The project document's log-on: which projects the window shows. A program that works in one project
// already opens the window on it (the plain path); a program logged on at the family level offers the
// user's projects and refuses the locked ones, and several only with privilege 35.
#include "ObjectView.h"
#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "ProjectMainFrame.h"
#include "ProjectOptions.h"

#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <dialogs/SelectProjects.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>

namespace {

// Decides at log-on which project context the window works in, builds the window for it, and later
// answers which projects a command means. OnLogOn either takes the current context as it is or
// runs logOnInteractively, which narrows m_multi.shownProjects step by step and ends in
// logOnToOneProject or in a window over several projects; both paths build the window through
// startWindow. ChooseProjects, SwitchToProject and GetViewFilterNames then branch on the mode and
// the focused project kept in m_multi.
constexpr int kPrivilegeAllProjects = 0;
constexpr int kPrivilegeSeveralProjects = 35;

} // namespace

BOOL ProjectDoc::OnNewDocument()
{
    // Cleared before the base class runs, because OnLogOn returns nothing and reports a failed
    // log-on only through this flag; once set, it turns even a successful base result into FALSE.
    m_logOnAbandoned = false;
    const BOOL result = MDocument::OnNewDocument();
    return m_logOnAbandoned ? FALSE : result;
}

CString ProjectDoc::projectUser() const
{
    // A user who may open every project is asked for no user: every project is offered.
    const ProjectContext* context = ProjectContext::Current();
    return context == nullptr || context->UserHasPrivilege(kPrivilegeAllProjects) ? CString()
                                                                                  : context->UserName();
}

void ProjectDoc::OnLogOn()
{
    MDocument::OnLogOn();
    ObjectView* objects = GetObjectView();
    m_pFrame = objects != nullptr ? dynamic_cast<ProjectMainFrame*>(objects->GetParentFrame()) : nullptr;
    if (m_pFrame != nullptr) {
        m_pFrame->Invalidate();
    }
    ProjectContext* current = ProjectContext::Current();
    if (current == nullptr) {
        m_logOnAbandoned = true;
        return;
    }
    // Read before the interactive log-on, because logOnToOneProject may replace the current
    // context; Informer still gets the name from the context that was current on entry.
    const CString user = current->UserName();
    m_newDocument = current->IsCorlinth() ? 0 : 1;
    if (m_newDocument != 0) {
        m_windowContext = current;
        startWindow(false);
    } else if (!logOnInteractively()) {
        m_logOnAbandoned = true;
        return;
    }
    if (m_multi.multiProject == 1 && objects != nullptr) {
        objects->UpdateValidationTabs();
    }
    // Must follow startWindow, because reading walks the document's views and loads into the
    // tables it finds there.
    ReadTableProperties();
    ProjectLogOnPending = true;
    Informer::User(user);
}

void ProjectDoc::startWindow(bool multiProject)
{
    // Entry 0 plus one entry per shown project, so three projects give four totals. assign drops
    // the old counts first, so nothing carries over when resize adds its zeros.
    rowTotals.assign(1, 0);
    if (multiProject) {
        rowTotals.resize(1 + m_multi.shownProjects.size(), 0);
    }
    if (ObjectView* objects = GetObjectView()) {
        objects->CreateTabWindow();
    }
    if (m_pFrame != nullptr) {
        if (multiProject) {
            m_pFrame->KeepTreeColumn();
        } else {
            m_pFrame->RemoveTreeColumn();
        }
    }
    SetMultiProjectMode(multiProject ? 1 : 0);
    if (multiProject)
        UpdateAllViews(nullptr, projecthint::kProjectSetChanged.code);
}

// Rebuilds the list in its old order without the locked projects, with one message for each: A, B
// (locked), C becomes A, C. The result may be empty, which callers must check.
void ProjectDoc::refuseLockedProjects(std::vector<CString>& names) const
{
    std::vector<CString> open;
    for (const CString& name : names) {
        if (Environment::IsProjectLocked(name)) {
            AfxMessageBox(Resources::format(IDS_PROJECT_LOCKED, name), MB_OK | MB_ICONEXCLAMATION);
        } else {
            open.push_back(name);
        }
    }
    names = std::move(open);
}

bool ProjectDoc::logOnInteractively()
{
    ProjectContext* family = ProjectContext::Current();
    // Set before ChooseProjects is called, which in mode 0 would add the current context's project
    // instead of asking the user.
    m_multi.multiProject = 1;
    m_returnContext = family;
    std::vector<CString>& shown = m_multi.shownProjects;
    ProjectBase::Names(shown, projectUser());
    if (shown.empty()) {
        AfxMessageBox(IDS_PROJECT_NONE, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (shown.size() > 1) {
        // The full list goes in as the dialog's selection and comes back as the user's choice.
        // Cancelling empties it, so the check below ends the log-on.
        ChooseProjects(nullptr, shown, nullptr, 0);
        refuseLockedProjects(shown);
        if (shown.empty()) {
            return false;
        }
        // Runs after the locked projects are gone, so the one that is kept can be opened: from A
        // (locked), B and C, a user without the privilege gets B.
        if (shown.size() > 1 && !family->UserHasPrivilege(kPrivilegeSeveralProjects)) {
            shown.resize(1);
            AfxMessageBox(IDS_PROJECT_ONLY_ONE, MB_OK | MB_ICONINFORMATION);
        }
    }
    if (shown.size() == 1) {
        return logOnToOneProject(shown.front());
    }
    m_multi.SetFamily(family);
    m_windowContext = family;
    startWindow(true);
    if (m_pFrame != nullptr) {
        m_pFrame->ActivateFrame();
    }
    return true;
}

bool ProjectDoc::logOnToOneProject(const CString& project)
{
    // A list that held one project from the start skipped the dialog and refuseLockedProjects, so
    // the lock is tested here as well.
    if (Environment::IsProjectLocked(project)) {
        AfxMessageBox(Resources::format(IDS_PROJECT_LOCKED, project), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    ProjectContext* family = ProjectContext::Current();
    m_ownContext = std::make_unique<ProjectContext>(family->Location());
    // Zero means success. On failure the family context is still the current one, because
    // SetCurrent has not run yet, so the new context can be dropped.
    if (m_ownContext->LogOnFor(*family, project) != 0) {
        qWarning("Unsuccessful logon to project %s", project.GetString());
        m_ownContext.reset();
        CloseApp();
        return false;
    }
    // The current context and m_windowContext are plain pointers to the object m_ownContext owns;
    // it must live as long as they are in use.
    ProjectContext::SetCurrent(m_ownContext.get());
    m_windowContext = m_ownContext.get();
    // The caller passes the front element of this list as project, so the name must not be used
    // after the list is cleared.
    m_multi.shownProjects.clear();
    m_multi.multiProject = 0;
    startWindow(false);
    if (m_pFrame != nullptr) {
        m_pFrame->ActivateFrame();
    }
    return true;
}

void ProjectDoc::ChooseProjects(CWnd* parent, std::vector<CString>& out, std::vector<CString>* candidates,
                                int)
{
    // Without several projects there is nothing to ask: the current project's name is appended, or
    // out stays as it was when there is no context.
    if (m_multi.multiProject == 0) {
        if (const ProjectContext* current = ProjectContext::Current()) {
            out.push_back(current->ProjectName());
        }
        return;
    }
    if (m_multi.IsSingleProjectFocused()) {
        out.push_back(m_multi.focusedProject);
        return;
    }
    if (candidates == nullptr || candidates->empty()) {
        ProjectBase::Names(m_multi.candidates, projectUser());
        candidates = &m_multi.candidates;
    }
    PickProjects(parent, *candidates, out, nullptr);
}

int ProjectDoc::PickProjects(CWnd* parent, const std::vector<CString>& candidates, std::vector<CString>& out,
                             const CString* current)
{
    // With current given, a list that holds only that project counts as having no other. This exit
    // returns 2, the value of IDCANCEL, and leaves out untouched.
    if (candidates.empty() ||
        (current != nullptr && candidates.size() == 1 && candidates.front() == *current)) {
        AfxMessageBox(IDS_PROJECT_NO_OTHER, MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    SelectProjects dialog(parent, out, current != nullptr ? *current : CString(), 0, 0);
    dialog.SetProjects(candidates);
    dialog.SetText(IDS_PROJECT_CHOOSE);
    const auto result = dialog.DoModal();
    // Cancelling chooses nothing: the caller opens no project.
    if (result != IDOK) {
        out.clear();
    }
    return int(result);
}

void ProjectDoc::GoBackToCorlinth(int)
{
    if (m_multi.HasFamily())
        m_multi.GoBackToCorlinth(1);
    else if (m_otherProjects.HasFamily())
        m_otherProjects.GoBackToCorlinth(1);
}

void ProjectDoc::SwitchToProject(const CString& name, int flag)
{
    // A window opened on a single project has no family in m_multi, so its own context becomes the
    // home of m_otherProjects. Choosing the window's own project, in whatever letter case, goes
    // back there.
    if (!m_multi.HasFamily() && m_windowContext != nullptr && !m_windowContext->IsCorlinth()) {
        m_otherProjects.SetFamily(m_windowContext);
        if (name.CompareNoCase(m_windowContext->ProjectName()) == 0)
            m_otherProjects.GoBackToCorlinth(1);
        else
            m_otherProjects.SwitchToThisProject(name, flag);
        return;
    }
    const int rc = m_multi.SwitchToThisProject(name, flag);
    ObjectView* objects = GetObjectView();
    if (objects == nullptr || objects->GetTabCount() == 0) {
        return;
    }
    // A non-zero result counts as the family level too, so the tabs then follow the window's
    // setting and not a project's option.
    const bool family = rc != 0 || m_multi.IsCorlinth();
    bool show = false;
    if (family) {
        show = validationTabs != 0 && m_multi.multiProject == 1;
    } else {
        const ProjectContext* current = ProjectContext::Current();
        show = current != nullptr && current->HasOption(ProjectOption::Validation);
    }
    // Outside the several-projects mode the tabs are only ever shown here, not hidden.
    if (!show && m_multi.multiProject != 1) {
        return;
    }
    objects->ShowTab(1, show);
    objects->ShowTab(0, show);
}

void ProjectDoc::GetViewFilterNames(int type, std::vector<CString>& out)
{
    out.clear();
    if (m_multi.multiProject == 0) {
        ViewFilter::Names(type, out);
        return;
    }
    const bool focused = m_multi.IsSingleProjectFocused();
    // With a focused project only its names are listed, without a prefix. Otherwise each name
    // carries its project, as in \Alpha\Default, and the family's own names follow unprefixed. A
    // project whose record can't be fetched is left out.
    for (const CString& project : m_multi.shownProjects) {
        if (focused && project.CompareNoCase(m_multi.focusedProject) != 0) {
            continue;
        }
        ProjectBase info;
        ProjectContext* current = ProjectContext::Current();
        if (current == nullptr || current->Shared() == nullptr ||
            ProjectBase::Fetch(*current->Shared(), project, info) != 0) {
            continue;
        }
        std::vector<CString> names;
        ViewFilter::Names(type, names, info.schema);
        for (const CString& name : names) {
            out.push_back(focused ? name : "\\" + project + "\\" + name);
        }
    }
    if (!focused) {
        std::vector<CString> family;
        ViewFilter::Names(type, family, "CORLINTH");
        out.insert(out.end(), family.begin(), family.end());
    }
}
