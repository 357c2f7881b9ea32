// The CWnd members that dialogs, pages and form views share: data exchange and child controls by id.
#include "CButton.h"
#include "CDataExchange.h"
#include "CWnd.h"

#include <framework/core/Exceptions.h>

// Only a CUserException becomes FALSE; an exception of another type passes through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException&) {
        // The message is shown and the focus is on the control concerned.
        return FALSE;
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::SetDlgItemText(int nID, const char* lpszString)
{
    if (CWnd* item = GetDlgItem(nID)) {
        item->SetWindowText(lpszString);
    }
}

// A missing control gives an empty string and length 0, the same as an empty one.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    CWnd* item = GetDlgItem(nID);
    rString = item != nullptr ? item->GetWindowTextValue() : CString();
    return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(nIDButton))) {
        button->SetCheck(static_cast<int>(nCheck));
    }
}

// 0 also stands for an id that is missing or is not a CButton.
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    auto* button = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
    return button != nullptr ? static_cast<UINT>(button->GetCheck()) : 0;
}

// Both ends are included: for 10, 12 and 11 it clears 10, checks 11 and clears 12. An
// nIDCheckButton outside the range clears them all.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Answers the lowest checked id, or 0 when none is; gaps in the id range are passed over.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED) {
            return id;
        }
    }
    return 0;
}
