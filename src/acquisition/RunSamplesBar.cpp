/*
 * Creates the frame's dialog bars and switches them between removed and shown. Removing and
 * showing are mirror images over the same three things, caption, enabled state and visibility, so
 * a change to one needs its counterpart in the other.
 */
#include "RunSamplesBar.h"

#include <base/ui/MDialogBar.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <resources/Resources.h>

BOOL CreateRunSamplesBar(MDialogBar& bar, CFrameWnd* frame, const RunSamplesBarSpec& spec)
{
    // Bars show once made; the frame hides the ones that wait for a system.
    if (!bar.Create(frame, spec.templateId, spec.style | WS_VISIBLE, spec.id))
        return FALSE;
    if (spec.captionId != 0)
        bar.SetWindowText(Resources::string(kw::res::StringId(spec.captionId)));
    return TRUE;
}

void RemoveRunSamplesBar(CFrameWnd& frame, CControlBar& bar)
{
    bar.SetWindowText(CString());
    bar.EnableWindow(FALSE);
    frame.ShowControlBar(&bar, FALSE, FALSE);
}

void ShowRunSamplesBar(CFrameWnd& frame, CControlBar& bar, UINT captionId)
{
    bar.SetWindowText(Resources::string(kw::res::StringId(captionId)));
    bar.EnableWindow(TRUE);
    frame.ShowControlBar(&bar, TRUE, FALSE);
}

void HideRemovedRunSamplesBars(CFrameWnd& frame)
{
    CDockState state;
    frame.GetDockState(state);
    // The loop walks a local copy of the dock state, so hiding a bar leaves the list it runs over
    // alone. Dock bars, entries without a bar pointer and bars of other classes are passed over.
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* bar = info.m_pBar;
        if (bar != nullptr && !info.m_bDockBar && bar->IsKindOf(RUNTIME_CLASS(MDialogBar)) &&
            !bar->IsPresent() && bar->IsWindowVisible())
            frame.ShowControlBar(bar, FALSE, FALSE);
    }
}

CRect PanelPlaceInBar(CWnd& control, const CWnd& bar)
{
    CRect rect;
    control.GetWindowRect(&rect);
    bar.ScreenToClient(&rect);
    return rect;
}
