/*
 * Keeps a menu as a tree of MenuNode objects that CMenu reads and edits, and mirrors that tree
 * into Qt menus for display. A CMenu is a thin handle: m_hMenu points at a node and m_owned, when
 * set, shares ownership of it, while a popup is reached through the permanent wrapper stored
 * inside its node. Lookups go through MenuNode::resolve, which turns a command or position into an
 * owning node and an index; inserting or removing an item then raises that node's version.
 * TrackPopupMenu lets the owner update the items first, then shows them and returns or posts the
 * choice.
 */
#include "CMenu.h"

#include "CWnd.h"
#include "ExceptionBarrier.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <framework/core/IncomingCallGate.h>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CMenu, CObject)

struct MenuItemData
{
    // Left at 0 for popups and separators; TrackPopupMenu likewise takes 0 to mean that nothing
    // was chosen.
    UINT id = 0;
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_DEFAULT
    CString text;
    // Shared, because a CMenu, a second parent item or a removed list may hold the same popup.
    std::shared_ptr<MenuNode> popup;
};

// One level of a menu. It has to be owned by a shared_ptr, since Attach and nodeFromHandle recover
// ownership from the raw handle through shared_from_this.
struct MenuNode : std::enable_shared_from_this<MenuNode>
{
    MenuNode()
    {
        // The wrapper points back at its own node without owning it: m_owned stays empty, so there
        // is no reference cycle. Being permanent, it refuses Attach and DestroyMenu, and
        // CreateMenu fails because the handle is already set.
        wrapper.m_hMenu = this;
        wrapper.m_permanent = true;
    }
    ~MenuNode() { wrapper.m_hMenu = nullptr; }

    std::vector<MenuItemData> items;
    // Popups taken out by RemoveMenu live on with this menu, so handles taken earlier stay valid.
    std::vector<std::shared_ptr<MenuNode>> removed;
    CMenu wrapper;
    // Counts of system items before and after the real ones. They exist as numbers only and have
    // no entry in items, so a caller's position must have leading subtracted before it can index
    // the vector.
    int leading = 0;
    int trailing = 0;
    // Counts changes to this level alone; an edit inside a popup raises the popup's count, not its
    // parent's.
    unsigned version = 0;

    // The node and index of an item; false when there is none (or it is a system item).
    bool resolve(UINT nPosition, UINT nFlags, MenuNode*& owner, size_t& index)
    {
        // Positions are looked up in this level only. With leading 1 and three items, position 1
        // gives index 0, while positions 0 and 4 are outside the items and fail.
        if ((nFlags & MF_BYPOSITION) != 0) {
            const long p = static_cast<long>(nPosition) - leading;
            if (p < 0 || p >= static_cast<long>(items.size())) {
                return false;
            }
            owner = this;
            index = static_cast<size_t>(p);
            return true;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuItemData& item = items[i];
            // Popups and separators never match by command, so a search for 0 cannot stop at a
            // separator.
            if (item.popup == nullptr && (item.flags & MF_SEPARATOR) == 0 && item.id == nPosition) {
                owner = this;
                index = i;
                return true;
            }
            // Depth first: a match inside an earlier popup wins over a later item of this level,
            // and owner then names the nested node. Callers must edit through owner, not through
            // the menu they started from.
            if (item.popup != nullptr && item.popup->resolve(nPosition, nFlags, owner, index)) {
                return true;
            }
        }
        return false;
    }
};

