/*
 * Shows one number for editing and moves it through DoDataExchange. The field definition is held
 * by reference, so the caller's object has to outlive the dialog.
 */
#include "ButtonEditDlg.h"

#include <base/ui/FieldExchange.h>
#include <resources/expressbar_ids.h>

ButtonEditDlg::ButtonEditDlg(const FieldDef& field, double value, const CString& title, const CString& prompt)
    : MDialog(IDD_BUTTON_EDIT, nullptr), m_field(field), m_value(value), m_title(title), m_prompt(prompt)
{
}

BOOL ButtonEditDlg::OnInitDialog()
{
    SetWindowText(m_title);
    SetDlgItemText(IDC_BUTTON_EDIT_PROMPT, m_prompt);
    return MDialog::OnInitDialog();
}

void ButtonEditDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Field(pDX, IDC_BUTTON_EDIT_VALUE, m_field, &m_value);
}
