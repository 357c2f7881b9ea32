// The wizard's library pages: the spectral libraries a PDA method matches its peaks' UV spectra against
// (page 11) and the mass-spectral libraries any method matches mass spectra against (page 12). Each lists
// the project's libraries of its kind with a box to tick; the method keeps the ticked names in list order.
#pragma once

#include "PMWizardPage.h"

#include <framework/core/CString.h>
#include <framework/ui/windows/CCheckListBox.h>
#include <vector>

class PMWizardLibraryPage : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardLibraryPage)
public:
    PMWizardLibraryPage(UINT nIDTemplate, int listId, int libraryType);
    LRESULT OnWizardBack() override;
    // Leaving the page by any button keeps the ticks.
    BOOL OnKillActive() override;

    CCheckListBox m_list;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The method's list of library names this page edits; null when the method has none.
    virtual std::vector<CString>* Libraries() const = 0;

private:
    int m_listId;
    int m_libraryType;
};

class PMWizardPage11 : public PMWizardLibraryPage
{
    DECLARE_DYNAMIC(PMWizardPage11)
public:
    PMWizardPage11();

protected:
    std::vector<CString>* Libraries() const override;
};

class PMWizardPage12 : public PMWizardLibraryPage
{
    DECLARE_DYNAMIC(PMWizardPage12)
public:
    PMWizardPage12();

protected:
    std::vector<CString>* Libraries() const override;
};
