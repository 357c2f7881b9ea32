// The project tables' popup menus: the items the window's state hides go, the disabled ones are greyed,
// and separators left side by side are tidied away.
#include "ProjectBaseTableView.h"

#include <framework/ui/windows/CMenu.h>
#include <resources/handoff_ids.h>
#include <resources/project_ids.h>

namespace {

// Copy to project: its separator goes with it.
constexpr UINT kPopupCopyToProject = 22831;

} // namespace

bool ProjectBaseTableView::ApplyMenuItemState(UINT command, int state, CMenu& menu)
{
    const bool present = menu.GetMenuState(command, MF_BYCOMMAND) != UINT(-1);
    if (state == 0 || state == 1) {
        menu.EnableMenuItem(command, MF_BYCOMMAND | (state == 0 ? MF_GRAYED : MF_ENABLED));
        return present;
    }
    if (command == kPopupCopyToProject) {
        for (UINT position = 0; position + 1 < menu.GetMenuItemCount(); ++position)
            if (menu.GetMenuItemID(int(position)) == command) {
                menu.RemoveMenu(position + 1, MF_BYPOSITION);
                break;
            }
    }
    menu.RemoveMenu(command, MF_BYCOMMAND);
    return present;
}

bool ProjectBaseTableView::PruneSelectionPopup(CMenu& menu, int action)
{
    if (action < 1 || action > 6)
        action = 0;
    const UINT items[6] = {ID_PROJECT_LOAD_SELECTED, ID_PROJECT_REVIEW,  ID_PROJECT_REPORT,
                           ID_PROJECT_COMPARE,       ID_PROJECT_PROCESS, ID_PROJECT_PROCESS_REPORT};
    bool all = true;
    for (int item = 1; item <= 6; ++item) {
        const UINT command = items[item - 1];
        if (item != action) {
            all = menu.RemoveMenu(command, MF_BYCOMMAND) && all;
            continue;
        }
        const int state = SelectionActionItemState(item);
        all = ApplyMenuItemState(command, state, menu) && all;
    }
    if (action == 0)
        all = menu.DeleteMenu(0, MF_BYPOSITION) && all;
    return all;
}

void ProjectBaseTableView::TidyMenuSeparators(CMenu& menu)
{
    UINT position = 0;
    while (position < menu.GetMenuItemCount()) {
        const bool separator = menu.GetMenuItemID(int(position)) == 0;
        const bool afterSeparator = position > 0 && menu.GetMenuItemID(int(position) - 1) == 0;
        if (separator && (position == 0 || afterSeparator))
            menu.DeleteMenu(position, MF_BYPOSITION);
        else
            ++position;
    }
}
