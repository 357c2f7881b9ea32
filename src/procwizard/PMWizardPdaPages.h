// The wizard's pages of a PDA method's spectra: whether peak purity and library matching are wanted
// (page 9), and the time range the spectral processing covers, picked on the chromatogram or on a trace
// of every wavelength of the 3D data (page 10). Pages that are not wanted are jumped over.
#pragma once

#include "PMWizardPage.h"

#include <memory>

class Chrom2DDerived;

class PMWizardPage9 : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardPage9)
public:
    PMWizardPage9();
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    int m_nPurity = 1;  // 0 no, 1 yes
    int m_nLibrary = 1; // 0 no, 1 yes

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class PMWizardPage10 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage10)
public:
    PMWizardPage10();
    ~PMWizardPage10() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void OnShowDerivedClicked();
    void OnRangePicked(NMHDR*, LRESULT*);

    // The trace of every wavelength of the 3D data; null without 3D data.
    std::unique_ptr<Chrom2DDerived> m_pDerived;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // The channel, or the trace of every wavelength when the box asks for it.
    void ShowPlotChrom() override;
};
