#include "ModalFormView.h"

#include "ModalFormViewFrame.h"

#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(ModalFormView, CFormView)

BEGIN_MESSAGE_MAP(ModalFormView, CFormView)
ON_COMMAND(IDOK, &ModalFormView::OnOKCommand)
ON_COMMAND(IDCANCEL, &ModalFormView::OnCancelCommand)
ON_MESSAGE(WM_MODAL_FRAME_CLOSE, &ModalFormView::OnFrameCloseRequest)
END_MESSAGE_MAP()

ModalFormView::ModalFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

ModalFormView::~ModalFormView() = default;

int ModalFormView::GoModal()
{
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return -1;
    CWnd* owner = frame->GetOwner();
    if (owner == nullptr)
        owner = AfxGetMainWnd();
    if (owner != nullptr && (owner == frame || owner->m_hWnd == nullptr))
        owner = nullptr;
    const Guard ownerGuard(owner);
    const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);
    const Guard frameGuard(frame);
    frame->ShowWindow(SW_SHOW);
    frame->SetActiveWindow();
    const int result = frame->RunModalLoop();
    // The owner comes back before the frame goes, so that activation returns to it.
    if (disableOwner && ownerGuard && owner->m_hWnd != nullptr) {
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
    }
    if (frameGuard && frame->m_hWnd != nullptr)
        frame->DestroyWindow();
    return result;
}

void ModalFormView::EndModal(int result)
{
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->ContinueModal())
        frame->EndModalLoop(result);
}

void ModalFormView::FrameClose()
{
    EndModal(IDCANCEL);
}

void ModalFormView::OnOK()
{
    if (UpdateData(TRUE))
        EndModal(IDOK);
}

void ModalFormView::OnCancel()
{
    EndModal(IDCANCEL);
}

LRESULT ModalFormView::OnFrameCloseRequest(WPARAM wParam, LPARAM)
{
    if (auto* handled = reinterpret_cast<BOOL*>(wParam); handled != nullptr)
        *handled = TRUE;
    FrameClose();
    return 0;
}
