/*
 * Shows the custom-field differences in a modal frame and turns the person's answer into true or
 * false. Ask builds frame and view, passes the comparison on and runs the loop; Create puts the
 * list in place of a placeholder control, and layout arranges everything by the height of the OK
 * button. The check box travels through m_accepted: read from the document at the start and
 * written back when the dialog data is saved. The comparison is only pointed to, so it must live
 * until Ask returns.
 */
#include "CopyFromMessageFormView.h"

#include "CustomFieldMatchErrorTableView.h"
#include "CustomFieldMismatch.h"

#include <algorithm>
#include <dialogs/ModalFormViewFrame.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ScrollBars.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>

IMPLEMENT_DYNCREATE(CopyFromMessageFormView, ModalFormView)

BEGIN_MESSAGE_MAP(CopyFromMessageFormView, ModalFormView)
ON_WM_SIZE()
ON_COMMAND(ID_COPY_FIELDS_CLOSE, &CopyFromMessageFormView::OnCloseFrame)
ON_COMMAND(ID_COPY_FIELDS_PRINT, &CopyFromMessageFormView::OnPrintList)
END_MESSAGE_MAP()

namespace {

constexpr CSize kFrameDialogUnits{300, 200};

} // namespace

CopyFromMessageFormView::CopyFromMessageFormView() : ModalFormView(IDD_COPY_FROM_MESSAGE) {}

CopyFromMessageFormView::~CopyFromMessageFormView() = default;

bool CopyFromMessageFormView::Ask(ProjectDoc& document, const CustomFieldComparison& comparison)
{
    CWnd* owner = AfxGetMainWnd();
    auto* frame = new ModalFormViewFrame;
    if (!CreateFrame(frame, Resources::string(IDS_COPY_FIELDS_TITLE), kFrameDialogUnits, owner))
        return false;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CopyFromMessageFormView);
    context.m_pCurrentDoc = &document;
    auto* form = static_cast<CopyFromMessageFormView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    // A missing view or status bar gives false, the same answer as Cancel, so a list that cannot
    // be shown does not let the paste go on.
    if (form == nullptr || form->SetUpFrame(*frame) != 0) {
        frame->DestroyWindow();
        return false;
    }
    // Must be set before OnInitialUpdate, which hands this pointer to the table.
    form->m_comparison = &comparison;
    frame->SetActiveView(form);
    frame->InitialUpdateFrame(&document, FALSE);
    form->OnInitialUpdate();
    frame->CenterWindow(owner);
    return form->GoModal() == IDOK;
}

int CopyFromMessageFormView::SetUpFrame(CFrameWnd& frame)
{
    // The menu is a member because the frame goes on using it after this method returns.
    m_menu.LoadMenu(IDR_COPY_FIELDS);
    frame.SetMenu(&m_menu);
    return AddStatusBar(frame, m_statusBar) ? 0 : -1;
}

BOOL CopyFromMessageFormView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                                     const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!ModalFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    // The placeholder exists only after the base class has created the dialog's controls, so the
    // table has to come second.
    auto* table = static_cast<CustomFieldMatchErrorTableView*>(
        CreateInPlaceholder(new CustomFieldMatchErrorTableView, IDC_COPY_FIELDS_TABLE, pContext));
    if (table == nullptr)
        return FALSE;
    m_table = table;
    return TRUE;
}

void CopyFromMessageFormView::OnInitialUpdate()
{
    m_document = dynamic_cast<ProjectDoc*>(GetDocument());
    // Loaded before the base class's initial update, so that the earlier answer is there when the
    // check box is filled. With another type of document the pointer is null and the box starts
    // unchecked.
    if (m_document != nullptr)
        m_accepted = m_document->customFieldsAccepted;
    ModalFormView::OnInitialUpdate();
    if (m_table != nullptr) {
        // The table needs its comparison before its own initial update.
        m_table->SetComparison(m_comparison);
        m_table->OnInitialUpdate();
    }
    layout();
}