namespace {

AfxPopupMenuHook g_popupHook;

// The handle must belong to a living node; only null is checked for. The result shares ownership
// with the existing holders.
std::shared_ptr<MenuNode> nodeFromHandle(UINT_PTR handle)
{
    auto* node = reinterpret_cast<MenuNode*>(handle);
    return node != nullptr ? node->shared_from_this() : nullptr;
}

// Appends the resource items to node, recursing into popups, so the resource's nesting is rebuilt
// one MenuNode per level.
void fillFromResource(MenuNode& node, std::span<const kw::res::MenuItem> items)
{
    using Type = kw::res::MenuItem::Type;
    for (const kw::res::MenuItem& src : items) {
        MenuItemData item;
        item.text = CString(std::string(src.text));
        if ((src.flags & kw::res::MenuItem::Checked) != 0) {
            item.flags |= MF_CHECKED;
        }
        if ((src.flags & kw::res::MenuItem::Grayed) != 0) {
            item.flags |= MF_GRAYED;
        }
        switch (src.type) {
        case Type::Separator:
            // Assigned rather than added, which drops any checked or grayed flag read above.
            item.flags = MF_SEPARATOR;
            break;
        case Type::Popup:
            item.flags |= MF_POPUP;
            item.popup = std::make_shared<MenuNode>();
            fillFromResource(*item.popup, src.items);
            break;
        case Type::Command:
            item.id = src.command;
            break;
        }
        node.items.push_back(std::move(item));
    }
}

} // namespace

void AfxSetPopupMenuHook(AfxPopupMenuHook hook)
{
    g_popupHook = std::move(hook);
}

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    if (!m_permanent) {
        DestroyMenu();
    }
}

// The returned wrapper lives inside the node, so it is valid just as long as the menu is, and the
// caller must not delete it.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return hMenu != nullptr ? &hMenu->wrapper : nullptr;
}

// Fails when a menu is already held, which also makes a second LoadMenu on the same object fail
// instead of adding to the first menu.
BOOL CMenu::CreateMenu()
{
    if (m_hMenu != nullptr) {
        return FALSE;
    }
    m_owned = std::make_shared<MenuNode>();
    m_hMenu = m_owned.get();
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const kw::res::MenuResource* resource = Resources::menu(kw::res::MenuId(nIDResource));
    return resource != nullptr ? LoadMenu(*resource) : FALSE;
}

BOOL CMenu::LoadMenu(const kw::res::MenuResource& resource)
{
    if (!CreateMenu()) {
        return FALSE;
    }
    fillFromResource(*m_hMenu, resource.items);
    return TRUE;
}

// Gives up this object's share. The node itself survives while a parent item or another CMenu
// still holds it.
BOOL CMenu::DestroyMenu()
{
    if (m_permanent || m_hMenu == nullptr) {
        return FALSE;
    }
    m_hMenu = nullptr;
    m_owned.reset();
    return TRUE;
}

// Takes a share in the menu rather than sole ownership, so destroying this CMenu later leaves
// other holders unaffected.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_permanent || m_hMenu != nullptr || hMenu == nullptr) {
        return FALSE;
    }
    m_owned = hMenu->shared_from_this();
    m_hMenu = hMenu;
    return TRUE;
}

// Hands out the raw handle and parks the ownership in a static list. A permanent wrapper just
// returns its handle and stays attached.
HMENU CMenu::Detach()
{
    if (m_permanent) {
        return m_hMenu;
    }
    HMENU h = m_hMenu;
    // The menu now lives as long as whatever it was attached to (a parent menu, a frame) holds it.
    if (m_owned != nullptr) {
        // Allocated once and never freed, so parked menus are not destroyed by static destruction
        // at exit.
        static std::vector<std::shared_ptr<MenuNode>>* const detached =
            new std::vector<std::shared_ptr<MenuNode>>;
        // Entries that nobody else holds are dropped here, before the new one is added, so the
        // menu being detached survives this call. Its handle must be attached somewhere before the
        // next Detach, or that call destroys it.
        std::erase_if(*detached, [](const auto& n) { return n.use_count() == 1; });
        detached->push_back(std::move(m_owned));
    }
    m_hMenu = nullptr;
    return h;
}

