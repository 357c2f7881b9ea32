// The right-click menu every project table shows: one skeleton, the tables' differences through the
// popup hooks. The menu is shown only when the resource menus hold every item the skeleton expects, so a
// menu that lost an item never offers a half-pruned list.
#include "ProjectBaseTableView.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/ui/MPopupMenu.h>
#include <framework/ui/windows/CMenu.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/objtables_ids.h>
#include <resources/procserver_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kPopupAuditTrailRight = 62;

// Without a current project context the answer is no. Otherwise the user needs the right, and the
// context must have either its audit trail or IsCorlinth() set.
bool popupMayShowAuditTrail()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kPopupAuditTrailRight) &&
           (context->AuditTrail() || context->IsCorlinth());
}

} // namespace

void ProjectBaseTableView::ExecutePopupMenu(CPoint screenPoint)
{
    // The edit menu is loaded anew for each popup because the pruning removes items from it. It
    // must outlive the call below, which works on its submenu.
    CMenu edit;
    if (!edit.LoadMenu(IDR_TABLE_EDIT_POPUP) || edit.GetSubMenu(0) == nullptr)
        return;
    ExecutePopupMenu(screenPoint.x, screenPoint.y, *edit.GetSubMenu(0));
}

// Hook that lets a table refuse an action; 0 makes PruneSelectionPopup drop all six action items.
int ProjectBaseTableView::PopupSelectionAction(int action)
{
    return action >= 1 && action <= 6 ? action : 0;
}

// Returns -1 without showing a menu when the document, a menu resource, the View As submenu or an
// expected item is missing. Otherwise it returns what DispatchPopupCommand makes of the choice.
int ProjectBaseTableView::ExecutePopupMenu(int x, int y, CMenu& editMenu)
{
    const ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return -1;
    bool found = editMenu.RemoveMenu(ID_EDIT_CUT, MF_BYCOMMAND) != FALSE;
    // Each state passes through PopupItemState, so a table can override it. The call precedes &&
    // found so that later items are still processed after a miss.
    auto apply = [this, &found](UINT command, int state, CMenu& menu) {
        found = ApplyMenuItemState(command, PopupItemState(command, state), menu) && found;
    };
    MPopupMenu menu;
    CMenu* popup = nullptr;
    // In data-selection mode the menu shrinks to the one action asked for. PopupItemState is not
    // consulted on this path.
    if (document->dataSelectionMode == 1 && document->action != 0) {
        found = PruneEditItems(editMenu) && found;
        if (!menu.LoadMenu(IDR_SELECTION_POPUP))
            return -1;
        popup = &menu.Menu();
        found = PruneSelectionPopup(*popup, PopupSelectionAction(document->action)) && found;
    } else {
        if (!menu.LoadMenu(IDR_PROJECT_TABLE_POPUP))
            return -1;
        popup = &menu.Menu();
        found = RemoveToolsSubmenu(*popup, 1) && found;
        apply(ID_EDIT_PASTE, PasteState(), editMenu);
        apply(ID_EDIT_COPY, CopyToProjectCommandState(), editMenu);
        apply(ID_TABLE_DELETE_ROWS, DeleteState(), editMenu);
        // Items proposed as Hidden are still listed, for two reasons: a table may bring them back
        // through PopupItemState, as the peak table does with Compare, and their absence from the
        // resource must be noticed.
        apply(ID_OPEN_SELECTED_OBJECT, CommandStates::Hidden, *popup);
        apply(ID_METHOD_ACCESS, CommandStates::Hidden, *popup);
        apply(ID_METHOD_DIFFERENCES, MethodDifferencesState(), *popup);
        apply(ID_PROJECT_PROCESS, ProcessCommandState(false), *popup);
        apply(ID_PROJECT_SUBMIT_EXPORT, SelectionActionCommandState(false), *popup);
        apply(ID_PROJECT_PROCESS_REPORT, ProcessAndReportCommandState(false), *popup);
        apply(ID_PROJECT_REVIEW, ReviewCommandState(), *popup);
        apply(ID_PROJECT_COMPARE, CommandStates::Hidden, *popup);
        apply(ID_PROJECT_REPORT, ReportCommandState(), *popup);
        apply(ID_PROJECT_VIEW_REPORTS, ViewReportsCommandState(), *popup);
        apply(ID_PROJECT_SAMPLE_TABLE, OpenInSampleTableCommandState(), *popup);
        apply(ID_PROJECT_ADHOC_SAMPLE_SET, AdhocSampleSetCommandState(), *popup);
        apply(ID_PROJECT_RUN_SAMPLES, CommandStates::Hidden, *popup);
        apply(ID_PROJECT_COPY_TO_PROJECT, CopyToProjectCommandState(), *popup);
        const bool edition = Environment::IsTolvane2();
        apply(ID_PROJECT_LOCK, edition ? CommandStates::Hidden : LockState(), *popup);
        apply(ID_PROJECT_UNLOCK, edition ? CommandStates::Hidden : UnlockState(), *popup);
        apply(ID_PROJECT_RELEASE_EDIT_MARK, CommandStates::Hidden, *popup);
    }

    // View As has to be the last entry of the popup. For an empty popup the subtraction wraps
    // round, but the count is checked before the value is used.
    const UINT last = popup->GetMenuItemCount() - 1;
    CMenu* viewAs = popup->GetMenuItemCount() > 0 ? popup->GetSubMenu(int(last)) : nullptr;
    if (viewAs == nullptr)
        return -1;
    // The check runs before the audit trail is dropped from the list, so a resource lacking that
    // item is noticed even for a user who may not see it.
    std::vector<UINT> offered = PopupViewAsCommands();
    for (UINT command : offered)
        found = viewAs->GetMenuState(command, MF_BYCOMMAND) != UINT(-1) && found;
    if (!popupMayShowAuditTrail())
        std::erase(offered, UINT(ID_VIEW_AS_AUDIT_TRAIL));
    // Runs from the end so that a removal does not shift entries still to be visited. Separators
    // have id 0, which is not offered, so they go too.
    for (UINT position = viewAs->GetMenuItemCount(); position-- > 0;) {
        const UINT command = viewAs->GetMenuItemID(int(position));
        if (std::find(offered.begin(), offered.end(), command) == offered.end())
            viewAs->RemoveMenu(position, MF_BYPOSITION);
    }
    // A submenu is greyed by position, and the position still holds because the popup itself has
    // not changed since it was taken.
    if (PopupViewAsGreyed())
        popup->EnableMenuItem(last, MF_BYPOSITION | MF_GRAYED);
    if (viewAs->GetMenuItemCount() == 0)
        popup->DeleteMenu(last, MF_BYPOSITION);
    // Checked once all the pruning is done, just before anything is shown.
    if (!found)
        return -1;

    menu += editMenu;
    // Has to come after the removals, which are what leave separators at the top or side by side.
    TidyMenuSeparators(*popup);
    UINT chosen = menu.Track(CPoint(x, y), this);
    return DispatchPopupCommand(chosen);
}
