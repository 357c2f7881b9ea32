// Push buttons, check boxes, radio buttons and group boxes (BS_* picks which). A click by the user
// sends BN_CLICKED; an automatic radio button clears the others of its group first. An owner-drawn push
// button (BS_OWNERDRAW) asks its parent to draw it (WM_DRAWITEM, OwnerDraw.h) each time it shows; a
// parent that leaves that to the default procedure lets DrawItem draw it.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <vector>

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
    // Makes the button the default one (Enter presses it) or a plain one.
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    BOOL IsRadio() const;
    BOOL IsCheckBox() const;
    BOOL IsPushButton() const;
    // Where the keyboard enters this radio button's group: its checked button, as a person expects the
    // focus on the choice made; this button when it is no radio button or none of its group is checked.
    CWnd* GroupEntry();
    // The radio buttons of this button's group: from the sibling that starts the group to the next one.
    std::vector<CButton*> RadioGroup() const;
    // Draws an owner-drawn button its parent did not draw; the default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void ApplyWindowText() override;

private:
    void OnUserClick();
};