UINT CMenu::GetMenuItemCount() const
{
    if (m_hMenu == nullptr) {
        return static_cast<UINT>(-1);
    }
    return static_cast<UINT>(m_hMenu->leading + static_cast<int>(m_hMenu->items.size()) + m_hMenu->trailing);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (m_hMenu == nullptr || nPos < 0) {
        return 0;
    }
    const int p = nPos - m_hMenu->leading;
    if (p < 0) {
        return static_cast<UINT>(-1); // the system menu is a popup
    }
    const int n = static_cast<int>(m_hMenu->items.size());
    if (p >= n) {
        static const UINT buttons[] = {0xF020u /*minimise*/, 0xF120u /*restore*/, 0xF060u /*close*/};
        const int b = p - n;
        // The buttons are taken from the end of the table, so close is always last. With trailing
        // 3 the first is minimise (index 0); with trailing 1 it is close (index 2). Trailing must
        // not exceed 3.
        return b < m_hMenu->trailing ? buttons[3 - m_hMenu->trailing + b] : 0;
    }
    const MenuItemData& item = m_hMenu->items[static_cast<size_t>(p)];
    if (item.popup != nullptr) {
        return static_cast<UINT>(-1);
    }
    return (item.flags & MF_SEPARATOR) != 0 ? 0 : item.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nID, nFlags, owner, index)) {
        return static_cast<UINT>(-1);
    }
    const MenuItemData& item = owner->items[index];
    UINT state = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_DEFAULT);
    if (item.popup != nullptr) {
        // The popup's item count goes into the bits from 8 up: three items give 0x0310. Test
        // MF_POPUP before MF_SEPARATOR, as a popup of eight items gives 0x0810, which contains
        // both bits.
        state |= MF_POPUP | (static_cast<UINT>(item.popup->items.size()) << 8);
    }
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nIDItem, nFlags, owner, index)) {
        return 0;
    }
    rString = owner->items[index].text;
    return rString.GetLength();
}

CString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    CString s;
    GetMenuString(nIDItem, s, nFlags);
    return s;
}

// Positions of system items fail in resolve and so give nullptr, as do commands and separators.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || nPos < 0 ||
        !m_hMenu->resolve(static_cast<UINT>(nPos), MF_BYPOSITION, owner, index)) {
        return nullptr;
    }
    const auto& popup = owner->items[index].popup;
    return popup != nullptr ? &popup->wrapper : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem)
{
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    // Leading is added because InsertMenu subtracts it again; the new item lands after the last
    // real item and before the trailing window buttons.
    return InsertMenu(static_cast<UINT>(m_hMenu->leading + static_cast<int>(m_hMenu->items.size())),
                      nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

// By position the item goes into this level; by command it goes in front of the item found,
// possibly inside a nested popup. For MF_POPUP the new item shares ownership of the popup, so the
// caller's CMenu may go away afterwards.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem)
{
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    MenuItemData item;
    item.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
    item.text = lpszNewItem;
    if ((nFlags & MF_POPUP) != 0) {
        item.popup = nodeFromHandle(nIDNewItem);
        if (item.popup == nullptr) {
            return FALSE;
        }
    } else if ((nFlags & MF_SEPARATOR) == 0) {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    MenuNode* owner = m_hMenu;
    size_t index = m_hMenu->items.size();
    if ((nFlags & MF_BYPOSITION) != 0) {
        const long p = static_cast<long>(nPosition) - m_hMenu->leading;
        // Past the end (including (UINT)-1) appends, as Win32 does.
        index = p < 0 ? 0 : std::min(static_cast<size_t>(p), m_hMenu->items.size());
    } else if (!m_hMenu->resolve(nPosition, MF_BYCOMMAND, owner, index)) {
        return FALSE;
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    ++owner->version;
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nPosition, nFlags, owner, index)) {
        return FALSE;
    }
    MenuItemData& item = owner->items[index];
    // An existing check mark survives a change by position. By command, it is cleared again below
    // unless nFlags carries MF_CHECKED.
    const UINT kept = item.flags & MF_CHECKED;
    item.flags =
        (nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT)) | kept;
    if ((nFlags & MF_CHECKED) == 0 && (nFlags & MF_BYPOSITION) == 0) {
        item.flags &= ~MF_CHECKED;
    }
    item.text = lpszNewItem;
    if ((nFlags & MF_POPUP) != 0) {
        item.popup = nodeFromHandle(nIDNewItem);
        item.id = 0;
    } else {
        item.popup.reset();
        item.id = (nFlags & MF_SEPARATOR) != 0 ? 0 : static_cast<UINT>(nIDNewItem);
    }
    ++owner->version;
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nPosition, nFlags, owner, index)) {
        return FALSE;
    }
    if (owner->items[index].popup != nullptr) {
        // Kept by the menu the call was made on, which may be an ancestor of the popup's direct
        // parent. Without this share the popup could die with the erase.
        m_hMenu->removed.push_back(owner->items[index].popup);
    }
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    ++owner->version;
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nPosition, nFlags, owner, index)) {
        return FALSE;
    }
    // Erasing the item releases its share of a popup, which is destroyed unless someone else holds
    // it.
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    ++owner->version;
    return TRUE;
}

