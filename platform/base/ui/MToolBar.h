// A tool bar of the suite: loaded from a tool bar resource, docked in the row of another bar, and marked
// customisable when its owner lets the user choose its buttons.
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
