/*
 * Ties each document to the program's log-on and answers for its frames, title and automation
 * calls. One static holder owns the program's context, while ProjectContext::Current is what the
 * documents read. OnNewDocument and Initialize both go through LogOn, which reuses the context,
 * switches its project or shows the dialog, and call OnLogOn only after it succeeds. New contexts
 * are installed through adopt, which replaces the holder's content and the current pointer
 * together.
 */
#include <QWidget>
#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/ui/LogOnDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Messages.h>
#include <model/ui/MDocument.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <set>

IMPLEMENT_DYNAMIC(MDocument, CDocument)

MDocument* MDocument::masterDocument = nullptr;
std::uint32_t MDocument::rotCookie = 0;

namespace {

// The program's own log-on: one context for every document of the program.
std::unique_ptr<ProjectContext>& applicationContext()
{
    // Returned by reference, so that callers can replace or reset the owned context.
    static std::unique_ptr<ProjectContext> context;
    return context;
}

void adopt(std::unique_ptr<ProjectContext> context)
{
    // The new context is current before the old one goes, so nobody sees a dangling current context.
    ProjectContext::SetCurrent(context.get());
    // The old context is kept in a local until it has logged off and is destroyed on return.
    // Pointers to it that a caller still holds are dead after that.
    std::unique_ptr<ProjectContext> old = std::move(applicationContext());
    applicationContext() = std::move(context);
    if (old)
        old->LogOff();
}

// A program started by another program waits for that program's Initialize before it logs on.
bool startedForAutomation()
{
    const CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return false;
    for (const CString& argument : app->GetArguments()) {
        if (argument.CompareNoCase("/Automation") == 0 || argument.CompareNoCase("-Automation") == 0 ||
            argument.CompareNoCase("/Embedding") == 0 || argument.CompareNoCase("-Embedding") == 0)
            return true;
    }
    return false;
}

bool sameProject(const ProjectContext& context, const CString& project)
{
    // No project named means any project will do.
    if (project.IsEmpty())
        return true;
    // Such a context answers to the fixed name alone; its ProjectName is not looked at.
    if (context.IsCorlinth())
        return project.CompareNoCase("CORLINTH") == 0;
    return context.ProjectName().CompareNoCase(project) == 0;
}

} // namespace

MDocument::MDocument(int flags) : m_flags(flags) {}

MDocument::~MDocument()
{
    // Also needed here, for a document destroyed without OnCloseDocument; GetActiveDocument would
    // otherwise return a dangling pointer.
    if (masterDocument == this)
        masterDocument = nullptr;
}

ProjectContext* MDocument::ApplicationContext()
{
    return applicationContext().get();
}

void MDocument::LogOffApplication()
{
    // Detached before it is destroyed, so Current does not point at a dead context. A current
    // context other than the program's own is left in place.
    if (ProjectContext::Current() == applicationContext().get())
        ProjectContext::SetCurrent(nullptr);
    if (applicationContext())
        applicationContext()->LogOff();
    applicationContext().reset();
}

ProjectContext* MDocument::GetContext() const
{
    return ProjectContext::Current();
}

BOOL MDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // Started for another program: the log-on comes with Initialize.
    if (startedForAutomation() && m_strRequestedUser.IsEmpty() && ProjectContext::Current() == nullptr)
        return TRUE;
    if (!LogOn())
        return FALSE;
    OnLogOn();
    return TRUE;
}

void MDocument::OnLogOn() {}

// Tries the cheapest way first: keep the current context, log the same user on to another project,
// and only then ask. Without a requested user, whoever is logged on matches.
BOOL MDocument::LogOn()
{
    ProjectContext* current = ProjectContext::Current();
    const bool userMatches =
        current != nullptr && current->IsLoggedOn() &&
        (m_strRequestedUser.IsEmpty() || current->UserName().CompareNoCase(m_strRequestedUser) == 0);
    if (userMatches) {
        if (!sameProject(*current, m_strRequestedProject)) {
            // The same user in another project: no password again.
            auto context = std::make_unique<ProjectContext>(current->Location());
            // The new context is made on the side, so a refusal leaves the current one in use.
            if (const int rc = context->LogOnFor(*current, m_strRequestedProject); rc != 0) {
                AfxMessageBox(Resources::format(IDS_LOGON_REFUSED, CString(SqlErrorText(rc))),
                              MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            adopt(std::move(context));
        }
        m_bLoggedOn = TRUE;
        return TRUE;
    }
    // Tested only here, so a document that may not ask can still join the existing log-on or
    // change its project.
    if (m_flags & kNoLogOnDialog)
        return FALSE;
    LogOnDlg dialog(AfxGetMainWnd());
    if (current != nullptr && current->IsLoggedOn())
        dialog.m_location = current->Location();
    if (!m_strRequestedUser.IsEmpty())
        dialog.m_strUser = m_strRequestedUser;
    if (!m_strRequestedProject.IsEmpty())
        dialog.m_strProject = m_strRequestedProject;
    if (!m_strRequestedNode.IsEmpty())
        dialog.m_strNode = m_strRequestedNode;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Ownership passes from the dialog to this function and then to adopt.
    std::unique_ptr<ProjectContext> context = dialog.TakeContext();
    if (!context)
        return FALSE;
    adopt(std::move(context));
    m_bLoggedOn = TRUE;
    return TRUE;
}

BOOL MDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    if (m_bClientLock)
        return FALSE;
    // A set, because several views can share a frame. With two views in pFrame and one in another
    // frame, one frame remains after the erase and pFrame closes without the question about
    // changes.
    std::set<CFrameWnd*> frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (CView* view = GetNextView(pos))
            frames.insert(view->GetParentFrame());
    }
    frames.erase(pFrame);
    frames.erase(nullptr);
    if (!frames.empty())
        return TRUE;
    return CanCloseFinalFrame();
}

