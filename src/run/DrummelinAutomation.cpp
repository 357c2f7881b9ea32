/*
 * Carries the calls of other programs into this one. Some members forward to the run-samples
 * document in m_doc, some act on the main window, and the id and review members look for an open
 * document that implements the interface they need. That search runs anew at each such call and
 * its result is not kept, so documents opened or closed in between are taken into account. Without
 * a matching document the review members throw a DispatchError, while GetIds answers 0.
 */
#include "DrummelinAutomation.h"

#include "CDrummelinDoc.h"

#include <QWidget>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <framework/ui/automation/ProjectAutomation.h>
#include <framework/ui/automation/ReviewAutomation.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/runqueue_ids.h>

namespace {

// The first open document of the program that serves the interface T, or null.
template <class T> T* openDocumentServing()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return nullptr;
    POSITION pos = app->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        POSITION docPos = docTemplate->GetFirstDocPosition();
        while (docPos != nullptr) {
            // The cast tests the object's real class, so a document serves T simply by deriving
            // from it. The first match wins, in the order of the templates and then of their
            // documents.
            if (T* served = dynamic_cast<T*>(docTemplate->GetNextDoc(docPos)))
                return served;
        }
    }
    return nullptr;
}

// The review the members below hand their ids to. Without one the caller hears why instead of a silent
// success: no review of this program can be driven by another program yet.
automation::ReviewAutomation& servingReview()
{
    if (auto* review = openDocumentServing<automation::ReviewAutomation>())
        return *review;
    throw automation::DispatchError{automation::Failed, Resources::string(IDS_REVIEW_NOT_DRIVEN)};
}

// Gives the id of the top-level window that contains `window`, or 0 when there is none to give.
std::int32_t windowId(CWnd* window)
{
    if (window == nullptr || window->GetWidget() == nullptr)
        return 0;
    QWidget* top = window->GetWidget()->window();
    // Only a window the display knows has an id another program can use.
    if (!top->testAttribute(Qt::WA_WState_Created))
        return 0;
    // In Qt, winId would itself create a native window for a widget that has none; the test above
    // prevents that. The interface carries 32 bits, so the id is narrowed.
    return static_cast<std::int32_t>(top->winId());
}

} // namespace

bool DrummelinAutomation::Initialize(const CString& user, const CString& project, const CString& node,
                                     const CString& system)
{
    // The qualified name calls the base class's version directly, bypassing an override in the
    // document's own class. Confirm, Lock and GetFrameHandle do the same.
    return m_doc.MDocument::Initialize(user, project, node, system);
}

bool DrummelinAutomation::Confirm(const CString& user, const CString& project)
{
    return m_doc.MDocument::Confirm(user, project);
}

bool DrummelinAutomation::Lock(bool lock)
{
    return m_doc.MDocument::Lock(lock);
}

std::int32_t DrummelinAutomation::GetFrameHandle()
{
    return m_doc.MDocument::GetFrameHandle();
}

// Goes by the frame around the document's first view; a document without a view or a frame counts
// as not visible.
bool DrummelinAutomation::GetVisible()
{
    POSITION pos = m_doc.GetFirstViewPosition();
    CView* view = pos != nullptr ? m_doc.GetNextView(pos) : nullptr;
    CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
    return frame != nullptr && frame->IsWindowVisible();
}

// Acts on the whole program's main window, and false minimises it rather than hiding it, so the
// user can still bring it back.
void DrummelinAutomation::SetVisible(bool visible)
{
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr)
        return;
    if (visible) {
        main->ShowWindow(SW_RESTORE);
        main->SetForegroundWindow();
    } else {
        main->ShowWindow(SW_MINIMIZE);
    }
}

std::int32_t DrummelinAutomation::WantProgress(const automation::ObjectRef& progress)
{
    // The reference is held until ReleaseProgress or until another call replaces it.
    m_progress = progress;
    return windowId(AfxGetMainWnd());
}

void DrummelinAutomation::SelectSystem(const CString& node, const CString& system)
{
    m_doc.SelectSystem(node, system);
}

std::int32_t DrummelinAutomation::GetIds(automation::IdList& ids, std::int32_t kind)
{
    automation::ProjectAutomation* project = openDocumentServing<automation::ProjectAutomation>();
    return project != nullptr ? project->GetIds(ids, kind) : 0;
}

bool DrummelinAutomation::ReviewIsDriven()
{
    // Uses the same search as servingReview, so true means that a review call made now would find
    // its document.
    return openDocumentServing<automation::ReviewAutomation>() != nullptr;
}

void DrummelinAutomation::ReviewData(std::int16_t kind, const automation::IdList& ids)
{
    servingReview().ReviewData(kind, ids);
}

void DrummelinAutomation::PreviewReport(std::int16_t kind, const automation::IdList& ids, const CString&)
{
    // The report method named by the caller is not used: the report shows the objects with its own.
    servingReview().PreviewReport(kind, ids, CString());
}

void DrummelinAutomation::SetView(std::int32_t view)
{
    servingReview().SetView(view);
}

bool DrummelinAutomation::IsReady()
{
    return m_doc.ready != 0;
}

void DrummelinAutomation::LoadValidationTest(const CString& method, std::int32_t sampleSetId,
                                             std::int32_t id1, std::int32_t id2, std::int32_t id3,
                                             std::int32_t test)
{
    // The document takes the three ids as one array, in the order of the arguments.
    const std::int32_t ids[3] = {id1, id2, id3};
    m_doc.LoadValidationTest(method, sampleSetId, ids, test);
}
