// The review document as other programs drive it: visibility, ids to review (at once or through the main
// window's message), the client's notification sink, the project window's selection and view, a report of
// objects and whether the run-samples side is ready.
#include "ReviewDoc.h"

#include <framework/core/FrameworkClock.h>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <framework/ui/automation/ProjectAutomation.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <report/CRptDoc.h>
#include <resources/Resources.h>
#include <resources/reviewhandoff_ids.h>

namespace {

// A busy review tries the deferred load again after this long.
constexpr std::uint32_t kPendingRetryMs = 250;
// GetIds's answer when no project window can be asked: nothing was selected.
constexpr std::int32_t kReviewNoProjectWindow = 1;

// Walks the application's document templates and their documents in order and returns the first
// one that a dynamic_cast shows to implement ProjectAutomation. Nothing is cached, so every call
// searches afresh. Callers must handle null, which comes back when there is no application object
// or no such document.
automation::ProjectAutomation* reviewProjectWindow()
{
    CWinApp* app = AfxGetApp();
    POSITION templates = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr;
    // GetNextDocTemplate and GetNextDoc advance the POSITION they are given, so neither loop has a
    // step of its own.
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        for (POSITION docs = docTemplate->GetFirstDocPosition(); docs != nullptr;)
            if (auto* project = dynamic_cast<automation::ProjectAutomation*>(docTemplate->GetNextDoc(docs)))
                return project;
    }
    return nullptr;
}

Ids reviewIdsOf(const automation::IdList& list)
{
    Ids ids;
    for (std::uint32_t id : list)
        ids.push_back(id);
    return ids;
}

} // namespace

// Once the shell has finished startup, a request to show only maximizes the main window. Before
// that, and for a request to hide at any time, the document works on its own view's frame and then
// on the frame around it.
void ReviewDoc::SetVisible(bool visible)
{
    ShellApp* app = ShellApp::Get();
    CWnd* main = AfxGetMainWnd();
    if (app != nullptr && app->HasFinishedStartup() && visible) {
        if (main != nullptr && ShellFrame::Get() != nullptr)
            main->ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    POSITION position = PutPrimaryViewsFirst();
    CView* view = position != nullptr ? GetNextView(position) : nullptr;
    CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
    if (frame == nullptr)
        return;
    // A zoomed frame is left alone, because SW_RESTORE would take it out of its maximized state.
    // The outer frame below gets the same test.
    if (!visible)
        frame->ActivateFrame(SW_MINIMIZE);
    else if (!frame->IsZoomed())
        frame->ActivateFrame(SW_RESTORE);
    CFrameWnd* outer = frame->GetParentFrame();
    if (outer == nullptr)
        return;
    if (visible) {
        if (!outer->IsZoomed())
            outer->ShowWindow(SW_RESTORE);
        outer->SetForegroundWindow();
    } else {
        outer->ShowWindow(SW_MINIMIZE);
    }
}

// Stores the request and posts a message, so the caller gets its answer before anything loads.
// There is one slot only: a second call before LoadPendingData has run replaces the kind and the
// ids of the first.
void ReviewDoc::ReviewDataAsync(std::int16_t kind, const automation::IdList& ids)
{
    m_pendingIds = reviewIdsOf(ids);
    m_ePendingClass = kind;
    m_bPendingData = true;
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_USER + 12, kPendingDataRequest, 0);
}

void ReviewDoc::LoadPendingData()
{
    // Two quick requests post two messages but share one slot. The first message loads the latest
    // ids, and the second finds the flag cleared and does nothing.
    if (!m_bPendingData)
        return;
    // m_bPendingData stays set on this path, so the message posted by the retry still finds the
    // request. The timer callback captures nothing and looks the main window up again when it
    // fires.
    if (m_bBusy != 0) {
        // The caller already has its answer; the load waits until the long command has ended.
        FrameworkClock::instance().startSingleShot(kPendingRetryMs, [] {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_USER + 12, kPendingDataRequest, 0);
        });
        return;
    }
    // Cleared before the save question, so an answer of 0 drops the request instead of leaving it
    // pending.
    m_bPendingData = false;
    if (ShellFrame* main = ShellFrame::Get())
        main->OnReviewWindow();
    if (PromptSaveChanges(true) == 0)
        return;
    ClearReview(false);
    // The load works on its own copy, since a further ReviewDataAsync call may replace
    // m_pendingIds.
    Ids ids = m_pendingIds;
    LoadReviewData(m_ePendingClass, ids);
}

