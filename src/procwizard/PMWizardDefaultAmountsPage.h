// The wizard's default amounts page: the named peaks in a table where the amount (or concentration, as
// the quantitation page chose) each component is expected to have, a note and a second value are typed.
// Next makes every peak a component of the method, placed at the peak with a retention window the
// method's limits allow, quantitated as the quantitation page says.
#pragma once

#include "PMWizardPage.h"

#include <base/data/FieldDefs.h>

class PMWizardPage6;
class TableControl;

class PMWizardPage8 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage8)
public:
    PMWizardPage8();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The peaks as the method's components (also a later series pass, which has no quantitation page).
    void MakeComponents();

    static void RegisterTable();
    // A window of `percent` % of a retention time.
    static constexpr double kWindowPercent = 5.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    TableControl* Table() const;
    // The quantitation page when it takes part in this walk.
    const PMWizardPage6* QuantitationPage() const;
    int AmountFieldId() const;
};
