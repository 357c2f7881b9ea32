// The suite's list control: a report list with whole-row selection and the helpers the dialogs share.
#pragma once

#include <framework/ui/windows/CListCtrl.h>
#include <vector>

class MListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(MListCtrl)
public:
    MListCtrl();
    ~MListCtrl() override;

    // The selected rows, top to bottom.
    std::vector<int> GetSelectedItems() const;
    // The first selected row, -1 for none.
    int GetFirstSelected() const;
    // Selects (and focuses) only this row; -1 clears the selection.
    void SelectOnly(int nItem);
    // The row whose item data is `data`, -1 for none.
    int FindItemData(DWORD_PTR data) const;
};