void CopyFromMessageFormView::DoDataExchange(CDataExchange* pDX)
{
    ModalFormView::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COPY_FIELDS_ACCEPT, m_accepted);
    // The document is touched only when values are read from the controls; filling them leaves it
    // as it was.
    if (pDX->m_bSaveAndValidate && m_document != nullptr)
        m_document->customFieldsAccepted = m_accepted;
}

void CopyFromMessageFormView::OnSize(UINT nType, int cx, int cy)
{
    ModalFormView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        return;
    // A scroll size of one pixel is smaller than any usable window, so the form itself has nothing
    // to scroll and the layout follows the client area instead.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    ShowScrollBar(SB_BOTH, FALSE);
    layout();
}

void CopyFromMessageFormView::layout()
{
    CWnd* placeholder = GetDlgItem(IDC_COPY_FIELDS_TABLE);
    // Size messages can arrive while the window is still being created, before there is a table to
    // place.
    if (m_table == nullptr || m_table->m_hWnd == nullptr || placeholder == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CWnd* ok = GetDlgItem(IDOK);
    CRect okRect;
    if (ok != nullptr)
        ok->GetWindowRect(&okRect);
    // A quarter of the OK button's height is the unit for all vertical distances. A height of 24
    // gives 6, so in a client area 400 high the table takes 334, the text starts at 340, and the
    // buttons run from 370 to 394.
    const int d = ok != nullptr ? okRect.Height() / 4 : 0;
    placeholder->MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - 11 * d));
    CRect inside;
    placeholder->GetClientRect(&inside);
    m_table->MoveWindow(inside);
    if (ok == nullptr)
        return;
    CRect area;
    placeholder->GetWindowRect(&area);
    // GetWindowRect answers in screen coordinates, while MoveWindow expects those of the parent's
    // client area.
    ScreenToClient(&area);
    const int bottom = client.bottom - d;
    const int top = bottom - 4 * d;
    // Works from right to left. With an area 600 wide, a unit of 6 and buttons 75 wide, Cancel
    // starts at 519 and OK at 424, leaving 20 between them. Without a Cancel button OK moves to
    // the right by that button's width.
    int cancelLeft = area.right - d;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
        CRect own;
        cancel->GetWindowRect(&own);
        cancelLeft -= own.Width();
        cancel->MoveWindow(cancelLeft, top, own.Width(), bottom - top);
    }
    ok->MoveWindow(cancelLeft - 20 - okRect.Width(), top, okRect.Width(), bottom - top);
    if (CWnd* check = GetDlgItem(IDC_COPY_FIELDS_ACCEPT)) {
        CRect own;
        check->GetWindowRect(&own);
        check->MoveWindow(client.left + d, top, own.Width(), bottom - top);
    }
    if (CWnd* text = GetDlgItem(IDC_COPY_FIELDS_TEXT)) {
        CRect own;
        text->GetWindowRect(&own);
        const int textTop = top - 5 * d;
        text->MoveWindow(client.left + d, textTop, client.right - (client.left + d), own.Height());
    }
}

LRESULT CopyFromMessageFormView::OnFrameCloseRequest(WPARAM wParam, LPARAM)
{
    // Saves the check box first, so the document already holds the answer when the other views are
    // told.
    UpdateData(TRUE);
    // The caller may pass the address of a flag in wParam; setting it reports that the request was
    // dealt with here.
    if (auto* handled = reinterpret_cast<BOOL*>(wParam); handled != nullptr)
        *handled = TRUE;
    if (m_document != nullptr)
        m_document->UpdateAllViews(this, projecthint::kCopyAnswered.code);
    FrameClose();
    return 0;
}

void CopyFromMessageFormView::OnCloseFrame()
{
    // Posted, not sent, so this command handler returns before the frame begins to close.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void CopyFromMessageFormView::OnPrintList()
{
    if (m_table != nullptr)
        m_table->PrintList();
}
