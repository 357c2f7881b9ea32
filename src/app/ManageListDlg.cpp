/*
 * Fills a list from rows that a derived dialog supplies and keeps that dialog's buttons in step
 * with the selection. Refill does the central work: it asks ReadRows for fresh rows, shows them,
 * looks for the wanted name and hands the choice to ChooseRow, which calls UpdateButtons. A choice
 * made by the user reaches UpdateButtons through OnItemChanged instead.
 */
#include "ManageListDlg.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/admin_ids.h>

BEGIN_MESSAGE_MAP(ManageListDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_MANAGE_LIST, &ManageListDlg::OnItemChanged)
END_MESSAGE_MAP()

// The lists belong to the laboratory, not to a window: the dialogs open without a parent.
ManageListDlg::ManageListDlg(UINT templateId, std::vector<Column> columns)
    : CDialog(templateId, nullptr), m_columns(std::move(columns))
{
}

bool ManageListDlg::SomeoneLoggedOn()
{
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr && context->IsLoggedOn() && context->Shared() != nullptr)
        return true;
    AfxMessageBox(IDS_MANAGE_NOT_LOGGED_ON, MB_OK | MB_ICONINFORMATION);
    return false;
}

void ManageListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MANAGE_LIST, m_list);
}

BOOL ManageListDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which ties m_list to its control, so the list cannot be
    // used earlier.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        m_list.InsertColumn(int(column), Resources::string(m_columns[column].title), LVCFMT_LEFT,
                            m_columns[column].width);
    Refill();
    GotoDlgCtrl(&m_list);
    // FALSE keeps the focus set just above; TRUE would let the dialog give it to its first
    // control.
    return FALSE;
}

void ManageListDlg::Refill(const CString& name)
{
    m_list.DeleteAllItems();
    Rows rows;
    ProjectContext* context = ProjectContext::Current();
    const int rc = context != nullptr ? ReadRows(*context, rows) : SQL_ERR_NO_CONNECTION;
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_MANAGE_READ_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        // Rows gathered before the failure are dropped, so the list stays empty and the buttons
        // are set for row -1.
        rows.clear();
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        m_list.InsertItem(int(row), rows[row].empty() ? CString() : rows[row][0]);
        for (std::size_t column = 1; column < rows[row].size(); ++column)
            m_list.SetItemText(int(row), int(column), rows[row][column]);
    }
    const int found = FindRow(name);
    // An empty name matches nothing, so it too ends at the first row, or at -1 in an empty list.
    ChooseRow(found >= 0 ? found : (RowCount() > 0 ? 0 : -1));
}

int ManageListDlg::FindRow(const CString& name) const
{
    for (int row = 0; !name.IsEmpty() && row < RowCount(); ++row)
        if (m_list.GetItemText(row, 0).CompareNoCase(name) == 0)
            return row;
    return -1;
}

// With -1 no row matches, so the loop clears the whole selection.
void ManageListDlg::ChooseRow(int row)
{
    // Programmatic choices send no notification, so the buttons are set here.
    for (int other = 0; other < RowCount(); ++other)
        m_list.SetItemState(other, other == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0)
        m_list.EnsureVisible(row, FALSE);
    UpdateButtons(row);
}

int ManageListDlg::ChosenRow() const
{
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void ManageListDlg::EnableButton(int id, bool enable)
{
    if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(enable);
}

void ManageListDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons(ChosenRow());
    *pResult = 0;
}
