/*
 * Runs a form view like a modal dialog by driving the modal loop of its parent frame. CreateFrame,
 * AddStatusBar and CreateInPlaceholder build the window, GoModal then blocks in the loop, and OK,
 * Cancel or the frame's close message all reach EndModal, which releases it. The result travels
 * back through the loop's return value, because the view does not outlive its frame.
 */
#include "ModalFormView.h"

#include "ModalFormViewFrame.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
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
    // A frame that is its own owner would be disabled together with its form, so in that case, or
    // when the owner has no window, the run goes on without one.
    if (owner != nullptr && (owner == frame || owner->m_hWnd == nullptr))
        owner = nullptr;
    const Guard ownerGuard(owner);
    // Only an owner that was enabled is disabled, and only then enabled again; one already
    // disabled by an outer modal window stays so.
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
    // The view goes with its frame, so nothing after this may touch a member; the result is kept
    // in a local for that reason.
    if (frameGuard && frame->m_hWnd != nullptr)
        frame->DestroyWindow();
    return result;
}

namespace {

constexpr DWORD kModalFrameStyle = WS_POPUP | WS_OVERLAPPEDWINDOW;
constexpr DWORD kPlaceholderViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
// Room the frame's menu bar takes above the form.
constexpr int kMenuBarHeight = 24;

} // namespace

bool ModalFormView::CreateFrame(CFrameWnd* frame, const CString& title, CSize dialogUnits, CWnd* owner)
{
    CSize units(8, 16);
    if (owner != nullptr && owner->m_hWnd != nullptr)
        units = AfxGetDialogBaseUnits(*owner);
    // Four horizontal dialog units make one base width and eight vertical ones make one base
    // height. With the fallback base of 8 by 16, a size of 200 by 100 gives 400 by 224 pixels, the
    // menu bar's 24 included.
    const CRect rect(0, 0, units.cx * dialogUnits.cx / 4, units.cy * dialogUnits.cy / 8 + kMenuBarHeight);
    if (frame->Create(nullptr, title, kModalFrameStyle, rect, owner))
        return true;
    delete frame;
    return false;
}

bool ModalFormView::AddStatusBar(CFrameWnd& frame, CStatusBar& bar)
{
    if (!bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return false;
    const UINT panes[] = {ID_SEPARATOR};
    bar.SetIndicators(panes, 1);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

CView* ModalFormView::CreateInPlaceholder(CView* view, UINT placeholderId, CCreateContext* context)
{
    CWnd* placeholder = GetDlgItem(placeholderId);
    if (placeholder == nullptr) {
        delete view;
        return nullptr;
    }
    CRect inside;
    placeholder->GetClientRect(&inside);
    // The view becomes a child of the placeholder control itself and takes the same id, so
    // coordinates start at the control's client corner.
    if (!view->Create(nullptr, nullptr, kPlaceholderViewStyle, inside, placeholder, placeholderId, context)) {
        delete view;
        return nullptr;
    }
    return view;
}

void ModalFormView::EndModal(int result)
{
    // Outside a running loop this does nothing, so a second request after the run has ended does
    // no harm.
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->ContinueModal())
        frame->EndModalLoop(result);
}

void ModalFormView::FrameClose()
{
    EndModal(IDCANCEL);
}

void ModalFormView::OnOK()
{
    // When a control's value is refused, the run goes on and the form stays open.
    if (UpdateData(TRUE))
        EndModal(IDOK);
}

void ModalFormView::OnCancel()
{
    EndModal(IDCANCEL);
}

LRESULT ModalFormView::OnFrameCloseRequest(WPARAM wParam, LPARAM)
{
    // Setting the flag tells the frame that the request was taken, so the frame does not end the
    // loop itself.
    if (auto* handled = reinterpret_cast<BOOL*>(wParam); handled != nullptr)
        *handled = TRUE;
    FrameClose();
    return 0;
}
