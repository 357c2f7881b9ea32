#include <algorithm>
#include <base/ui/DockBar.h>
#include <base/ui/MDialogBar.h>

IMPLEMENT_DYNAMIC(MDialogBar, CDialogBar)

MDialogBar::MDialogBar() = default;

MDialogBar::~MDialogBar() = default;

void MDialogBar::DockToTheRightOf(CControlBar* pLeftOf)
{
    ::DockToTheRightOf(*this, pLeftOf);
}

void MDialogBar::UpdateVisibleState(CFrameWnd*) {}

void MDialogBar::SetResizable(BOOL bResizable, CSize sizeMin)
{
    m_bResizable = bResizable;
    m_sizeMin = sizeMin;
}

CSize MDialogBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize size = CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    if (!m_bResizable || nLength < 0)
        return size;
    // Only the length along the edge follows the wish; the bar never gets shorter than its smallest.
    if (dwMode & LM_HORZ)
        size.cx = std::max<LONG>(nLength, m_sizeMin.cx);
    else
        size.cy = std::max<LONG>(nLength, m_sizeMin.cy);
    return size;
}
