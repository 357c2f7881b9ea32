// Menus as the programs edit them: a tree of items addressed by command or by position, loaded from a
// menu resource and changed at run time. Frames and popups show the tree through Qt menus, rebuilt from
// it each time a popup opens.
//
// Positions count as the framework counts them: while a maximised MDI child with a system menu is
// active, the menu bar that shows this menu has the child's system menu in front and its window
// buttons at the end, so GetMenuItemCount and positions include them.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>
#include <functional>
#include <memory>
#include <vector>

class CWnd;
class QMenu;
struct MenuNode;
using HMENU = MenuNode*;

namespace kw::res {
struct MenuResource;
struct MenuItem;
} // namespace kw::res

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_SYSMENU = 0x2000;

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The permanent CMenu of a menu handle (a popup's, a template's shared menu's).
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the compiled-in menu resource; FALSE when the id names none.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(const kw::res::MenuResource& resource);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // Reading
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;             // (UINT)-1 for a popup, 0 for a separator
    UINT GetMenuState(UINT nID, UINT nFlags) const; // (UINT)-1 when there is no such item
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CString GetMenuString(UINT nIDItem, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // Editing. For MF_POPUP, nIDNewItem is the popup's HMENU.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    // Removes the item; a popup stays usable through handles already taken.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    // Removes the item and destroys a popup it opens.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);

    // The popup (this menu or one below it) that holds the command, searching depth first; nullptr
    // when none does. pPosition receives the item's position in that popup.
    CMenu* FindPopupHolding(UINT nID, int* pPosition = nullptr);
    // Removes the separators that removing items left at either end or next to another.
    void RemoveRedundantSeparators();

    // Shows the menu as a context menu at screen point (x, y). With TPM_RETURNCMD returns the chosen
    // command (0 when none); otherwise sends WM_COMMAND to pWnd and returns whether one was chosen.
    // The owner gets WM_INITMENUPOPUP first, so its update handlers run.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);

    // The framework: system items shown in front of and behind the items (maximised MDI child).
    void SetSystemItems(int nLeading, int nTrailing);
    // Changes since creation, for views of the menu that rebuild themselves.
    unsigned GetVersion() const;
    // Fills a Qt menu with the items. onOpen runs before a popup below is shown (update handlers);
    // onChoose runs with the chosen command.
    void FillQMenu(QMenu* menu, const std::function<void(CMenu* popup, UINT index)>& onOpen,
                   const std::function<void(UINT nID)>& onChoose) const;

private:
    std::shared_ptr<MenuNode> m_owned; // set when this CMenu owns its menu
    bool m_permanent = false;          // the wrapper that lives inside its menu
    friend struct MenuNode;
};

// A test's stand-in for the user choosing from a context menu: answers the command to pick (0 for
// none). Installed, it replaces showing the menu.
using AfxPopupMenuHook = std::function<UINT(CMenu& menu)>;
void AfxSetPopupMenuHook(AfxPopupMenuHook hook);
