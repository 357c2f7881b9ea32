/*
 * Keeps a loaded menu resource and works on its first popup, which the resource owns. LoadMenu
 * must succeed first; until then appending, deleting and tracking do nothing.
 */
#include "MPopupMenu.h"

#include <framework/ui/windows/CWnd.h>

bool MPopupMenu::LoadMenu(UINT resourceId)
{
    // Dropped before the old menu is destroyed, since it points into that menu and would dangle if
    // the new load failed.
    m_popup = nullptr;
    if (m_resource.GetSafeHmenu() != nullptr)
        m_resource.DestroyMenu();
    if (!m_resource.LoadMenu(resourceId))
        return false;
    m_popup = m_resource.GetSubMenu(0);
    return m_popup != nullptr;
}

MPopupMenu& MPopupMenu::operator+=(const CMenu& other)
{
    if (m_popup == nullptr)
        return *this;
    for (UINT position = 0; position < other.GetMenuItemCount(); ++position) {
        const UINT id = other.GetMenuItemID(int(position));
        const UINT state =
            other.GetMenuState(position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        const CString text = other.GetMenuString(position, MF_BYPOSITION);
        // An id of 0 marks a separator and UINT(-1) an entry that opens a submenu.
        if (id == 0)
            m_popup->AppendMenu(MF_SEPARATOR);
        else if (CMenu* submenu = id == UINT(-1) ? other.GetSubMenu(int(position)) : nullptr)
            m_popup->AppendMenu(MF_POPUP | state, reinterpret_cast<UINT_PTR>(submenu->GetSafeHmenu()), text);
        else
            m_popup->AppendMenu(MF_STRING | state, id, text);
    }
    return *this;
}

bool MPopupMenu::DeleteMenu(UINT command)
{
    return m_popup != nullptr && m_popup->DeleteMenu(command, MF_BYCOMMAND);
}

UINT MPopupMenu::Track(CPoint screenPoint, CWnd* owner, UINT flags)
{
    if (m_popup == nullptr)
        return 0;
    // TPM_RETURNCMD is forced in whatever the caller passes, because the result is read as a
    // command id.
    return UINT(m_popup->TrackPopupMenu(flags | TPM_RETURNCMD, screenPoint.x, screenPoint.y, owner));
}
