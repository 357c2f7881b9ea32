// The popup frame a modal form runs in (the custom-field mismatch list, the method comparison). Closing it
// (the system menu, Alt+F4) does not destroy it while its form runs modally: the frame asks its view with
// the close message, and a view that does not take the request ends the modal run as a cancel. The form's
// GoModal destroys the frame once the run is over.
#pragma once

#include <framework/ui/windows/CFrameWnd.h>

// The close message a modal frame sends to its view: wParam points to a BOOL the view sets when it took
// the request, lParam is the frame.
constexpr UINT WM_MODAL_FRAME_CLOSE = 0x10EA;

class ModalFormViewFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(ModalFormViewFrame)
public:
    ModalFormViewFrame() = default;

protected:
    void OnClose() override;
};
