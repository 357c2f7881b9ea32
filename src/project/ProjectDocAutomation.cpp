// The project document as other programs, and this program's run-samples window, drive it: the projects
// and the table shown, the data-selection mode with its button and action, and the selection handed back
// on request or through the client's sink.
#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "ProjectMainFrame.h"

#include <QRegularExpression>
#include <base/data/Environment.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/automation/SinkDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CView.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>

namespace {

// Asked of the current context's user only when a client names more than one project.
constexpr int kAutomationPrivilegeSeveralProjects = 35;

// The names a client lists, separated by commas or semicolons.
std::vector<CString> projectAutomationNames(const CString& text)
{
    std::vector<CString> names;
    // Empty parts are dropped and blanks trimmed: "A; B,,C" gives A, B and C. Repeated names stay
    // repeated.
    for (const QString& part : text.toQString().split(QRegularExpression(QStringLiteral("[,;]"))))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names.emplace_back(name);
    return names;
}

} // namespace

bool ProjectDoc::GetVisible()
{
    // The first view's frame stands for the window. A document without a view, or a view without a
    // frame, counts as not visible.
    POSITION position = GetFirstViewPosition();
    CView* view = position != nullptr ? GetNextView(position) : nullptr;
    CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
    return frame != nullptr && frame->IsWindowVisible();
}

CString ProjectDoc::GetSelModeButtonLabel()
{
    // The label the client set is the selection button's own text.
    CWnd* button = m_pFrame != nullptr ? m_pFrame->GetSelectionBar().GetDlgItem(IDC_PROJECT_SELECT) : nullptr;
    CString label;
    if (button != nullptr)
        button->GetWindowText(label);
    return label;
}

void ProjectDoc::SetSelModeButtonLabel(const CString& label)
{
    // Without a frame or button the label is not kept anywhere, so a client's text set that early
    // is lost.
    if (CWnd* button =
            m_pFrame != nullptr ? m_pFrame->GetSelectionBar().GetDlgItem(IDC_PROJECT_SELECT) : nullptr)
        button->SetWindowText(label);
}

void ProjectDoc::SetDataSelMode(bool on)
{
    // Stored as exactly 1, the value OnUpdateLeaveSelectionMode compares with.
    dataSelectionMode = on ? 1 : 0;
    UpdateBars();
}

std::int32_t ProjectDoc::SetView(std::int32_t view)
{
    requestedView = view;
    UpdateAllViews(nullptr, projecthint::kShowView.code);
    // The result is 0 whatever the views do with the request.
    return 0;
}

void ProjectDoc::SetSinkInterface(const automation::ObjectRef& sink)
{
    // An earlier sink is replaced without being sent a selection. A null reference leaves a sink
    // object that is not attached, which is why ReleaseSink tests for both.
    m_sink = std::make_unique<automation::IIDSink>();
    if (!sink.IsNull())
        m_sink->AttachDispatch(sink);
}

void ProjectDoc::SetAction(std::int32_t newAction)
{
    action = newAction;
    UpdateAllViews(nullptr, projecthint::kActionChanged.code);
}

void ProjectDoc::AbandonSinkInterface()
{
    // Unlike ReleaseSink, this drops the sink without calling it, so the client receives no empty
    // selection.
    m_sink.reset();
}

void ProjectDoc::ReleaseSink()
{
    // Once the sink is gone a further call does nothing, so the client is told at most once.
    if (!m_sink)
        return;
    if (m_sink->IsAttached())
        m_sink->SetIds(ViewFilterTypeToDbClass(currentViewType), {});
    m_sink.reset();
}

std::int32_t ProjectDoc::GetIds(automation::IdList& ids, std::int32_t viewType)
{
    if (viewType != currentViewType)
        return 1;
    Ids selected;
    // UpdateAllViews returns after the views have handled the hint, so the local list can be
    // passed by address and is complete on the next line.
    UpdateAllViews(nullptr, projecthint::kCollectSelection, &selected);
    ids.assign(selected.begin(), selected.end());
    return 0;
}

std::int32_t ProjectDoc::SetProjects(const CString& projects)
{
    std::vector<CString> names = projectAutomationNames(projects);
    std::vector<CString> allowed;
    ProjectBase::Names(allowed, projectUser());
    const ProjectContext* context = ProjectContext::Current();
    const bool several = names.size() > 1;
    // Every name is checked before anything is stored, so one refused name returns 1 and leaves
    // the shown projects as they were. A missing context refuses several projects but not a single
    // one.
    for (const CString& name : names) {
        const bool own = std::any_of(allowed.begin(), allowed.end(), [&](const CString& project) {
            return project.CompareNoCase(name) == 0;
        });
        if (!own || Environment::IsProjectLocked(name) ||
            (several &&
             (context == nullptr || !context->UserHasPrivilege(kAutomationPrivilegeSeveralProjects))))
            return 1;
    }
    m_multi.shownProjects = names;
    rowTotals.clear();
    if (!names.empty())
        rowTotals.assign(1 + names.size(), 0);
    UpdateAllViews(nullptr, projecthint::kProjectSetChanged.code);
    return 0;
}

bool ProjectDoc::Initialize(const CString& user, const CString& project, const CString& node,
                            const CString& system)
{
    // Marked before the base class runs, and it stays marked even if that call fails.
    if (!project.IsEmpty())
        m_newDocument = 1;
    return MDocument::Initialize(user, project, node, system);
}
