/*
 * Turns closing the frame during a modal run into a request to the active view, and closes
 * normally otherwise.
 */
#include "ModalFormViewFrame.h"

#include <framework/ui/windows/CView.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNCREATE(ModalFormViewFrame, CFrameWnd)

void ModalFormViewFrame::OnClose()
{
    if (!ContinueModal()) {
        CFrameWnd::OnClose();
        return;
    }
    const Guard self(this);
    BOOL handled = FALSE;
    if (CView* view = GetActiveView(); view != nullptr)
        view->SendMessage(WM_MODAL_FRAME_CLOSE, reinterpret_cast<WPARAM>(&handled),
                          reinterpret_cast<LPARAM>(this));
    // The view may have ended the run already, hence the second check.
    if (self && !handled && ContinueModal())
        EndModalLoop(IDCANCEL);
}
