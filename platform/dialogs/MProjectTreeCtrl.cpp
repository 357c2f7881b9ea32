/*
 * Finds projects by name in a tree of any depth and reads the selected one back. Both go by the
 * mark in the item data.
 */
#include "MProjectTreeCtrl.h"

IMPLEMENT_DYNAMIC(MProjectTreeCtrl, CTreeCtrl)

HTREEITEM MProjectTreeCtrl::findProject(HTREEITEM first, const CString& name) const
{
    // Depth first: an item is tested before its children, and the first match in tree order wins.
    // Children of grouping items are searched as well.
    for (HTREEITEM item = first; item != nullptr; item = GetNextSiblingItem(item)) {
        if (GetItemData(item) == ProjectItem && GetItemText(item).CompareNoCase(name) == 0) {
            return item;
        }
        if (HTREEITEM inside = findProject(GetChildItem(item), name)) {
            return inside;
        }
    }
    return nullptr;
}

bool MProjectTreeCtrl::SelectItemByName(const CString& name)
{
    HTREEITEM item = findProject(GetRootItem(), name);
    if (item == nullptr) {
        return false;
    }
    SelectItem(item);
    EnsureVisible(item);
    return true;
}

bool MProjectTreeCtrl::GetSelectedProjectName(CString& name) const
{
    HTREEITEM item = GetSelectedItem();
    if (item == nullptr || GetItemData(item) != ProjectItem) {
        return false;
    }
    name = GetItemText(item);
    return true;
}
