// What every page of the processing-method wizard shares: the sheet it belongs to, its title made from
// its caption and the chromatogram's name, and, for the pages that show one, the preview plot.
#pragma once

#include <base/ui/MPropertyPage.h>

class GrChrom;
class ProcMethWizard;
class WizardPreviewPlot;

class PMWizardPage : public MPropertyPage
{
    DECLARE_DYNAMIC(PMWizardPage)
public:
    explicit PMWizardPage(UINT nIDTemplate);
    ProcMethWizard* Sheet() const { return m_pSheet; }
    BOOL OnSetActive() override;
    // The pages check their fields when a button leaves them, not on every page change.
    BOOL OnKillActive() override { return TRUE; }

protected:
    BOOL OnInitDialog() override;
    void SetButtons(DWORD buttons);
    void ShowControl(int id, bool visible);
    void EnableControl(int id, bool enabled);

    ProcMethWizard* m_pSheet = nullptr;
    CString m_title;
};

class PMWizardPreviewPage : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPreviewPage)
public:
    PMWizardPreviewPage(UINT nIDTemplate, int plotId, bool resetsAnnotation);
    WizardPreviewPlot* Plot() const;
    // The plot shows the sheet's chromatogram anew (it was replaced), without peaks until the page
    // integrates again.
    virtual void ShowPlotChrom();

protected:
    BOOL OnInitDialog() override;
    // Before the page is left, its plot shows the whole chromatogram again.
    void FullView();

    GrChrom* m_pGraphic = nullptr;

private:
    int m_plotId;
    bool m_resetsAnnotation;
};
