// The last page of the new-report-method wizard: the page settings of the method the template gave,
// as the report properties show them. Finish takes them (a new method must carry a name to finish).
#pragma once

#include "RptPropSheet.h"

class CPSNewMth : public CPSMth
{
    DECLARE_DYNAMIC(CPSNewMth)
public:
    explicit CPSNewMth(RptMethod& method);

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT OnWizardBack() override { return 0; }
};
