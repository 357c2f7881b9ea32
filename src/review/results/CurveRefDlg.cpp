/*
 * Writes the peak and curve names kept from construction into the dialog's two text controls, then
 * lets the base class finish the initialisation.
 */
#include "CurveRefDlg.h"

#include <resources/calibwindow_ids.h>

CurveRefDlg::CurveRefDlg(const CString& peakName, const CString& curveName, CWnd* parent)
    : MDialog(IDD_CALIB_CURVE_REFERENCE, parent), m_peakName(peakName), m_curveName(curveName)
{
}

CurveRefDlg::~CurveRefDlg() = default;

BOOL CurveRefDlg::OnInitDialog()
{
    SetDlgItemText(IDC_CALIB_REFERENCE_PEAK, m_peakName);
    SetDlgItemText(IDC_CALIB_REFERENCE_CURVE, m_curveName);
    return MDialog::OnInitDialog();
}
