#include "CDialog.h"

#include "AfxIds.h"
#include "CWinApp.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::OnInitDialogMessage)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

QWidget* CDialog::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* w = new QWidget(pParent, Qt::Dialog);
    w->setWindowModality(Qt::NonModal); // the framework's loop and the disabled owner make it modal
    return w;
}

BOOL CDialog::CreateDialogWindow(CWnd* pOwner)
{
    if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, pOwner, 0)) {
        return FALSE;
    }
    SetOwner(pOwner);
    return TRUE;
}

std::intptr_t CDialog::DoModal()
{
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (owner != nullptr && owner->m_hWnd == nullptr) {
        owner = nullptr;
    }
    m_bEnded = false;
    m_nModalResult = -1;
    if (!CreateDialogWindow(owner)) {
        return -1;
    }
    const Guard ownerGuard(owner);
    const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disableOwner) {
        owner->EnableWindow(FALSE);
    }
    m_pModalOwner = disableOwner ? owner : nullptr;
    const Guard self(this);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (self && m_hWnd != nullptr && !m_bEnded) {
        ShowWindow(SW_SHOW);
        RunModalLoop();
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disableOwner && ownerGuard && owner->m_hWnd != nullptr) {
        owner->EnableWindow(TRUE);
    }
    if (!self) {
        return -1;
    }
    m_pModalOwner = nullptr;
    const int result = m_nModalResult;
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    return result;
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    EndModalLoop(nResult);
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // The close box cancels, as Escape does.
    SendMessage(WM_COMMAND, IDCANCEL, 0);
}
