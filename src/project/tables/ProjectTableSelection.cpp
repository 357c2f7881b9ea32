// The review of a project table's selected rows.
#include "ProjectBaseTableView.h"

#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <project/ProjectDoc.h>
#include <review/ReviewDoc.h>

void ProjectBaseTableView::ReviewSelection(bool)
{
    auto* doc = dynamic_cast<ProjectDoc*>(GetDocument());
    TolvaneApp* application = TolvaneApp::GetApp();
    if (doc == nullptr || application == nullptr)
        return;
    CWaitCursor wait;
    CollectSelectedIds(false);
    // The loads below may ask questions that change the selection list; each works on its own copy.
    const ClipBoardIdsSet selection = doc->selectedIds;
    for (const ClipBoardIds& entry : selection) {
        if (auto* main = dynamic_cast<MDIFrameWnd*>(AfxGetMainWnd()))
            main->OnReviewWindow();
        ReviewDoc* review = application->GetReviewDocument();
        if (review == nullptr)
            return;
        Ids ids = entry.ids;
        review->LoadReviewData(static_cast<short>(entry.kind), ids);
    }
}
