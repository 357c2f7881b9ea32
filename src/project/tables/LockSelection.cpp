/*
 * Locks or unlocks the selected objects project by project, decides how the menu shows the
 * command, and opens other views on objects found from a selection. LockSelection works on the ids
 * the view collected into the document and switches to each project and back around its checks and
 * changes; the LockRule supplies the tests, the change and the question. ViewAsLeavingOut filters
 * ids before ShowViewAsFound opens the target view.
 */
#include "LockSelection.h"

#include "ProjectBaseTableView.h"

#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/objtables_ids.h>

namespace {

constexpr int kLockRight = 59;
constexpr int kUnlockRight = 60;
constexpr int kLockRefusal = 3;

bool selectionHoldsProcessOnly(ProjectDoc& document, const LockRule& rule)
{
    for (const ClipBoardIds& entry : document.selectedIds) {
        if (entry.project.IsEmpty())
            continue;
        document.SwitchToProject(entry.project, 1);
        // The answer is kept until the document has switched back, so that an early return does
        // not leave it in the other project.
        const bool found = std::any_of(entry.ids.begin(), entry.ids.end(), rule.processOnly);
        document.GoBackToCorlinth(1);
        if (found)
            return true;
    }
    return false;
}

} // namespace

void LockSelection(ProjectBaseTableView& view, const LockRule& rule)
{
    auto* document = dynamic_cast<ProjectDoc*>(view.GetDocument());
    if (document == nullptr || !view.CollectSelectedIds(false))
        return;
    // Asked once here for the whole selection, or else below for each project.
    if (!rule.askEachProject && AfxMessageBox(rule.question, MB_OKCANCEL) != IDOK)
        return;
    // Only a notice: the locking goes on after it.
    if (rule.lock && selectionHoldsProcessOnly(*document, rule))
        AfxMessageBox(IDS_LOCK_PROCESS_ONLY, MB_OK);
    // A copy, so that the loop does not depend on the document's own list while messages and view
    // updates run.
    const ClipBoardIdsSet entries = document->selectedIds;
    bool changed = false;
    for (const ClipBoardIds& entry : entries) {
        if (entry.project.IsEmpty())
            continue;
        // From here on, each way out of this pass calls GoBackToCorlinth first; otherwise the
        // document would stay in this project.
        document->SwitchToProject(entry.project, 1);
        // The edition only hides the menu items; the command itself asks for the right in every project.
        const ProjectContext* context = ProjectContext::Current();
        // A refusal concerns this project alone, and the loop goes on with the next one.
        if (context == nullptr || !context->UserHasPrivilege(rule.lock ? kLockRight : kUnlockRight)) {
            document->GoBackToCorlinth(1);
            MsgBoard::General(kLockRefusal, rule.lock ? IDS_LOCK_NO_RIGHT : IDS_UNLOCK_NO_RIGHT,
                              {entry.project});
            continue;
        }
        if (rule.askEachProject && AfxMessageBox(rule.question, MB_OKCANCEL) != IDOK) {
            document->GoBackToCorlinth(1);
            return;
        }
        // Objects already in the wanted state are passed over. A return of 0 from `change` means
        // success, and only then does the object count as changed.
        for (IDENT id : entry.ids)
            if (rule.isLocked(id) != rule.lock && rule.change(id) == 0) {
                changed = true;
                if (!rule.announceToSelf)
                    document->UpdateAllViews(&view, projecthint::kLocks.code);
            }
        document->GoBackToCorlinth(1);
    }
    // One call after the loop, in place of an update for each object.
    if (changed && rule.announceToSelf)
        view.TakeLockChange(&view);
}

int LockCommandState(const CommandStates::Inputs& in, bool lock)
{
    // Without the right the command is hidden, unless the schema level is set; having no rows
    // selected merely disables it.
    if (!(in.HasPrivilege(lock ? kLockRight : kUnlockRight) || in.schemaLevel) || !in.SelectionOff())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

void ShowViewAsFound(ProjectBaseTableView& view, bool found, const char* key, int targetType,
                     kw::res::StringId none)
{
    auto* document = dynamic_cast<ProjectDoc*>(view.GetDocument());
    if (document == nullptr)
        return;
    if (!found) {
        AfxMessageBox(none, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Source type and key are stored before ShowViewType, so that they are in the document by the
    // time the target view is asked for.
    document->viewAsSourceType = view.GetViewType();
    document->viewAsKey = key;
    view.ShowViewType(targetType);
}

bool ViewAsLeavingOut(ProjectBaseTableView& view, int targetType, const char* key, kw::res::StringId none,
                      const std::function<bool(IDENT)>& leaveOut, const std::function<void(IDENT, Ids&)>& map)
{
    Ids leftOut;
    const bool found = view.ViewAsById([&](IDENT id, Ids& out) {
        if (leaveOut(id))
            leftOut.Add(id);
        else
            map(id, out);
    });
    if (!leftOut.empty())
        AfxMessageBox(IDS_VIEWAS_PROCESS_ONLY_SKIPPED, MB_OK);
    // When nothing was found but some ids were left out, the notice above already explains it, and
    // the message `none` is not added.
    if (found || leftOut.empty())
        ShowViewAsFound(view, found, key, targetType, none);
    return found;
}

void AddViewAsId(quint32 id, Ids& out)
{
    // Neither 0 nor the null id stands for an object, so a lookup without a result adds nothing.
    if (id != 0 && id != GetNULL_IDENT())
        out.Add(id);
}
