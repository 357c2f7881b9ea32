// The wizard's pages of a GPC method: the calibration settings (page 13) and the time window of the broad
// peak (page 14), which for a sample that is not a broad standard places one broad component in the
// middle of that window.
#pragma once

#include "PMWizardPage.h"

class ProcMethGPC;

class PMWizardPage13 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage13)
public:
    PMWizardPage13();
    LRESULT OnWizardBack() override;
    BOOL OnKillActive() override;
    void OnCalibrationTypeChanged();
    void OnCalibrationOptionChanged();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class PMWizardPage14 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage14)
public:
    PMWizardPage14();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // One broad component, centred in the window, with a quarter of the window's width either side.
    void PlaceBroadComponent(ProcMethGPC& method) const;
};
