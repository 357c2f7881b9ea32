#include "ProjectBaseTableView.h"

#include <project/ProjectDoc.h>

IMPLEMENT_DYNAMIC(ProjectBaseTableView, CView)

ProjectBaseTableView::ProjectBaseTableView() = default;
ProjectBaseTableView::~ProjectBaseTableView() = default;

void ProjectBaseTableView::OnDraw(CDC*) {}

bool ProjectBaseTableView::CollectSelectedIds(bool)
{
    // The base table has no rows of its own: its selection is empty.
    if (auto* doc = dynamic_cast<ProjectDoc*>(GetDocument())) {
        doc->selectedIds.clear();
    }
    return true;
}

void ProjectBaseTableView::ReportSelection() {}

void ProjectBaseTableView::ReviewSelection(bool) {}
