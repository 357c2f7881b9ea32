/*
 * Lets the user pick a field from a tree, keeping m_fieldName and the OK button in step with the
 * selection. OnSelChanged is the one place that derives both; a double click runs it first and
 * then closes the dialog if a name resulted.
 */
#include "SelectFieldDlg.h"

#include <framework/ui/windows/MessageMap.h>
#include <resources/common_ids.h>
#include <resources/export_ids.h>

BEGIN_MESSAGE_MAP(SelectFieldDlg, MDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_SELECT_FIELD_TREE, &SelectFieldDlg::OnSelChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SELECT_FIELD_TREE, &SelectFieldDlg::OnDoubleClick)
END_MESSAGE_MAP()

SelectFieldDlg::SelectFieldDlg(std::vector<RptFieldTree::Group> groups, CWnd* parent)
    : MDialog(IDD_SELECT_FIELD, parent), m_groups(std::move(groups))
{
}

BOOL SelectFieldDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // The tree member has to be attached to the dialog's control before fields are filled into it.
    m_tree.SubclassTree(*this, IDC_SELECT_FIELD_TREE);
    m_tree.InitFields(m_groups);
    m_fieldName.Empty();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void SelectFieldDlg::OnSelChanged(NMHDR*, LRESULT* result)
{
    const FieldSum* field = m_tree.GetSelectedField();
    m_fieldName = field != nullptr ? field->GetName() : CString();
    GetDlgItem(IDOK)->EnableWindow(field != nullptr);
    *result = 0;
}

void SelectFieldDlg::OnDoubleClick(NMHDR* notify, LRESULT* result)
{
    // Refreshes the name for the current selection, so a double click on a group leaves it empty
    // and the dialog open.
    OnSelChanged(notify, result);
    if (m_fieldName.IsEmpty())
        return;
    *result = 1;
    EndDialog(IDOK);
}

void SelectFieldDlg::OnOK()
{
    // Checks the name itself, not relying on the greyed button alone.
    if (!m_fieldName.IsEmpty())
        EndDialog(IDOK);
}

void SelectFieldDlg::OnDestroy()
{
    m_tree.FreeFields();
    MDialog::OnDestroy();
}
