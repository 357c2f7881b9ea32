// The state of one user-interface item (menu item, status pane, bar button) that update handlers set.
#pragma once

#include <framework/ui/windows/WinTypes.h>

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // position of the item in its menu or bar
    CMenu* m_pMenu = nullptr;    // set when the item is a menu item
    CMenu* m_pSubMenu = nullptr; // set when the item opens a popup
    CWnd* m_pOther = nullptr;    // set when the item is another window (bar, control)
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);

    // Lets the next object in the routing order update the item too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler found by routing through pTarget; when none answers and
    // bDisableIfNoHandler is set, disables the item if no command handler exists either.
    // Returns whether a handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Asks the update handlers whether a command is currently enabled, without touching any item.
class CTestCmdUI : public CCmdUI
{
public:
    CTestCmdUI() = default;
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}

    BOOL m_bEnabled = TRUE;
};