// Holds one sink at a time. Setting A, then A again, returns 0 twice; setting B then returns
// kAnotherSinkHeld until ClearNotification has run. One clear is enough however often A was set.
std::int32_t ReviewDoc::SetNotification(const automation::ObjectRef& sink)
{
    if (sink.IsNull())
        return kNullSink;
    if (!m_notifySink.IsNull() && !(m_notifySink == sink))
        return kAnotherSinkHeld;
    m_notifySink = sink; // the same sink again is still held once
    return 0;
}

std::int32_t ReviewDoc::ClearNotification()
{
    if (m_notifySink.IsNull())
        return kNoSinkHeld;
    m_notifySink = {};
    return 0;
}

void ReviewDoc::SelectSystem(const CString& system, const CString& node)
{
    if (ShellApp* app = ShellApp::Get())
        app->UseSystem(system, node);
}

std::int32_t ReviewDoc::GetIds(automation::IdList& ids, std::int32_t kind)
{
    automation::ProjectAutomation* project = reviewProjectWindow();
    if (project == nullptr) {
        // Emptied so that the client does not take ids left in its list from before for a
        // selection.
        ids.clear();
        return kReviewNoProjectWindow;
    }
    return project->GetIds(ids, kind);
}

// The immediate counterpart of LoadPendingData: a busy review or a refused save question reaches
// the client as a DispatchError, where the deferred load retries or gives up silently. The busy
// test comes first, before the window is switched or the user is asked anything.
void ReviewDoc::ReviewData(std::int16_t kind, const automation::IdList& ids)
{
    if (m_bBusy != 0)
        throw automation::DispatchError{automation::Failed, Resources::string(IDS_REVIEW_BUSY_FOR_CLIENT)};
    if (ShellFrame* main = ShellFrame::Get())
        main->OnReviewWindow();
    if (PromptSaveChanges(true) == 0)
        throw automation::DispatchError{automation::Failed, Resources::string(IDS_REVIEW_KEPT_FOR_CLIENT)};
    // Runs only after the save question has been passed, so a refusal leaves the current review
    // uncleared.
    ClearReview(false);
    Ids list = reviewIdsOf(ids);
    LoadReviewData(kind, list);
}

bool ReviewDoc::HandToReport(const Ids& ids, int kind, const CString& method)
{
    ShellFrame* main = ShellFrame::Get();
    ShellApp* app = ShellApp::Get();
    // A refused switch means the user cancelled its save question: no report behind their back.
    if (main == nullptr || app == nullptr || !main->ShowReportWindow())
        return false;
    // Asked for only after the switch to the report window has succeeded.
    CRptDoc* report = app->GetReportDocument();
    if (report == nullptr)
        return false;
    report->PreviewObjectsWithMethod(ids, kind, method);
    return true;
}

// Every way in which HandToReport can fail gives the client the same error.
void ReviewDoc::PreviewReport(std::int16_t kind, const automation::IdList& ids, const CString& method)
{
    if (!HandToReport(reviewIdsOf(ids), kind, method))
        throw automation::DispatchError{automation::Failed, Resources::string(IDS_REVIEW_NO_REPORT_FOR_CLIENT)};
}

void ReviewDoc::SetView(std::int32_t view)
{
    // The project window is looked up after OnBrowseProject, so the search sees the documents as
    // they are after that switch. If none is found, the view request is dropped without an error.
    if (ShellFrame* main = ShellFrame::Get())
        main->OnBrowseProject();
    if (automation::ProjectAutomation* project = reviewProjectWindow())
        project->SetView(view);
}

bool ReviewDoc::IsReady()
{
    const ShellApp* app = ShellApp::Get();
    return app != nullptr && app->RunSamplesReady();
}
