/*
 * Moves the wizard's starting choices between the controls and two members that the caller reads
 * afterwards.
 */
#include "HowWizardDialog.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/reviewcal_ids.h>

HowWizardDialog::HowWizardDialog(CWnd* parent, bool gpcMethod)
    : CDialog(IDD_HOW_WIZARD, parent), m_bGpcMethod(gpcMethod)
{
}

BOOL HowWizardDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only a GPC method's wizard keeps or renews the calibration.
    GetDlgItem(IDC_HOW_WIZARD_NEW_CALIBRATION)->EnableWindow(m_bGpcMethod);
    return TRUE;
}

void HowWizardDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The value is the button's place in its group, so the new-method button must come first to
    // match kNewMethod, 0.
    DDX_Radio(pDX, IDC_HOW_WIZARD_NEW, m_nHow);
    DDX_Check(pDX, IDC_HOW_WIZARD_NEW_CALIBRATION, m_bNewCalibration);
}
