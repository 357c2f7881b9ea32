// A list box whose items each carry a check box. A person ticks an item by clicking its box or with Space
// on the current item; each change a person makes sends CLBN_CHKCHANGE (WM_COMMAND) to the parent, a
// change made by code nothing. With BS_AUTOCHECKBOX (the default) a box has two states, with BS_AUTO3STATE
// three (0 clear, 1 ticked, 2 indeterminate); with BS_CHECKBOX or BS_3STATE only the program sets them.
#pragma once

#include <framework/ui/windows/CListBox.h>

inline constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    void SetCheckStyle(UINT nStyle);
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    // A disabled item shows its box greyed and cannot be ticked or selected.
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    void PrepareItems(int first, int last);
    bool m_bSettingCheck = false;
    UINT m_nStyle = BS_AUTOCHECKBOX;
};
