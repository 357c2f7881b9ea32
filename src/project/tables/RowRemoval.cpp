/*
 * Removes the object behind a table row in that row's own project and works out whether the delete
 * command may show. RemoveRowObject switches the document to the project, checks, removes,
 * switches back and then tells the other views. AskUnarchivedVials makes the same switches to look
 * for vials not yet archived and asks the person whether to go on.
 */
#include "RowRemoval.h"

#include "ProjectBaseTableView.h"
#include "TableRights.h"

#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/SampleArchive.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kRemovalWarning = 2;
constexpr int kRemovalError = 3;

} // namespace

int RemoveRowObject(ProjectBaseTableView& view, const void* row, int deletedType, int removeRight,
                    const std::function<int(IDENT)>& remove)
{
    auto* document = dynamic_cast<ProjectDoc*>(view.GetDocument());
    const int id = view.GetRowObjectId(row);
    if (document == nullptr || id == -1)
        return ProjectBaseTableView::kNotDeleted;
    CString project;
    view.GetRowProjectName(row, project);
    // The family level let every row through to here; the right is then the user's in the row's project,
    // asked after the switch has left the family level.
    const bool family = document->IsCorlinth() != 0;
    // Each way out below goes back before it posts a message or returns, so the document is not
    // left in the row's project.
    document->SwitchToProject(project, 1);
    if (InValidationProject()) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kRemovalWarning, IDS_DELETE_REFUSED, {project});
        return ProjectBaseTableView::kDeleteRefused;
    }
    // Outside the family level the right is not asked here; RemovalCommandState asks it there and
    // hides the command without it.
    if (family && !TableUserMay(removeRight)) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kRemovalError, IDS_DELETE_SAMPLE_SETS_NO_RIGHT, {project});
        return ProjectBaseTableView::kNotDeleted;
    }
    const int rc = remove(IDENT(id));
    document->GoBackToCorlinth(1);
    if (rc != 0)
        return ProjectBaseTableView::kNotDeleted;
    // The hint carries no payload, so the type travels in the document, set only for the length of
    // the broadcast. The broadcast passes over this view, which drops its row itself.
    document->deletedType = deletedType;
    document->UpdateAllViews(&view, projecthint::kObjectsDeleted.code);
    document->deletedType = 0;
    view.RemoveDeletedRow(row);
    return ProjectBaseTableView::kDeleted;
}

bool AskUnarchivedVials(ProjectBaseTableView& view, const std::function<void(IDENT, Ids&)>& vials)
{
    auto* document = dynamic_cast<ProjectDoc*>(view.GetDocument());
    if (document == nullptr || !view.CollectSelectedIds(false))
        return false;
    bool allArchived = true;
    // A copy, so the loop does not depend on the document's own list while projects are switched.
    const ClipBoardIdsSet entries = document->selectedIds;
    for (const ClipBoardIds& entry : entries) {
        if (entry.project.IsEmpty())
            continue;
        // The vials are the row's project's, and so is the archive record.
        document->SwitchToProject(entry.project, 1);
        const ProjectContext* context = ProjectContext::Current();
        const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
        for (IDENT id : entry.ids) {
            if (id == 0 || ModelDb::IsNull(id))
                continue;
            Ids found;
            vials(id, found);
            // With no current project the first vial found counts as not archived; otherwise null
            // vial ids are passed over. One unarchived vial settles the question and ends all
            // three loops.
            for (IDENT vial : found)
                if (project == nullptr ||
                    (vial != 0 && !ModelDb::IsNull(vial) &&
                     SampleArchive::IsSampleArchived(vial, project->name, project->created) == 0)) {
                    allArchived = false;
                    break;
                }
            if (!allArchived)
                break;
        }
        // Comes before the early exit, so that a stop halfway also leaves the entry's project.
        document->GoBackToCorlinth(1);
        if (!allArchived)
            break;
    }
    // The box appears only when an unarchived vial was found; anything but Yes answers false.
    return allArchived ||
           view.MessageBox(Resources::string(IDS_DELETE_NOT_ARCHIVED),
                           Resources::string(IDS_DELETE_NOT_ARCHIVED_CAPTION), MB_YESNO) == IDYES;
}

int RemovalCommandState(const CommandStates::Inputs& in, int removeRight)
{
    if (!(in.HasPrivilege(removeRight) || in.schemaLevel) || !in.SelectionOff() || InValidationProject())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

int HasRemovalRight(const ProjectBaseTableView& view, int removeRight)
{
    // Answers 1 at the family level even without the right, since RemoveRowObject asks again in
    // the row's project.
    const auto* document = dynamic_cast<const ProjectDoc*>(view.GetDocument());
    return TableUserMay(removeRight) || (document != nullptr && document->IsCorlinth()) ? 1 : 0;
}
