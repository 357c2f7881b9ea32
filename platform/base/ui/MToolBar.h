// A tool bar of the suite: loaded from a tool bar resource with the suite's bar styles, and docked in
// the row of another bar. A customisable bar keeps the buttons the user hid in the preference store.
#pragma once

#include <framework/ui/windows/CToolBar.h>

class MToolBar : public CToolBar
{
    DECLARE_DYNAMIC(MToolBar)
public:
    MToolBar();
    ~MToolBar() override;

    // The buttons of tool bar resource nIDResource; FALSE when there is none.
    BOOL LoadToolBar(UINT nIDResource, BOOL bCustomisable = FALSE);
    BOOL IsCustomisable() const { return m_bCustomisable; }
    UINT GetResourceID() const { return m_nIDResource; }

    // Docks the bar in pLeftOf's row, right after it.
    void DockToTheRightOf(CControlBar* pLeftOf);

private:
    BOOL m_bCustomisable = FALSE;
    UINT m_nIDResource = 0;
};
