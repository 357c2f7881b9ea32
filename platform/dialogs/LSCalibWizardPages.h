// The three pages of the light-scattering calibration wizard (LSCalibWizard.h): the standard, its peak
// window, and the computed calibration that Finish stores.
#pragma once

#include <base/ui/MPropertyPage.h>

class LSCalibWizard;

class LSCWPage : public MPropertyPage
{
public:
    explicit LSCWPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate) {}
    LSCalibWizard* Wizard() const;

protected:
    void setButtons(DWORD buttons);
};

class LSCWStandardPage : public LSCWPage
{
public:
    LSCWStandardPage();
    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Next computes the calibration: the page stays when it cannot be computed, after saying why.
class LSCWWindowPage : public LSCWPage
{
public:
    LSCWWindowPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class LSCWResultPage : public LSCWPage
{
public:
    LSCWResultPage();
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
};
