/*
 * Creates the bar's window first, because the panel is made inside it, and takes the bar down
 * again when the panel fails.
 */
#include "CreateHtmlControlBar.h"

#include "MHtmlBar.h"
#include "MHtmlWnd.h"

#include <framework/ui/windows/CFrameWnd.h>

bool CreateHtmlControlBar(MHtmlBar& bar, CFrameWnd& frame, DWORD barStyle, UINT id, const HtmlPanelSpec& spec)
{
    if (!bar.Create(&frame, barStyle, id))
        return false;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    bar.SetPanelSize(spec.size);
    if (MHtmlWnd::CreatePanel(bar, spec.title, CRect(0, 0, spec.size.cx, spec.size.cy), spec.pageAddress,
                              spec.settings) == nullptr) {
        // A bar that deletes itself with its window may be gone after this, so `bar` must not be
        // used again.
        bar.DestroyWindow();
        return false;
    }
    bar.SetWindowText(spec.title);
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}
