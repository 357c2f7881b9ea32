// The project table and ids handed in from outside the window: the run-samples program names the
// objects it made, and the table of their kind lists only those.
#include "ProjectBaseTableView.h"

#include <base/data/ProjectContext.h>
#include <model/data/ViewAsSet.h>
#include <project/ProjectDoc.h>

namespace {

// The view-as source of handed-in ids: no table of the window, the view-filter type.
constexpr int kHandedInSource = 19;

} // namespace

void ProjectBaseTableView::ShowHandedInIds(const ViewAsSet& set, const char* key)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    document->viewAsSets.DeleteAll();
    document->viewAsSets.Add(set.Clone());
    document->viewAsKey = key;
    if (document->currentViewType != m_viewType) {
        document->viewAsSourceType = document->currentViewType;
        document->ShowViewAs(this, m_viewType);
        return;
    }
    document->viewAsSourceType = kHandedInSource;
    const ProjectContext* context = ProjectContext::Current();
    RestartPages(context == nullptr || context->IsCorlinth() ? CString() : context->ProjectName());
    LoadViewFilter();
    Invalidate();
    UpdateWindow();
}
