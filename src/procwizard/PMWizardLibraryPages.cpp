/*
 * Fills a tick list with the project's libraries of one kind and keeps the ticked names in the
 * processing method. The shared page does the listing, ticking and saving, while its two
 * subclasses give it a dialog, a library kind and, through Libraries(), the method's vector of
 * names to edit. Opening the page turns stored names into ticks, and leaving it rebuilds the
 * vector from the ticks.
 */
#include "PMWizardLibraryPages.h"

#include "ProcMethWizard.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/Library.h>
#include <model/data/ProcMethPDA.h>
#include <resources/procwizard_ids.h>

IMPLEMENT_DYNAMIC(PMWizardLibraryPage, PMWizardPage)
IMPLEMENT_DYNAMIC(PMWizardPage11, PMWizardLibraryPage)
IMPLEMENT_DYNAMIC(PMWizardPage12, PMWizardLibraryPage)

PMWizardLibraryPage::PMWizardLibraryPage(UINT nIDTemplate, int listId, int libraryType)
    : PMWizardPage(nIDTemplate), m_listId(listId), m_libraryType(libraryType)
{
}

BOOL PMWizardLibraryPage::OnInitDialog()
{
    kw::ui::SubclassDlgItem(m_list, UINT(m_listId), *this);
    // A project whose libraries cannot be read offers none; the method's names stay until ticks are saved.
    std::vector<Library::Listing> listed;
    Library::Names(m_libraryType, listed);
    for (const Library::Listing& library : listed)
        m_list.AddString(library.name);
    // The base call comes last because the data exchange it starts sets the ticks, and a name can
    // be ticked only once its row is in the list.
    return PMWizardPage::OnInitDialog();
}

void PMWizardLibraryPage::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    std::vector<CString>* names = Libraries();
    if (names == nullptr || m_list.m_hWnd == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // A name stored in another letter case still finds its library; a library since deleted is
        // not listed, and the next save drops its name.
        for (const CString& name : *names)
            if (const int index = m_list.FindStringExact(-1, name); index != LB_ERR)
                m_list.SetCheck(index, 1);
        return;
    }
    // The vector is rebuilt from nothing, so the names follow the list's order: with rows A, B and
    // C and ticks on A and C it becomes {A, C}.
    names->clear();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (m_list.GetCheck(i) != 1)
            continue;
        CString name;
        m_list.GetText(i, name);
        names->push_back(name);
    }
}

BOOL PMWizardLibraryPage::OnKillActive()
{
    return UpdateData(TRUE);
}

LRESULT PMWizardLibraryPage::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

PMWizardPage11::PMWizardPage11()
    : PMWizardLibraryPage(IDD_PMW_SPECTRAL_LIBRARIES, IDC_PMW_SPECTRAL_LIBRARIES, Library::kUV)
{
}

std::vector<CString>* PMWizardPage11::Libraries() const
{
    // A method that is not a PDA method gives null here, and the exchange then leaves everything
    // as it is.
    auto* method = m_pSheet != nullptr ? dynamic_cast<ProcMethPDA*>(m_pSheet->m_pMethod) : nullptr;
    return method != nullptr ? &method->spectral.libraries : nullptr;
}

PMWizardPage12::PMWizardPage12() : PMWizardLibraryPage(IDD_PMW_MS_LIBRARIES, IDC_PMW_MS_LIBRARIES, Library::kMS)
{
}

std::vector<CString>* PMWizardPage12::Libraries() const
{
    return m_pSheet != nullptr && m_pSheet->m_pMethod != nullptr ? &m_pSheet->m_pMethod->msLibraries : nullptr;
}
