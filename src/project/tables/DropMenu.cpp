/*
 * Shows the drop menu at the pointer and turns the chosen item into a drop effect, with none for a
 * menu that fails to load or is dismissed.
 */
#include "DropMenu.h"

#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWnd.h>
#include <resources/copypaste_ids.h>

namespace DropMenu {

DROPEFFECT Choose(CWnd* owner, bool offerMove)
{
    CMenu resource;
    CMenu* popup = resource.LoadMenu(IDR_DROP_MENU) ? resource.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return DROPEFFECT_NONE;
    if (!offerMove)
        popup->DeleteMenu(ID_DROP_MOVE_HERE, MF_BYCOMMAND);
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 for none, instead of sending it
    // to the owner.
    const UINT chosen =
        UINT(popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, owner));
    if (chosen == UINT(ID_DROP_COPY_HERE))
        return DROPEFFECT_COPY;
    if (offerMove && chosen == UINT(ID_DROP_MOVE_HERE))
        return DROPEFFECT_MOVE;
    return DROPEFFECT_NONE;
}

} // namespace DropMenu
