#include <base/ui/MToolBar.h>
#include <framework/ui/windows/CFrameWnd.h>

IMPLEMENT_DYNAMIC(MToolBar, CToolBar)

MToolBar::MToolBar() = default;

MToolBar::~MToolBar() = default;

BOOL MToolBar::LoadToolBar(UINT nIDResource, BOOL bCustomisable)
{
    if (!CToolBar::LoadToolBar(nIDResource))
        return FALSE;
    m_nIDResource = nIDResource;
    m_bCustomisable = bCustomisable;
    return TRUE;
}

void MToolBar::DockToTheRightOf(CControlBar* pLeftOf)
{
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr)
        return;
    if (pLeftOf != nullptr && pLeftOf->GetDockSide() != 0)
        frame->DockControlBarRightOf(this, pLeftOf);
    else
        frame->DockControlBar(this);
}
