/*
 * Shows an unnamed peak's retention time, formatted by PeakText, and the name of its curve in two
 * text controls.
 */
#include "DefaultPeakDlg.h"

#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>

DefaultPeakDlg::DefaultPeakDlg(double retentionTime, const CString& curveName, CWnd* parent)
    : MDialog(IDD_CALIB_DEFAULT_PEAK, parent), m_retentionTime(retentionTime), m_curveName(curveName)
{
}

DefaultPeakDlg::~DefaultPeakDlg() = default;

CString DefaultPeakDlg::PeakText(double retentionTime)
{
    CString text;
    // A time of 3.14159 gives "3.142" and the unit; the cast passes the variadic Format a plain
    // character pointer.
    text.Format("%5.3f %s", retentionTime,
                static_cast<const char*>(Resources::string(IDS_CALIB_DEFAULT_PEAK_UNITS)));
    return text;
}

BOOL DefaultPeakDlg::OnInitDialog()
{
    SetDlgItemText(IDC_CALIB_DEFAULT_PEAK_TIME, PeakText(m_retentionTime));
    SetDlgItemText(IDC_CALIB_DEFAULT_PEAK_CURVE, m_curveName);
    return MDialog::OnInitDialog();
}
