// The project table's double-click: with Ctrl a table's own view-as, otherwise the client's action.
#include "ProjectBaseTableView.h"

#include <framework/ui/windows/Input.h>
#include <project/ProjectDoc.h>

bool ProjectBaseTableView::TakeCtrlDoubleClick(int row)
{
    const ProjectDoc* document = projectDocument();
    if (document == nullptr || document->dataSelectionMode != 0 || GetKeyState(VK_CONTROL) >= 0)
        return false;
    // The first click of the pair may have toggled the row off again.
    if (!Table().IsRowSelected(row)) {
        Table().ClearSelected();
        Table().SelectRow(nullptr, row, true);
    }
    return true;
}

void ProjectBaseTableView::DoubleClickAction()
{
    DoubleClickAction([this] { ReviewSelection(true); });
}

void ProjectBaseTableView::DoubleClickAction(const std::function<void()>& ownAction)
{
    const ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    switch (document->action) {
    case 0:
        ownAction();
        break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
        PerformSelectionAction();
        break;
    default:
        break;
    }
}

void ProjectBaseTableView::DoubleClickViewAs(int row, const std::function<void()>& withCtrl,
                                             const std::function<void()>& plain)
{
    const ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    if (document->dataSelectionMode != 0) {
        // Only the client's own actions: the review is not one of them here.
        if (document->action != 0)
            DoubleClickAction();
        return;
    }
    if (TakeCtrlDoubleClick(row))
        withCtrl();
    else
        plain();
}
