/*
 * Sizes an instrument panel's bar from its stored panel size, which starts at 0 by 0, and docks it
 * next to another bar.
 */
#include "MHtmlBar.h"

#include <framework/ui/windows/CFrameWnd.h>

IMPLEMENT_DYNAMIC(MHtmlBar, CControlBar)

namespace {

constexpr int kHtmlBarStretched = 32767;

} // namespace

MHtmlBar::MHtmlBar(bool autoDelete)
{
    m_bAutoDelete = autoDelete ? TRUE : FALSE;
}

BOOL MHtmlBar::Create(CWnd* frame, DWORD barStyle, UINT id)
{
    return CreateBar(frame, barStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, id);
}

CSize MHtmlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_panelSize;
    // A 300 by 200 panel gives 32767 by 200 when horizontal and 300 by 32767 when vertical.
    return bHorz ? CSize(kHtmlBarStretched, m_panelSize.cy) : CSize(m_panelSize.cx, kHtmlBarStretched);
}

void MHtmlBar::DockBeside(MHtmlBar& previous)
{
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr)
        frame = GetParentFrame();
    if (frame == nullptr)
        return;
    // The layout must be current before the other bar's rectangle is read, as that bar may have
    // just been docked.
    frame->RecalcLayout(TRUE);
    CRect rect;
    previous.GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    rect.OffsetRect(1, 0);
    const DWORD style = previous.GetBarStyle();
    // The first matching bit wins; with no top, bottom or left bit the bar goes right.
    const UINT side = (style & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                      : (style & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                      : (style & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                                                    : AFX_IDW_DOCKBAR_RIGHT;
    frame->DockControlBar(this, side, &rect);
}

void MHtmlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
