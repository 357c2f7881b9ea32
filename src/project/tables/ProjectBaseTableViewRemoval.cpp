// The steps the concrete tables share around deleting their objects: who may remove them, the project a
// row's object is removed in, and the tables that list their rows anew after another table deleted.
#include "ProjectBaseTableView.h"
#include "RowRemoval.h"
#include "TableRights.h"

#include <algorithm>
#include <base/data/MsgBoard.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>

// Deletion is refused when there is no document, and while any data selection mode other than 0 is
// on.
void ProjectBaseTableView::allowDeletingOutsideSelection()
{
    const ProjectDoc* document = projectDocument();
    deleteAllowed = document != nullptr && document->dataSelectionMode == 0;
}

// The family level passes whatever the user's right says; there enterProjectWithRight asks for the
// right project by project.
int ProjectBaseTableView::removeRightOrFamily(int removeRight) const
{
    const ProjectDoc* document = projectDocument();
    return TableUserMay(removeRight) || (document != nullptr && document->IsCorlinth()) ? 1 : 0;
}

// The answer reaches the caller unchanged. Only kDeleted makes this table list its rows anew, so
// any other outcome leaves the shown rows as they are.
int ProjectBaseTableView::removeRowObject(const void* row, int deletedType, int removeRight,
                                          const std::function<int(IDENT)>& remove)
{
    const int answer = RemoveRowObject(*this, row, deletedType, removeRight, remove);
    if (answer == kDeleted)
        RequeryWhenShown();
    return answer;
}

// On true the window stays in the project and the caller has to go back; on false it has already
// gone back and the refusal has been shown. A window that did not start at the family level is not
// asked for the right here.
bool ProjectBaseTableView::enterProjectWithRight(const CString& project, int right, int severity,
                                                 UINT refusal)
{
    ProjectDoc* document = projectDocument();
    // Kept from before the switch, which can change what IsCorlinth answers.
    const bool fromFamily = document->IsCorlinth();
    document->SwitchToProject(project, 1);
    if (fromFamily && !TableUserMay(right)) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(severity, refusal, {project});
        return false;
    }
    return true;
}

// True means the hint was recognised, even when none of the deleted types concerns this table and
// no rows are listed again.
bool ProjectBaseTableView::takeObjectsDeletedHint(uint32_t lHint, std::initializer_list<int> deletedTypes)
{
    if (lHint != projecthint::kObjectsDeleted.code)
        return false;
    const ProjectDoc* document = projectDocument();
    if (document != nullptr &&
        std::find(deletedTypes.begin(), deletedTypes.end(), document->deletedType) != deletedTypes.end())
        RequeryWhenShown();
    return true;
}
