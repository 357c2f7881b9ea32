// The wizard's quantitation page: how the components the next pages make are quantitated (by area or
// height), whether their default values are amounts or concentrations, and the kind of calibration. The
// choices live as long as the sheet; the default amounts page reads them when it makes the components.
#pragma once

#include "PMWizardPage.h"

class PMWizardPage6 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage6)
public:
    PMWizardPage6();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // Combo positions: 0 area, 1 height; a Component::AmountField; a quantitation of Component's enum.
    int m_nQuantitateBy = 0;
    int m_nAmountField = 0;
    int m_nQuantitation = 0;
    // The quantitation a combo position stands for, and back.
    static int QuantitationOf(int index) { return index + 1; }
    static int QuantitationIndex(int quantitation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
