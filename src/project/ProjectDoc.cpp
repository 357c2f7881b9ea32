/*
 * Sets up the table slots of a project window, moves the window between one project and the family
 * level, and settles what has to happen before it closes. Most changes follow one order: a method
 * first writes shared state, such as requestedView or the focused project, and then sends a hint
 * through UpdateAllViews, so a view that reacts to the hint finds the new value. The current
 * project context is shared beyond this document, so changing focus, closing the frame and
 * destroying the document each put a suitable context back in place.
 */
#include "ProjectDoc.h"

#include "ObjectView.h"
#include "ProjectHints.h"
#include "ProjectMainFrame.h"
#include "tables/ProjectOleDataSource.h"

#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectArchive.h>
#include <base/data/ProjectContext.h>
#include <dialogs/ViewFilterEditor.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/automation/SinkDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/project_ids.h>

IMPLEMENT_DYNCREATE(ProjectDoc, MDocument)

BEGIN_MESSAGE_MAP(ProjectDoc, MDocument)
ON_COMMAND(ID_PROJECT_SHOW_MESSAGES, &ProjectDoc::OnShowMessageCentre)
ON_COMMAND(ID_PROJECT_HIDE_MESSAGES, &ProjectDoc::OnHideMessageCentre)
ON_COMMAND(ID_PROJECT_LEAVE_SELECTION, &ProjectDoc::OnLeaveSelectionMode)
ON_UPDATE_COMMAND_UI(ID_PROJECT_LEAVE_SELECTION, &ProjectDoc::OnUpdateLeaveSelectionMode)
END_MESSAGE_MAP()

bool ProjectLogOnPending = false;

namespace {

constexpr int kDefaultRowsPerPage = 1000;
const char* const kSelectionModeSuffix = "-Selection Mode";
const char* const kNormalModeSuffix = "-Normal Mode";
const char* const kFamilySchema = "Corlinth";

} // namespace

int ViewFilterTypeToDbClass(int viewType)
{
    return ViewFilter::ViewFilterTypeToDbClass(viewType);
}

ProjectDoc::ProjectDoc() : currentViewType(m_multi.currentViewType)
{
    // The page size is capped by the row limit: a limit of 500 gives 500 rows per page, a limit of
    // 5000 gives 1000.
    maxRows = Environment::GetMaxRows();
    const int rows = std::min(maxRows, kDefaultRowsPerPage);
    for (int i = 0; i < kSlotCount; ++i) {
        // kSlotTypes has one entry fewer than there are slots, so the last slot must not read from
        // it. It gets type 0 and serves as the spare.
        m_slots[i].type = i < kSlotCount - 1 ? kSlotTypes[i] : 0;
        m_slots[i].rowsPerPage = rows;
        m_slots[i].storedRowsPerPage = rows;
    }
    // This writes through a reference into m_multi, so the document and its multi-project context
    // cannot disagree about the view type shown.
    currentViewType = 0;
}

ProjectDoc::~ProjectDoc()
{
    ProjectOleDataSource::ForgetDocument(this);
    // The window's own project context goes with the window; the program goes back to its own.
    if (ProjectContext::Current() == m_ownContext.get() || (m_multi.HasFamily() && !m_multi.IsCorlinth())) {
        // m_ownContext is destroyed after this body ends, so a current context that still pointed
        // to it would dangle. The application's context is used when no return context was
        // recorded.
        ProjectContext::SetCurrent(m_returnContext != nullptr ? m_returnContext
                                                              : MDocument::ApplicationContext());
    }
}

// Finds the slot by its place in kSlotTypes: type 12 is third there and gives m_slots[2]. A type
// not listed gets the last slot, so all unlisted types share one set of values.
ProjectDoc::TableSlot& ProjectDoc::SlotOf(int viewType)
{
    for (int i = 0; i < kSlotCount - 1; ++i) {
        if (kSlotTypes[i] == viewType) {
            return m_slots[i];
        }
    }
    return m_slots[kSlotCount - 1];
}

ObjectView* ProjectDoc::GetObjectView() const
{
    return static_cast<ObjectView*>(FindView(RUNTIME_CLASS(ObjectView)));
}

void ProjectDoc::SetMultiProjectMode(int multi)
{
    m_multi.multiProject = multi;
    UpdateBars();
}

// The context is switched before the hint goes out, because tables that reload on it must already
// be working in the new project. The null sender means that no view is left out.
void ProjectDoc::FocusProject(std::uintptr_t item, const CString& name)
{
    m_multi.focusedItem = item;
    m_multi.focusedProject = name;
    EnterFocusedProject();
    UpdateAllViews(nullptr, projecthint::kProjectChanged.code);
}

