// The wizard's integration pages: peak width from a picked peak and threshold from a picked stretch of
// baseline (pages 2 and 3, under the 3.0x-style policy), where integration starts and ends (page 4), the
// peak width and threshold found on the chromatogram (page 4pt5), and the smallest peaks kept (page 5).
#pragma once

#include "PMWizardPage.h"

#include <base/data/FieldDef.h>

struct NMHDR;

class PMWizardPage2 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage2)
public:
    PMWizardPage2();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    void OnRangePicked(NMHDR* header, LRESULT* result);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class PMWizardPage3 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage3)
public:
    PMWizardPage3();
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void OnRangePicked(NMHDR* header, LRESULT* result);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class PMWizardPage4 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage4)
public:
    PMWizardPage4();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void OnRangePicked(NMHDR* header, LRESULT* result);

    // Where integration starts and ends (unset: from the run's start, to its end).
    double m_start = FieldDef::kUnsetDouble;
    double m_end = FieldDef::kUnsetDouble;
    bool m_bChanged = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // Puts the page's times into the method: the inhibit stretches, or the other detector's window.
    bool applyTimes();
    FieldDef m_timeDef;
};

class PMWizardPage4pt5 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage4pt5)
public:
    PMWizardPage4pt5();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};

class PMWizardPage5 : public PMWizardPreviewPage
{
    DECLARE_DYNAMIC(PMWizardPage5)
public:
    PMWizardPage5();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void OnMinAreaClicked();
    void OnMinHeightClicked();
    void OnValueTyped();
    void OnIntegrate();
    void OnPeakPicked(NMHDR* header, LRESULT* result);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // Integrates again with the limits as typed and keeps the picked peak chosen.
    void integrateNow();
    // The limit of the checked box from the selected peak (0 when unchecked or none is selected).
    void suggest(int checkId, int editId, bool area);
    bool m_bLoading = false;
};
