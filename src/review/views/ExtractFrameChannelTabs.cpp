// Where the review window's channel tabs come from: a pane of the window's splitters.
#include "ChannelTabWnd.h"

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CSplitterWnd.h>
#include <framework/ui/windows/CView.h>

namespace {

// The splitter of the review window's client goes with the window.
class ReviewClientSplitter : public CSplitterWnd
{
protected:
    void PostNcDestroy() override { delete this; }
};

constexpr int kViewHeight = 300;
constexpr int kTabsHeight = 150;
constexpr int kClientWidth = 700;

} // namespace

BOOL CreateChannelTabs(CSplitterWnd& splitter, int row, int col, SIZE size, CCreateContext* context)
{
    return splitter.CreateView(row, col, RUNTIME_CLASS(ChannelTabWnd), size, context);
}

BOOL CreateReviewClient(CFrameWnd* frame, CCreateContext* context)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return TRUE;
    auto* splitter = new ReviewClientSplitter;
    if (!splitter->CreateStatic(frame, 2, 1)) {
        delete splitter;
        return FALSE;
    }
    if (!splitter->CreateView(0, 0, context->m_pNewViewClass, CSize(kClientWidth, kViewHeight), context) ||
        !CreateChannelTabs(*splitter, 1, 0, CSize(kClientWidth, kTabsHeight), context))
        return FALSE;
    // The review's commands reach the document through the chromatogram view.
    if (auto* view = dynamic_cast<CView*>(splitter->GetPane(0, 0)))
        frame->SetActiveView(view, FALSE);
    return TRUE;
}
