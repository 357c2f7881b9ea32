// Asks whether the calibration window shows the curve that the selected peak's component is quantitated
// with, in place of the curve just picked. OK shows that curve; anything else keeps the choice.
#pragma once

#include <base/ui/MDialog.h>

class CurveRefDlg : public MDialog
{
public:
    CurveRefDlg(const CString& peakName, const CString& curveName, CWnd* parent = nullptr);
    ~CurveRefDlg() override;

    BOOL OnInitDialog() override;

private:
    CString m_peakName;
    CString m_curveName;
};
