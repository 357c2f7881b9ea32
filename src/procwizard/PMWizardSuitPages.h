// The wizard's system-suitability pages, offered in projects that judge suitability: whether and how it
// is computed with its optional checks (Suit1), how the noise is found (Suit2), and the noise-and-drift
// interval the settings may need (ND). The short edition hides the settings it does not offer.
#pragma once

#include "PMWizardPage.h"

struct NoiseAndDriftParam;
struct SuitParam;

class PMWizardPageSuit1 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPageSuit1)
public:
    PMWizardPageSuit1();
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void OnSwitchClicked();
    void OnChoiceClicked(UINT id);
    void OnFirstOptionClicked();
    void OnSecondOptionClicked();
    void OnCountSpin(NMHDR* header, LRESULT* result);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    SuitParam* Suit() const;
    bool IsChecked(int id) const;
    // 1-4 by the checked radio button, 0 when none is.
    int CheckedChoice() const;
    void EnableBySwitch();
    void ApplyChoice();
    void ApplyCounts();
    // Shows `value` in the edit unless it shows that already.
    void ShowNumber(int id, int value);
};

class PMWizardPageSuit2 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPageSuit2)
public:
    PMWizardPageSuit2();
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    SuitParam* Suit() const;
};

class PMWizardPageND : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPageND)
public:
    PMWizardPageND();
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void OnSwitchClicked();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    NoiseAndDriftParam* NoiseAndDrift() const;
    void EnableBySwitch();
    // Refuses values that cannot give noise and drift, or a switch turned off that the settings need.
    void Validate(CDataExchange* pDX, bool wasOn);

    int m_nSwitch = 0; // the switch as the last exchange left it
    bool m_bValidateOnLeave = false;
};
