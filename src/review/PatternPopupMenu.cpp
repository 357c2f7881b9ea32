/*
 * Copies the items of a loaded popup, in their order, to the front of another menu; if the
 * resource fails to load, that menu stays unchanged.
 */
#include "PatternPopupMenu.h"

#include <framework/core/CString.h>
#include <framework/ui/windows/CMenu.h>

void PrependPatternPopup(CMenu& menu, unsigned resource)
{
    CMenu loaded;
    CMenu* popup = loaded.LoadMenu(resource) ? loaded.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    const UINT count = popup->GetMenuItemCount();
    for (UINT i = 0; i < count; ++i) {
        const UINT id = popup->GetMenuItemID(int(i));
        // Separators have the id 0.
        if (id == 0)
            menu.InsertMenu(i, MF_BYPOSITION | MF_SEPARATOR);
        else
            menu.InsertMenu(i, MF_BYPOSITION | MF_STRING, id, popup->GetMenuString(id, MF_BYCOMMAND).GetString());
    }
}
