// A context menu: the first popup of a menu resource, with the items of other menus appended, shown at a
// point and answering the command the person chose.
#pragma once

#include <framework/ui/windows/CMenu.h>

class CWnd;

class MPopupMenu
{
public:
    // Loads the menu resource and takes its first popup; false when the resource names no popup.
    bool LoadMenu(UINT resourceId);
    // The popup to prune and grey before tracking; valid once loaded.
    CMenu& Menu() { return *m_popup; }
    bool IsLoaded() const { return m_popup != nullptr; }

    // Appends every entry of `other`, in order, keeping greyed states; a submenu is shared, not copied.
    MPopupMenu& operator+=(const CMenu& other);
    // Removes the entry holding the command; false when there is none.
    bool DeleteMenu(UINT command);

    // Shows the popup at the screen point for `owner`, whose update handlers run first; answers the
    // chosen command, 0 when the person chose none.
    UINT Track(CPoint screenPoint, CWnd* owner, UINT flags = TPM_RIGHTBUTTON | TPM_RETURNCMD);

private:
    CMenu m_resource;
    CMenu* m_popup = nullptr;
};