// nEnable carries both the new state and the way to address the item. Returns the previous gray
// and disabled bits, so 0 means it was enabled, and (UINT)-1 that it was not found.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nIDEnableItem, nEnable, owner, index)) {
        return static_cast<UINT>(-1);
    }
    MenuItemData& item = owner->items[index];
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    const UINT next = nEnable & (MF_GRAYED | MF_DISABLED);
    // The version moves only on a real change, so repeating the same state does not make views
    // rebuild.
    if (previous != next) {
        item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | next;
        ++owner->version;
    }
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nIDCheckItem, nCheck, owner, index)) {
        return static_cast<UINT>(-1);
    }
    MenuItemData& item = owner->items[index];
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    ++owner->version;
    return previous;
}

// Walks the whole range, checking nIDItem and unchecking the others. Missing ids are skipped; the
// result is TRUE only when nIDItem lies in the range and exists.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    BOOL found = FALSE;
    for (UINT id = nIDFirst; id <= nIDLast; ++id) {
        if (CheckMenuItem(id, nFlags | (id == nIDItem ? MF_CHECKED : MF_UNCHECKED)) !=
                static_cast<UINT>(-1) &&
            id == nIDItem) {
            found = TRUE;
        }
    }
    return found;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND, owner, index)) {
        return FALSE;
    }
    // Clears the flag throughout the level that holds the item, so a level has at most one
    // default.
    for (MenuItemData& item : owner->items) {
        item.flags &= ~MF_DEFAULT;
    }
    owner->items[index].flags |= MF_DEFAULT;
    return TRUE;
}

CMenu* CMenu::FindPopupHolding(UINT nID, int* pPosition)
{
    MenuNode* owner = nullptr;
    size_t index = 0;
    if (m_hMenu == nullptr || !m_hMenu->resolve(nID, MF_BYCOMMAND, owner, index)) {
        return nullptr;
    }
    if (pPosition != nullptr) {
        *pPosition = static_cast<int>(index) + owner->leading;
    }
    return &owner->wrapper;
}

void CMenu::RemoveRedundantSeparators()
{
    const auto separator = [this](int position) {
        return position >= 0 && position < int(GetMenuItemCount()) && GetMenuItemID(position) == 0 &&
               GetSubMenu(position) == nullptr;
    };
    if (separator(0))
        DeleteMenu(0, MF_BYPOSITION);
    if (const int end = int(GetMenuItemCount()) - 1; separator(end))
        DeleteMenu(UINT(end), MF_BYPOSITION);
    // Runs from the end so that a deletion does not shift positions still to be visited. For A,
    // separator, separator, B it deletes position 2 and keeps position 1.
    for (int i = int(GetMenuItemCount()) - 1; i > 0; --i)
        if (separator(i) && separator(i - 1))
            DeleteMenu(UINT(i), MF_BYPOSITION);
}

