/*
 * Wraps the list control's item states and item data in row-based helpers, where -1 stands for no
 * row.
 */
#include <base/ui/MListCtrl.h>

IMPLEMENT_DYNAMIC(MListCtrl, CListCtrl)

MListCtrl::MListCtrl() = default;

MListCtrl::~MListCtrl() = default;

std::vector<int> MListCtrl::GetSelectedItems() const
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

int MListCtrl::GetFirstSelected() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

void MListCtrl::SelectOnly(int nItem)
{
    // Walks a copy of the selection, so clearing rows does not disturb the search for the next
    // one.
    for (const int row : GetSelectedItems()) {
        if (row != nItem)
            SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Any row out of range, not just -1, leaves the selection empty.
    if (nItem >= 0 && nItem < GetItemCount()) {
        SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(nItem, FALSE);
    }
}

// Searches from the top, so the first of several rows with equal data wins.
int MListCtrl::FindItemData(DWORD_PTR data) const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetItemData(row) == data)
            return row;
    }
    return -1;
}
