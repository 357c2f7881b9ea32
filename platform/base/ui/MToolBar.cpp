/*
 * Loads a tool bar and remembers its resource, and hands docking to the shared function.
 */
#include <base/ui/DockBar.h>
#include <base/ui/MToolBar.h>

IMPLEMENT_DYNAMIC(MToolBar, CToolBar)

MToolBar::MToolBar() = default;

MToolBar::~MToolBar() = default;

BOOL MToolBar::LoadToolBar(UINT nIDResource, BOOL bCustomisable)
{
    if (!CToolBar::LoadToolBar(nIDResource))
        return FALSE;
    // Recorded only after a successful load, so a failed one keeps the earlier values.
    m_nIDResource = nIDResource;
    m_bCustomisable = bCustomisable;
    return TRUE;
}

void MToolBar::DockToTheRightOf(CControlBar* pLeftOf)
{
    ::DockToTheRightOf(*this, pLeftOf);
}