BOOL MDocument::CanCloseFinalFrame()
{
    return SaveModified();
}

void MDocument::OnCloseDocument()
{
    // Cleared before the base call, since the document may be gone afterwards: in MFC,
    // OnCloseDocument deletes an auto-delete document.
    if (masterDocument == this)
        masterDocument = nullptr;
    CDocument::OnCloseDocument();
}

void MDocument::CloseApp()
{
    // Posted, not sent, so the caller finishes before the window handles the close.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

void MDocument::SetItemText(const CString& text)
{
    m_strItemText = text;
    SetTitle(FormatTitle(text));
}

// Item "Assay", project "Stability" and user "anna" give "Assay - Stability (anna)"; without an
// item it is "Stability (anna)". Without a log-on the item stands alone.
CString MDocument::FormatTitle(const CString& item) const
{
    CString title = item;
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !context->IsLoggedOn())
        return title;
    CString where;
    if (!context->IsCorlinth())
        where = context->ProjectName();
    const CString user = context->UserName();
    if (!where.IsEmpty()) {
        if (!title.IsEmpty())
            title += " - ";
        title += where;
    }
    if (!user.IsEmpty()) {
        if (!title.IsEmpty())
            title += " ";
        title += "(" + user + ")";
    }
    return title;
}

CView* MDocument::FindView(const CRuntimeClass* pClass) const
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        // A null class accepts the first view of whatever class.
        if (view != nullptr && (pClass == nullptr || view->IsKindOf(pClass)))
            return view;
    }
    return nullptr;
}

CFrameWnd* MDocument::GetFirstFrame() const
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (CView* view = GetNextView(pos)) {
            if (CFrameWnd* frame = view->GetParentFrame())
                return frame;
        }
    }
    return nullptr;
}

MDocument* MDocument::GetActiveDocument()
{
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
        if (CFrameWnd* active = main->GetActiveFrame()) {
            if (auto* doc = dynamic_cast<MDocument*>(active->GetActiveDocument()))
                return doc;
        }
    }
    return masterDocument;
}

BOOL MDocument::DoesProjMatch(const ClipBoardIds& ids) const
{
    // An empty project is refused before sameProject is called, which would take it as a match for
    // any project.
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !context->IsLoggedOn() || ids.project.IsEmpty())
        return FALSE;
    return sameProject(*context, ids.project) ? TRUE : FALSE;
}

BOOL MDocument::DoesProjMatch(const ClipBoardIdsSet& ids) const
{
    // Without this test an empty set would pass the loop and count as a match.
    if (ids.empty())
        return FALSE;
    for (const ClipBoardIds& entry : ids) {
        if (!DoesProjMatch(entry))
            return FALSE;
    }
    return TRUE;
}

bool MDocument::Initialize(const CString& user, const CString& project, const CString& node,
                           const CString& system)
{
    // Stored before LogOn, which takes its user, project and node from these members.
    m_strRequestedUser = user;
    m_strRequestedProject = project;
    m_strRequestedNode = node;
    m_strRequestedSystem = system;
    const ProjectContext* current = ProjectContext::Current();
    // Requires m_bLoggedOn as well as a fitting context: a document whose log-on was put off has
    // not run OnLogOn yet and must still go through it. One already in place does not load a
    // second time.
    const bool inPlace = m_bLoggedOn && current != nullptr && current->IsLoggedOn() &&
                         (user.IsEmpty() || current->UserName().CompareNoCase(user) == 0) &&
                         sameProject(*current, project);
    if (!inPlace) {
        // Reset so that a failed log-on leaves the document reporting that it is not logged on.
        m_bLoggedOn = FALSE;
        if (!LogOn())
            return false;
        OnLogOn();
    }
    // LogOn does not compare what the dialog returns with what was asked for, so the result is
    // checked here.
    return Confirm(user, project);
}

bool MDocument::Confirm(const CString& user, const CString& project)
{
    const ProjectContext* context = ProjectContext::Current();
    // m_bLoggedOn stays TRUE when LogOffApplication runs, so the context is tested too.
    if (!m_bLoggedOn || context == nullptr || !context->IsLoggedOn())
        return false;
    if (!user.IsEmpty() && context->UserName().CompareNoCase(user) != 0)
        return false;
    return sameProject(*context, project);
}

bool MDocument::Lock(bool lock)
{
    m_bClientLock = lock ? TRUE : FALSE;
    return true;
}

std::int32_t MDocument::GetFrameHandle()
{
    CFrameWnd* frame = GetFirstFrame();
    if (frame == nullptr || frame->GetWidget() == nullptr)
        return 0;
    // A frame inside another window answers with the top-level window that holds it.
    QWidget* top = frame->GetWidget()->window();
    // Only a window the display knows has an id another program can use.
    if (!top->testAttribute(Qt::WA_WState_Created))
        return 0;
    // On a widget without a native window winId() would create one, which the test above prevents.
    return static_cast<std::int32_t>(top->winId());
}
