/*
 * Fills a list box and an edit field from the names given and lets the dialog end with OK only on
 * a name that fits its purpose. The edit field is what counts: picking a row merely copies its
 * text there, and OnOK reads it back into m_name before checking it. Row numbers serve as indexes
 * into m_names, so the list box has to keep the order in which the names were added.
 */
#include "MethodNameDlg.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Method.h>
#include <resources/methoddlg_ids.h>

BEGIN_MESSAGE_MAP(MethodNameDlg, CDialog)
ON_LBN_SELCHANGE(IDC_METHOD_LIST, &MethodNameDlg::OnSelChange)
ON_LBN_DBLCLK(IDC_METHOD_LIST, &MethodNameDlg::OnDblClk)
END_MESSAGE_MAP()

MethodNameDlg::MethodNameDlg(Purpose purpose, const CString& title, std::vector<CString> names, CWnd* parent)
    : CDialog(IDD_METHOD_NAME, parent), m_purpose(purpose), m_title(title), m_names(std::move(names))
{
}

void MethodNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_METHOD_LIST, m_list);
    DDX_Control(pDX, IDC_METHOD_NAME, m_edit);
    DDX_Text(pDX, IDC_METHOD_NAME, m_name);
}

BOOL MethodNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    for (const CString& name : m_names)
        m_list.AddString(name);
    const auto offered = std::find(m_names.begin(), m_names.end(), m_name);
    // The base call has already put m_name into the edit field, so a listed name needs just its
    // row selected. When opening with an unlisted name, the first row is taken and OnSelChange is
    // called by hand, since SetCurSel sends no notification. When saving, the offered name stays
    // with no row selected.
    if (offered != m_names.end())
        m_list.SetCurSel(int(offered - m_names.begin()));
    else if (m_purpose == kOpen && !m_names.empty()) {
        m_list.SetCurSel(0);
        OnSelChange();
    }
    GotoDlgCtrl(&m_edit);
    // FALSE tells the dialog manager that the focus has been set here.
    return FALSE;
}

void MethodNameDlg::OnSelChange()
{
    const int selected = m_list.GetCurSel();
    if (selected >= 0 && selected < int(m_names.size()))
        SetDlgItemText(IDC_METHOD_NAME, m_names[size_t(selected)]);
}

void MethodNameDlg::OnDblClk()
{
    OnSelChange();
    OnOK();
}

void MethodNameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before both checks, so " A " matches a listed "A" and is returned without the
    // blanks.
    m_name.Trim();
    const bool listed = std::find(m_names.begin(), m_names.end(), m_name) != m_names.end();
    if (m_purpose == kOpen && !listed) {
        AfxMessageBoxFormat(IDS_METHOD_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION, 0, m_name);
        GotoDlgCtrl(&m_edit);
        return;
    }
    if (m_purpose == kSave && !Method::IsNameValid(m_name)) {
        AfxMessageBox(IDS_METHOD_NAME_INVALID, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_edit);
        return;
    }
    EndDialog(IDOK);
}
