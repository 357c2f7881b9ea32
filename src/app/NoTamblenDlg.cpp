/*
 * Lets the user pick one of three options and, for the serial one, a port. DoDataExchange carries
 * the choice into m_option and m_port, and OnOptionChanged keeps the port list enabled only while
 * the serial button is checked.
 */
#include "NoTamblenDlg.h"

#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>

BEGIN_MESSAGE_MAP(NoTamblenDlg, CDialog)
ON_BN_CLICKED(IDC_NO_BUS_EXPLAIN, &NoTamblenDlg::OnOptionChanged)
ON_BN_CLICKED(IDC_NO_BUS_SIMULATE, &NoTamblenDlg::OnOptionChanged)
ON_BN_CLICKED(IDC_NO_BUS_SERIAL, &NoTamblenDlg::OnOptionChanged)
END_MESSAGE_MAP()

NoTamblenDlg::NoTamblenDlg(CWnd* parent) : CDialog(IDD_NO_BUS, parent) {}

void NoTamblenDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NO_BUS_PORT, m_portList);
    // Stores the zero-based position in the radio group, so the button order must match the Option
    // values.
    DDX_Radio(pDX, IDC_NO_BUS_EXPLAIN, m_option);
    // Read only when saving: during initialisation the list is still empty and would give -1.
    if (pDX->m_bSaveAndValidate)
        m_port = m_portList.GetCurSel();
}

BOOL NoTamblenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const kw::res::StringId port : {IDS_NO_BUS_PORT_1, IDS_NO_BUS_PORT_2, IDS_NO_BUS_PORT_3, IDS_NO_BUS_PORT_4})
        m_portList.AddString(Resources::string(port));
    m_portList.SetCurSel(0);
    // Called once by hand, since no click has yet set the list's enabled state.
    OnOptionChanged();
    return TRUE;
}

void NoTamblenDlg::OnOptionChanged()
{
    const auto* serial = static_cast<CButton*>(GetDlgItem(IDC_NO_BUS_SERIAL));
    m_portList.EnableWindow(serial != nullptr && serial->GetCheck() == BST_CHECKED);
}
