/*
 * Carries a name and a comment through one run of the dialog. DoModal stores the caller's values
 * in members, OnInitDialog moves them into the controls, and OnOK moves the typed text back once
 * AcceptsName agrees. After a cancel the getters therefore still return the proposed values.
 */
#include "OpenSaveDlg.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/CListBox.h>
#include <model/data/Method.h>
#include <resources/Resources.h>
#include <resources/viewfilter_ids.h>

BEGIN_MESSAGE_MAP(OpenSaveDlg, MDialog)
ON_LBN_SELCHANGE(IDC_OPEN_SAVE_NAMES, &OpenSaveDlg::OnNameChosen)
END_MESSAGE_MAP()

OpenSaveDlg::OpenSaveDlg(const CString& caption, CWnd* parent)
    : MDialog(IDD_OPEN_SAVE, parent), m_caption(caption)
{
}

// Takes effect in OnInitDialog, so it must be called before DoModal.
void OpenSaveDlg::SetMaxLengths(int name, int comment)
{
    m_maxName = name;
    m_maxComment = comment;
}

std::intptr_t OpenSaveDlg::DoModal(int flags, const std::vector<CString>& names, const CString& name,
                                   const CString& comment)
{
    m_flags = flags;
    m_names = names;
    m_name = name;
    m_comment = comment;
    return MDialog::DoModal();
}

bool OpenSaveDlg::IsNameValid(const CString& name)
{
    return Method::IsNameValid(name);
}

BOOL OpenSaveDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_OPEN_SAVE_NAMES)))
        for (const CString& name : m_names)
            list->AddString(name);
    static_cast<CEdit*>(GetDlgItem(IDC_OPEN_SAVE_NAME))->LimitText(m_maxName);
    static_cast<CEdit*>(GetDlgItem(IDC_OPEN_SAVE_COMMENT))->LimitText(m_maxComment);
    SetDlgItemText(IDC_OPEN_SAVE_NAME, m_name);
    SetDlgItemText(IDC_OPEN_SAVE_COMMENT, m_comment);
    GotoDlgCtrl(GetDlgItem(IDC_OPEN_SAVE_NAME));
    // FALSE keeps the focus set above on the name field; TRUE would let Windows move it to the
    // default control.
    return FALSE;
}

void OpenSaveDlg::OnNameChosen()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_OPEN_SAVE_NAMES));
    CString name;
    // GetCurSel is negative when nothing is selected, and the typed name is then left alone.
    if (list != nullptr && list->GetCurSel() >= 0 && list->GetText(list->GetCurSel(), name) >= 0)
        SetDlgItemText(IDC_OPEN_SAVE_NAME, name);
}

bool OpenSaveDlg::AcceptsName(const CString& name)
{
    if (IsNameValid(name))
        return true;
    AfxMessageBox(IDS_OPEN_SAVE_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void OpenSaveDlg::OnOK()
{
    CString name;
    GetDlgItemText(IDC_OPEN_SAVE_NAME, name);
    // Returning without the base OnOK keeps the dialog open, with m_name and m_comment unchanged.
    if (!AcceptsName(name)) {
        GotoDlgCtrl(GetDlgItem(IDC_OPEN_SAVE_NAME));
        return;
    }
    m_name = name;
    GetDlgItemText(IDC_OPEN_SAVE_COMMENT, m_comment);
    MDialog::OnOK();
}