void CMenu::SetSystemItems(int nLeading, int nTrailing)
{
    if (m_hMenu != nullptr && (m_hMenu->leading != nLeading || m_hMenu->trailing != nTrailing)) {
        m_hMenu->leading = nLeading;
        m_hMenu->trailing = nTrailing;
        ++m_hMenu->version;
    }
}

unsigned CMenu::GetVersion() const
{
    return m_hMenu != nullptr ? m_hMenu->version : 0;
}

// Rebuilds the Qt menu for one level. Popups start empty and are filled when they are about to
// show, through the same function, so both callbacks are copied into the connections.
void CMenu::FillQMenu(QMenu* menu, const std::function<void(CMenu* popup, UINT index)>& onOpen,
                      const std::function<void(UINT nID)>& onChoose) const
{
    // QMenu::clear removes the actions but not the child menus made by addMenu, which would
    // otherwise pile up with each refill.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        delete sub;
    }
    menu->clear();
    if (m_hMenu == nullptr) {
        return;
    }
    UINT index = 0;
    for (const MenuItemData& item : m_hMenu->items) {
        const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
        } else if (item.popup != nullptr) {
            QMenu* sub = menu->addMenu(item.text.toQString());
            sub->setEnabled(enabled);
            // Weak, so an open Qt menu does not keep a removed popup alive; if the node has gone,
            // opening does nothing. The lock holds it while the callbacks run.
            std::weak_ptr<MenuNode> weak = item.popup;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [weak, sub, index, onOpen, onChoose] {
                kw::ui::callGuarded(nullptr, [&] {
                    if (const auto node = weak.lock()) {
                        // Must precede the fill, since the handlers may add, remove or gray items
                        // of this popup.
                        onOpen(&node->wrapper, index);
                        node->wrapper.FillQMenu(sub, onOpen, onChoose);
                    }
                });
            });
        } else {
            QAction* action = menu->addAction(item.text.toQString());
            action->setEnabled(enabled);
            action->setData(item.id);
            if ((item.flags & MF_CHECKED) != 0) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, menu,
                             [id, onChoose] { kw::ui::callGuarded(nullptr, [&] { onChoose(id); }); });
        }
        // Separators count too, so index is the item's place in the vector, without the leading
        // system items.
        ++index;
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT*)
{
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    // The owner may be destroyed by its own handlers or while the menu is open, so it is looked up
    // again before each use.
    const CWnd::Guard owner(pWnd);
    auto onOpen = [owner](CMenu* popup, UINT index) {
        if (CWnd* w = owner.get(); w != nullptr && w->m_hWnd != nullptr) {
            // wParam carries a CMenu pointer, not an HMENU, and receivers must cast it
            // accordingly.
            w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                           MAKELPARAM(static_cast<WORD>(index), 0));
        }
    };
    // Runs before the hook as well, so the enabled state tested below is the updated one.
    onOpen(this, 0);
    UINT chosen = 0;
    // The menu tracks in a loop of its own: calls from other programs wait until it has closed.
    const IncomingCallGate::Hold tracking;
    if (g_popupHook) {
        chosen = g_popupHook(*this);
        const UINT state = chosen != 0 ? GetMenuState(chosen, MF_BYCOMMAND) : 0;
        if (chosen != 0 && (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0)) {
            // Nobody can pick an item that is missing or disabled.
            qWarning("Context menu: command %u cannot be chosen", chosen);
            chosen = 0;
        }
    } else {
        QMenu menu;
        FillQMenu(&menu, onOpen, [&chosen](UINT nID) { chosen = nID; });
        menu.exec(QPoint(x, y));
    }
    if ((nFlags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(chosen);
    }
    if (chosen != 0) {
        if (CWnd* w = owner.get()) {
            // Posted, so the command runs after this function has returned and the menu is gone.
            w->PostMessage(WM_COMMAND, chosen, 0);
        }
    }
    return chosen != 0 ? TRUE : FALSE;
}
