/*
 * Exchanges m_choice with the radio group that starts at the front button, whose position in the
 * group is the value.
 */
#include "MakeSSMDualTowerDlg.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/run_ids.h>

MakeSSMDualTowerDlg::MakeSSMDualTowerDlg(CDrummelinDoc* document, CWnd* parent)
    : MDialog(IDD_MAKE_SSM_DUAL_TOWER, parent), m_pDocument(document)
{
}

void MakeSSMDualTowerDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_DUAL_TOWER_FRONT, m_choice);
}
