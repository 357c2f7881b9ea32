/*
 * Docks a bar beside another one, or on its own when that one is null or undocked; without a
 * docking frame nothing happens.
 */
#include <base/ui/DockBar.h>
#include <framework/ui/windows/CControlBar.h>
#include <framework/ui/windows/CFrameWnd.h>

void DockToTheRightOf(CControlBar& bar, CControlBar* pLeftOf)
{
    CFrameWnd* frame = bar.GetDockingFrame();
    if (frame == nullptr)
        return;
    if (pLeftOf != nullptr && pLeftOf->GetDockSide() != 0)
        frame->DockControlBarRightOf(&bar, pLeftOf);
    else
        frame->DockControlBar(&bar);
}
