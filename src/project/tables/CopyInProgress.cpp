/*
 * Keeps a small window that names the file being written and passes a cancel on to its parent.
 * CreateHidden makes it unseen, and ShowFile fills and reveals it. The button, the message and the
 * dialog's own cancel all meet in OnCancel.
 */
#include "CopyInProgress.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/copypaste_ids.h>

IMPLEMENT_DYNCREATE(CopyInProgress, MDialog)

BEGIN_MESSAGE_MAP(CopyInProgress, MDialog)
ON_COMMAND(IDC_COPY_PROGRESS_CANCEL, &CopyInProgress::OnCancelButton)
ON_MESSAGE(WM_USER + 1, &CopyInProgress::OnCancelMessage)
END_MESSAGE_MAP()

CopyInProgress::CopyInProgress(CWnd* pParent) : MDialog(IDD_COPY_IN_PROGRESS, pParent) {}

BOOL CopyInProgress::CreateHidden()
{
    if (m_hWnd != nullptr)
        return TRUE;
    if (!Create(IDD_COPY_IN_PROGRESS, m_pParentWnd))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CopyInProgress::ShowFile(const CString& path)
{
    // Stored even while there is no window, so that DoDataExchange has the path to give to the
    // field.
    m_file = path;
    if (m_hWnd == nullptr)
        return;
    SetDlgItemText(IDC_COPY_PROGRESS_FILE, path);
    ShowWindow(SW_SHOW);
}

void CopyInProgress::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COPY_PROGRESS_FILE, m_file);
}

void CopyInProgress::OnCancel()
{
    CWnd* button = GetDlgItem(IDC_COPY_PROGRESS_CANCEL);
    // The parent is told before the base class handles the cancel, and SendMessage returns only
    // once the parent has dealt with the command.
    if (m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr)
        m_pParentWnd->SendMessage(WM_COMMAND, IDC_COPY_PROGRESS_CANCEL,
                                  reinterpret_cast<LPARAM>(button != nullptr ? button->m_hWnd : nullptr));
    MDialog::OnCancel();
}

LRESULT CopyInProgress::OnCancelMessage(WPARAM, LPARAM)
{
    OnCancel();
    return 0;
}
