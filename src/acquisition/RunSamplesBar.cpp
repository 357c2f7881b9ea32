#include "RunSamplesBar.h"

#include <base/ui/MDialogBar.h>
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
