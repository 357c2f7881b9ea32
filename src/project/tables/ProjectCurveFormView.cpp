#include "ProjectCurveFormView.h"

#include "ProjectBaseTableView.h"

IMPLEMENT_DYNCREATE(ProjectCurveFormView, CView)

ProjectCurveFormView::ProjectCurveFormView() = default;
ProjectCurveFormView::~ProjectCurveFormView() = default;

void ProjectCurveFormView::OnDraw(CDC*) {}

ProjectBaseTableView* ProjectCurveFormView::GetShownTable() const
{
    for (ProjectBaseTableView* table : m_tables) {
        if (table != nullptr && table->GetSafeHwnd() != nullptr && table->IsWindowVisible()) {
            return table;
        }
    }
    return nullptr;
}
