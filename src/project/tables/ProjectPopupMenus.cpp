// The project tables' popup menus: the items the window's state hides go, the disabled ones are greyed,
// and separators left side by side are tidied away.
#include "ProjectBaseTableView.h"

#include <framework/ui/windows/CMenu.h>
#include <resources/common_ids.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/viewas_ids.h>

// State 0 greys the item, 1 enables it, and other values remove it. The result tells whether the
// item was in the menu beforehand, not whether it is there now; callers gather it to detect an
// incomplete resource menu.
bool ProjectBaseTableView::ApplyMenuItemState(UINT command, int state, CMenu& menu)
{
    // Must be read before any removal, since GetMenuState returns -1 for a missing item.
    const bool present = menu.GetMenuState(command, MF_BYCOMMAND) != UINT(-1);
    if (state == 0 || state == 1) {
        menu.EnableMenuItem(command, MF_BYCOMMAND | (state == 0 ? MF_GRAYED : MF_ENABLED));
        return present;
    }
    // The entry after Copy to Project goes with it, and goes first, because its position is found
    // through the command. With the command at position 4, entry 5 is removed and then the
    // command; a command in last place has no follower to remove.
    if (command == ID_PROJECT_COPY_TO_PROJECT) {
        for (UINT position = 0; position + 1 < menu.GetMenuItemCount(); ++position)
            if (menu.GetMenuItemID(int(position)) == command) {
                menu.RemoveMenu(position + 1, MF_BYPOSITION);
                break;
            }
    }
    menu.RemoveMenu(command, MF_BYCOMMAND);
    return present;
}

// Keeps at most one of the six action items, the one whose 1-based number is the action; action 5
// keeps items[4], Process. An action outside 1 to 6 counts as 0 and keeps none. False means that
// some expected item was missing.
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
            // The removal stands left of the && so that it still runs after an earlier item was
            // found missing.
            all = menu.RemoveMenu(command, MF_BYCOMMAND) && all;
            continue;
        }
        const int state = SelectionActionItemState(item);
        all = ApplyMenuItemState(command, state, menu) && all;
    }
    // With no action left, the entry now at the top goes as well. This has to follow the loop,
    // which takes the action items out first.
    if (action == 0)
        all = menu.DeleteMenu(0, MF_BYPOSITION) && all;
    return all;
}

void ProjectBaseTableView::TidyMenuSeparators(CMenu& menu)
{
    // GetMenuItemID gives 0 for a separator and -1 for a submenu. After a deletion the position
    // stays, because the next entry has moved into it: separator, A, separator, separator, B
    // becomes A, separator, B.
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

// The items are removed one by one although the whole entry is deleted afterwards: each removal
// proves that the item was there, and a missing one, or a missing submenu, makes the result false.
bool ProjectBaseTableView::RemoveToolsSubmenu(CMenu& menu, UINT position)
{
    CMenu* tools = menu.GetSubMenu(1);
    bool all = tools != nullptr;
    const UINT items[] = {ID_PROJECT_NEW_SAMPLE_SET_METHOD, ID_TOOLS_NEW_EXPORT_METHOD,
                          ID_TOOLS_NEW_INSTRUMENT_METHOD,   ID_TOOLS_NEW_METHOD_SET,
                          ID_TOOLS_NEW_PROCESSING_METHOD,   ID_TOOLS_NEW_PROCESSING_METHODS,
                          ID_PROJECT_CREATE_SAMPLE_SET};
    if (tools != nullptr)
        for (UINT command : items)
            all = tools->RemoveMenu(command, MF_BYCOMMAND) && all;
    return menu.DeleteMenu(position, MF_BYPOSITION) && all;
}

// Used in data-selection mode, where Copy always goes. When Delete or Paste is hidden, the entry
// then at the top is deleted too, so the order of these steps decides which entry position 0
// means.
bool ProjectBaseTableView::PruneEditItems(CMenu& menu)
{
    bool all = menu.RemoveMenu(ID_EDIT_COPY, MF_BYCOMMAND) != FALSE;
    const int deleteState = DeleteState();
    all = ApplyMenuItemState(ID_TABLE_DELETE_ROWS, deleteState, menu) && all;
    if (deleteState == CommandStates::Hidden)
        all = menu.DeleteMenu(0, MF_BYPOSITION) && all;
    const int pasteState = PasteState();
    all = ApplyMenuItemState(ID_EDIT_PASTE, pasteState, menu) && all;
    if (pasteState == CommandStates::Hidden)
        all = menu.DeleteMenu(0, MF_BYPOSITION) && all;
    return all;
}

// Runs the picked item. The edit items and printing are handled here and reset the command to 0,
// the value that also means nothing was picked.
int ProjectBaseTableView::DispatchPopupCommand(UINT& chosen)
{
    switch (chosen) {
    case 0:
        break;
    // The edit menu's delete id is translated to the project command, which is the one the result
    // and result set tables map to OnDeleteRows.
    case ID_TABLE_DELETE_ROWS:
        SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
        chosen = 0;
        break;
    case ID_EDIT_COPY:
        OnEditCopy();
        chosen = 0;
        break;
    case ID_EDIT_PASTE:
        OnEditPaste();
        chosen = 0;
        break;
    case ID_POPUP_PRINT_TABLE:
        OnPrintTable();
        chosen = 0;
        break;
    default:
        // The table's own handlers first, then the base's, as the menu bar reaches them.
        SendMessage(WM_COMMAND, chosen);
        break;
    }
    // Nonzero just for a command that was sent on as WM_COMMAND.
    return int(chosen);
}
