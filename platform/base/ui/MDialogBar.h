// A dialog bar of the suite: a CDialogBar that docks in the row of another bar, decides its own
// visibility from its frame (UpdateVisibleState), and may stretch along its edge between a smallest and
// its template's size.
#pragma once

#include <framework/ui/windows/CDialogBar.h>

class CFrameWnd;

class MDialogBar : public CDialogBar
{
    DECLARE_DYNAMIC(MDialogBar)
public:
    MDialogBar();
    ~MDialogBar() override;

    // Create (CDialogBar's): FALSE when the template does not exist. The bar's caption is the template's
    // caption (a bar without one counts as absent, see CControlBar::IsPresent).

    // Docks the bar in pLeftOf's row, right after it (below it on a vertical side). When pLeftOf is not
    // docked the bar docks on the first side both allow.
    void DockToTheRightOf(CControlBar* pLeftOf);

    // Shows or hides the bar as the frame's state asks; the base keeps the bar as it is.
    virtual void UpdateVisibleState(CFrameWnd* pFrame);

    // Resizable bars stretch along their edge; the across size stays the template's.
    void SetResizable(BOOL bResizable, CSize sizeMin = CSize(0, 0));
    BOOL IsResizable() const { return m_bResizable; }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

protected:
    BOOL m_bResizable = FALSE;
    CSize m_sizeMin{0, 0};
};
