// Asks how the processing-method wizard is to work: on a new method or on the current one, and for a GPC
// method whether the calibration starts afresh.
#pragma once

#include <framework/ui/windows/CDialog.h>

class HowWizardDialog : public CDialog
{
public:
    HowWizardDialog(CWnd* parent, bool gpcMethod);

    BOOL OnInitDialog() override;

    bool NewMethod() const { return m_nHow == kNewMethod; }
    bool NewCalibration() const { return m_bNewCalibration != 0; }

    static constexpr int kNewMethod = 0, kCurrentMethod = 1;
    int m_nHow = kCurrentMethod;
    int m_bNewCalibration = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool m_bGpcMethod;
};