void ProjectDoc::EnterFocusedProject()
{
    if (m_multi.IsSingleProjectFocused())
        SwitchToProject(m_multi.focusedProject, 1);
    else
        GoBackToCorlinth(1);
}

void ProjectDoc::UpdateBars()
{
    // Without the object view or the frame there are no bars to lay out. A mode set that early
    // shows only at a later call.
    if (GetObjectView() == nullptr || m_pFrame == nullptr) {
        return;
    }
    if (dataSelectionMode != 0) {
        m_pFrame->ShowSelectionBars();
    } else {
        m_pFrame->ShowNormalBars();
    }
}

void ProjectDoc::ShowViewAs(CView* sender, int targetType)
{
    if (m_multi.multiProject != 0) {
        // The target travels with the hint here, and requestedView stays as it was. In the other
        // case the hint carries no type, so requestedView has to be set before it is sent.
        UpdateAllViews(sender, projecthint::kSelectTreeNode, targetType);
        return;
    }
    requestedView = targetType;
    UpdateAllViews(sender, projecthint::kShowView.code);
}

ViewFilterEditor* ProjectDoc::OpenViewFilterEditor()
{
    if (viewFilterEditor == nullptr)
        return nullptr;
    // The stored pointer is only compared, never dereferenced, since its view may be gone. The
    // cast is made on the view found in the document's own list.
    for (POSITION position = GetFirstViewPosition(); position != nullptr;)
        if (CView* view = GetNextView(position); view == viewFilterEditor)
            return dynamic_cast<ViewFilterEditor*>(view);
    return nullptr;
}

BOOL ProjectDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    if (queryRunning != 0 || transferBusy == 1) {
        return FALSE;
    }
    // The closing steps belong to the project's main frame. A null frame or another frame goes
    // straight to the base class.
    if (pFrame != nullptr && pFrame == static_cast<CFrameWnd*>(m_pFrame)) {
        if (ViewFilterEditor* editor = OpenViewFilterEditor())
            editor->DoUpdate(nullptr, projecthint::kFilterEditorProjects.code, nullptr);
        UpdateAllViews(nullptr, projecthint::kRunProjectsChanged.code);
        UpdateAllViews(nullptr, projecthint::kWindowClosing.code);
        // The focus is put on the family item before going back, so the focused item does not keep
        // naming a project the window has left.
        m_multi.focusedItem = m_multi.familyItem;
        GoBackToCorlinth(1);
        if (m_multi.multiProject != 0) {
            for (const CString& project : m_multi.shownProjects) {
                // The family schema can stand among the shown projects but is not one to archive.
                // The comparison ignores case, so "CORLINTH" is skipped as well.
                if (project.CompareNoCase(kFamilySchema) != 0) {
                    ProjectArchive::SetNeedsAutoArchive(project, 1);
                }
            }
        }
    }
    return MDocument::CanCloseFrame(pFrame);
}

BOOL ProjectDoc::CanCloseFinalFrame()
{
    // Positions are stored before the base class is asked, so they are kept even when it refuses.
    // The suffix gives each mode its own stored layout.
    Pref::StoreWindowPositions(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()), 7,
                               dataSelectionMode != 0 ? kSelectionModeSuffix : kNormalModeSuffix);
    if (!MDocument::CanCloseFinalFrame())
        return FALSE;
    // A client waiting for a selection learns that none comes.
    ReleaseSink();
    return TRUE;
}

void ProjectDoc::OnMessageCentre(int visible)
{
    ProjectContext* context = ProjectContext::Current();
    const CString node = context != nullptr ? context->Node() : CString();
    // The message centre takes the caller's identity from the bus, never from a password of ours.
    automation::DispatchConnection connection;
    if (automation::RunningObjectTable::Connect("Ombrey", node, "All", "All", CString(),
                                                automation::RunningObjectTable::FindOrStart, connection,
                                                nullptr, IDS_MESSAGE_CENTRE_UNREACHABLE) != 0) {
        // A nonzero result leaves no connection to attach, so the method ends here, before the
        // driver is used.
        AfxMessageBox(IDS_MESSAGE_CENTRE_UNREACHABLE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    automation::IOmbrey centre;
    centre.AttachDispatch(std::move(connection));
    centre.SetVisible(visible != 0);
}

void ProjectDoc::OnShowMessageCentre()
{
    OnMessageCentre(1);
}

void ProjectDoc::OnHideMessageCentre()
{
    OnMessageCentre(0);
}

void ProjectDoc::OnLeaveSelectionMode()
{
    // The mode must change before UpdateBars, which reads it to choose the layout. The client's
    // sink and action are not touched here.
    dataSelectionMode = 0;
    UpdateBars();
}

void ProjectDoc::OnUpdateLeaveSelectionMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(dataSelectionMode == 1);
}
