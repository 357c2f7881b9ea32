// Asks whether the calibration window shows the curve that the selected unnamed peak is quantitated with
// (that of the last component whose window holds it), in place of the curve just picked.
#pragma once

#include <base/ui/MDialog.h>

class DefaultPeakDlg : public MDialog
{
public:
    DefaultPeakDlg(double retentionTime, const CString& curveName, CWnd* parent = nullptr);
    ~DefaultPeakDlg() override;

    BOOL OnInitDialog() override;

    // The peak as the dialog names it: its retention time with three decimals and the unit.
    static CString PeakText(double retentionTime);

private:
    double m_retentionTime;
    CString m_curveName;
};
