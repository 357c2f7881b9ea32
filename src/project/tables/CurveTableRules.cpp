/*
 * Answers from the document's state what a curve table does: the deleted type decides on a
 * refresh, the current action on a double-click, where 0 reports the selection, 1, 3 and 6 perform
 * the action and the rest bring a message.
 */
#include "CurveTableRules.h"

#include "ProjectBaseTableView.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <project/ProjectDoc.h>
#include <resources/curves_ids.h>

bool CurvesChangeAfterDeletion(const ProjectDoc* document)
{
    // Without a document the type is 0, which is not among the values below, so the answer is
    // false.
    const int deleted = document != nullptr ? document->deletedType : 0;
    return deleted == 2 || deleted == 5 || deleted == 11 || deleted == 12 || deleted == 13;
}

int CurvePopupSelectionAction(int action)
{
    return action == 1 || action == 3 || action == 4 || action == 6 ? action : 0;
}

void CurveDoubleClickAction(ProjectBaseTableView& view)
{
    const auto* document = dynamic_cast<const ProjectDoc*>(view.GetDocument());
    if (document == nullptr)
        return;
    switch (document->action) {
    case 0:
        view.ReportSelection();
        break;
    case 1:
    case 3:
    case 6:
        view.PerformSelectionAction();
        break;
    default:
        AfxMessageBox(IDS_CURVES_ACTION_NOT_OFFERED, MB_OK);
        break;
    }
}
