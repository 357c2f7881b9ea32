// What a project table hands to the other windows: the ids of its selected rows, gathered per project,
// and the review of them.
#include "ProjectBaseTableView.h"
#include "RowArray.h"

#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <project/ProjectDoc.h>
#include <review/ReviewDoc.h>

namespace {

// The id a row's record holds in the view type's key column; null when the table does not show that
// column or the row has no value in it.
quint32 rowId(const RowArray& rows, int row, const ViewCatalogueEntry& entry)
{
    for (const FieldDef& field : rows.Fields())
        if (field.type == FieldTypeId && field.table.CompareNoCase(entry.baseTable) == 0 &&
            field.column.CompareNoCase(entry.keyColumn) == 0)
            return *static_cast<const quint32*>(field.GetDataPtr(rows.Row(row)));
    return GetNULL_IDENT();
}

} // namespace

bool ProjectBaseTableView::CollectSelectedIds(bool)
{
    auto* doc = dynamic_cast<ProjectDoc*>(GetDocument());
    const ProjectContext* context = ProjectContext::Current();
    if (doc == nullptr || context == nullptr)
        return false;
    doc->selectedIds.clear();
    const ViewCatalogueEntry* entry = ViewCatalogue::For(m_viewType);
    if (entry == nullptr || !m_rows)
        return true;
    bool resolved = true;
    ClipBoardIds ids;
    ids.kind = ViewFilter::ViewFilterTypeToDbClass(m_viewType);
    ids.project = context->ProjectName();
    for (int row : Table().GetSelectedRows()) {
        const quint32 id = row >= 0 && row < m_rows->Size() ? rowId(*m_rows, row, *entry) : GetNULL_IDENT();
        if (id == GetNULL_IDENT()) {
            resolved = false;
            continue;
        }
        ids.ids.Add(id);
    }
    if (!ids.ids.empty())
        doc->selectedIds.push_back(ids);
    return resolved;
}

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
