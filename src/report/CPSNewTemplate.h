// The first page of the new-report-method wizard: which page template the method starts from. Templates
// that need a project option are offered only in projects that have it; Next builds the template into
// the wizard's method (an empty one, after a warning, when this report engine cannot lay it out).
#pragma once

#include <base/ui/MPropertyPage.h>

class RptMethod;

class CPSNewTemplate : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSNewTemplate)
public:
    explicit CPSNewTemplate(RptMethod& method);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override { return 0; }
    int Chosen() const { return m_index; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    RptMethod& m_method;
    int m_index = 0;
};
