/*
 * Runs a comment prompt whose texts, length limit and strictness come with the DoModal call.
 * DoModal puts them into members, the dialog's handlers work on those, and the caller's string is
 * replaced only when the answer is IDOK.
 */
#include "RvSaveResultDlg.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/reviewsave_ids.h>

RvSaveResultDlg::RvSaveResultDlg(CWnd* parent) : MDialog(IDD_SAVE_RESULT_COMMENT, parent) {}

RvSaveResultDlg::~RvSaveResultDlg() = default;

std::intptr_t RvSaveResultDlg::DoModal(CString& comment, int limit, int required, const CString& title,
                                       const CString& subtitle)
{
    m_comment = comment;
    m_limit = limit;
    m_required = required != 0;
    m_title = title;
    m_subtitle = subtitle;
    // The members have to be set before this call, because OnInitDialog and the data exchange read
    // them while it runs.
    const std::intptr_t answer = MDialog::DoModal();
    if (answer == IDOK)
        comment = m_comment;
    return answer;
}

void RvSaveResultDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SAVE_RESULT_COMMENT, m_edit);
    DDX_Text(pDX, IDC_SAVE_RESULT_COMMENT, m_comment);
    DDV_MaxChars(pDX, m_comment, m_limit);
}

BOOL RvSaveResultDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // An empty title leaves the caption of the dialog resource in place.
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    if (CWnd* subtitle = GetDlgItem(IDC_SAVE_RESULT_SUBTITLE))
        subtitle->SetWindowText(m_subtitle);
    m_edit.LimitText(m_limit);
    GotoDlgCtrl(&m_edit);
    return FALSE;
}

void RvSaveResultDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Blanks alone are no comment: the audit record would carry nothing.
    CString typed = m_comment;
    // Trim changes the string it is called on, so it works on the copy and m_comment keeps its
    // outer blanks. When a comment is required, three blanks are refused, while " ok " passes and
    // is returned as typed.
    if (m_required && typed.Trim().IsEmpty()) {
        AfxMessageBox(IDS_SAVE_COMMENT_REQUIRED, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_edit);
        return;
    }
    EndDialog(IDOK);
}
