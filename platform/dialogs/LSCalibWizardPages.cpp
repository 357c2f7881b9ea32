/*
 * Leads the user through describing the standard, setting its peak window and looking at the
 * result. The pages keep no values of their own: they exchange them with the LSCalibWizard that
 * holds them, reached through Wizard(). Next on the window page runs Compute and moves on only if
 * that succeeds, so the result page has a calibration to show, and Finish runs Store.
 */
#include "LSCalibWizardPages.h"

#include "LSCalibWizard.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/reviewgpc_ids.h>

// Null when the page is not in a sheet of this type; callers check for it.
LSCalibWizard* LSCWPage::Wizard() const
{
    return dynamic_cast<LSCalibWizard*>(GetSheet());
}

void LSCWPage::setButtons(DWORD buttons)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(buttons);
}

LSCWStandardPage::LSCWStandardPage() : LSCWPage(IDD_LSCW_STANDARD) {}

BOOL LSCWStandardPage::OnSetActive()
{
    setButtons(PSWIZB_NEXT);
    const BOOL shown = LSCWPage::OnSetActive();
    if (CWnd* first = GetDlgItem(IDC_LSCW_MOLAR_MASS))
        GotoDlgCtrl(first);
    return shown;
}

void LSCWStandardPage::DoDataExchange(CDataExchange* pDX)
{
    LSCWPage::DoDataExchange(pDX);
    LSCalibWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    LSCalibWizard::Standard& s = wizard->standard;
    DDX_Text(pDX, IDC_LSCW_MOLAR_MASS, s.molarMass);
    // Each range check follows directly on the transfer of its value, because a failure sends the
    // user back to the control handled last.
    DDV_MinMaxDouble(pDX, s.molarMass, 1.0, 1e10);
    DDX_Text(pDX, IDC_LSCW_RADIUS, s.radiusNm);
    DDV_MinMaxDouble(pDX, s.radiusNm, 0.0, 1e4);
    DDX_Text(pDX, IDC_LSCW_DNDC, s.dndc);
    DDV_MinMaxDouble(pDX, s.dndc, 1e-4, 10.0);
    DDX_Text(pDX, IDC_LSCW_MASS, s.injectedMassMg);
    DDV_MinMaxDouble(pDX, s.injectedMassMg, 1e-6, 1e4);
    DDX_Text(pDX, IDC_LSCW_SOLVENT_INDEX, s.solventIndex);
    DDV_MinMaxDouble(pDX, s.solventIndex, 1.0, 3.0);
}

LSCWWindowPage::LSCWWindowPage() : LSCWPage(IDD_LSCW_WINDOW) {}

BOOL LSCWWindowPage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL shown = LSCWPage::OnSetActive();
    if (CWnd* first = GetDlgItem(IDC_LSCW_START))
        GotoDlgCtrl(first);
    return shown;
}

void LSCWWindowPage::DoDataExchange(CDataExchange* pDX)
{
    LSCWPage::DoDataExchange(pDX);
    LSCalibWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    LSCalibWizard::Standard& s = wizard->standard;
    DDX_Text(pDX, IDC_LSCW_START, s.startTime);
    DDV_MinMaxDouble(pDX, s.startTime, 0.0, 1e4);
    DDX_Text(pDX, IDC_LSCW_END, s.endTime);
    // The start time was transferred just above, so it can serve as the lower limit: with a start
    // of 12.5 the end must lie between 12.5 and 1e4 minutes.
    DDV_MinMaxDouble(pDX, s.endTime, s.startTime, 1e4);
    DDX_Text(pDX, IDC_LSCW_FLOW, s.flowMlPerMin);
    DDV_MinMaxDouble(pDX, s.flowMlPerMin, 1e-3, 100.0);
}

LRESULT LSCWWindowPage::OnWizardNext()
{
    LSCalibWizard* wizard = Wizard();
    // The entries must reach the wizard before Compute reads them. UpdateData returns false when
    // one was refused, and -1 then keeps this page open.
    if (wizard == nullptr || !UpdateData(TRUE))
        return -1;
    if (const int rc = wizard->Compute()) {
        AfxMessageBox(Resources::format(IDS_LSCW_NOT_COMPUTED, CString(ProcStatusText(rc)), rc));
        return -1;
    }
    return 0;
}

LSCWResultPage::LSCWResultPage() : LSCWPage(IDD_LSCW_RESULT) {}

BOOL LSCWResultPage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_FINISH);
    const BOOL shown = LSCWPage::OnSetActive();
    const LSCalibWizard* wizard = Wizard();
    if (wizard == nullptr)
        return shown;
    // The texts are rebuilt at each activation, since the user may go back, change an entry and
    // compute again.
    const LSCalibration::Calibration& c = wizard->Calibration();
    SetDlgItemText(IDC_LSCW_WHERE, Resources::format(IDS_LSCW_WHERE, c.detector, c.solvent, c.system));
    SetDlgItemText(IDC_LSCW_CONSTANT, Resources::format(IDS_LSCW_CONSTANT, c.constant));
    CString angles;
    // The shorter of the two lists sets the number of lines, so neither is read past its end.
    for (std::size_t i = 0; i < c.angles.size() && i < c.normalisations.size(); ++i)
        angles += Resources::format(IDS_LSCW_ANGLE_LINE, c.angles[i], c.normalisations[i]) + "\n";
    SetDlgItemText(IDC_LSCW_ANGLES, angles);
    return shown;
}

BOOL LSCWResultPage::OnWizardFinish()
{
    LSCalibWizard* wizard = Wizard();
    if (wizard == nullptr)
        return FALSE;
    // After a failed store FALSE keeps the wizard open, so that the computed calibration is not
    // lost.
    if (const int rc = wizard->Store()) {
        AfxMessageBox(Resources::format(IDS_LSCW_NOT_STORED, rc));
        return FALSE;
    }
    return TRUE;
}
