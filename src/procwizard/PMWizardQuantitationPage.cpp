/*
 * Lets the user choose how components are quantitated, through three combos whose positions are
 * the values of the page's members. Initialisation fills the combos, takes the first component's
 * settings when a stored method is edited, and then shows them. Each activation checks whether
 * there are peaks to work with and sets the controls and buttons to match. Next and Back both read
 * the combos back into the members.
 */
#include "PMWizardQuantitationPage.h"

#include "ProcMethWizard.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Component.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>

IMPLEMENT_DYNAMIC(PMWizardPage6, PMWizardPage)

PMWizardPage6::PMWizardPage6() : PMWizardPage(IDD_PMW_QUANTITATION)
{
    m_nQuantitation = QuantitationIndex(Component::kDefaultQuantitation);
}

int PMWizardPage6::QuantitationIndex(int quantitation)
{
    // Shifts the quantitations 1 to 3 to the positions 0 to 2, so 3 gives 2. Anything else, such
    // as 0 or 4, gives the default's position, so the combo has a valid selection.
    return quantitation >= 1 && quantitation <= 3 ? quantitation - 1 : Component::kDefaultQuantitation - 1;
}

BOOL PMWizardPage6::OnInitDialog()
{
    const BOOL result = PMWizardPage::OnInitDialog();
    const auto fill = [this](int id, std::initializer_list<kw::res::StringId> texts) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id)))
            for (const kw::res::StringId text : texts)
                combo->AddString(Resources::string(text));
    };
    // The order of the texts matters, because the position of an entry is the value stored: area
    // must come before height, and amount before concentration.
    fill(IDC_PMW_QUANT_BY, {IDS_PMW_QUANT_BY_AREA, IDS_PMW_QUANT_BY_HEIGHT});
    fill(IDC_PMW_AMOUNT_FIELD, {IDS_PMW_AMOUNT_FIELD_AMOUNT});
    // The short edition gives amounts only.
    if (!Environment::IsTolvane2())
        fill(IDC_PMW_AMOUNT_FIELD, {IDS_PMW_AMOUNT_FIELD_CONCENTRATION});
    fill(IDC_PMW_QUANTITATION,
         {IDS_PMW_QUANTITATION_RELATIVE, IDS_PMW_QUANTITATION_RESPONSE, IDS_PMW_QUANTITATION_CURVE});
    // A stored method is walked with the settings of its first component.
    const Components& components = m_pSheet->m_decoded.components;
    if (m_pSheet->m_bEditing && !components.empty()) {
        const Component& first = components.front();
        m_nQuantitateBy = first.useHeight ? 1 : 0;
        // In the short edition the combo has a single entry, so a stored concentration setting is
        // shown as amount instead of selecting a missing position.
        m_nAmountField = Environment::IsTolvane2() ? int(Component::kAmount) : first.amountField;
        m_nQuantitation = QuantitationIndex(first.quantitation);
    }
    // The base call exchanged data while the combos were still empty, so the selections have to be
    // set again now that the entries exist.
    UpdateData(FALSE);
    return result;
}

void PMWizardPage6::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PMW_QUANT_BY, m_nQuantitateBy);
    DDX_CBIndex(pDX, IDC_PMW_AMOUNT_FIELD, m_nAmountField);
    DDX_CBIndex(pDX, IDC_PMW_QUANTITATION, m_nQuantitation);
}

BOOL PMWizardPage6::OnSetActive()
{
    const BOOL result = PMWizardPage::OnSetActive();
    const bool short_ = Environment::IsTolvane2();
    ShowControl(IDC_PMW_AMOUNT_FIELD, !short_);
    ShowControl(IDC_PMW_AMOUNT_FIELD_LABEL, !short_);
    const bool noPeaks = m_pSheet->m_pPreview == nullptr || m_pSheet->m_pPreview->peaks.empty();
    // A missing preview counts as having no peaks. Only a series is stopped by that: its combos
    // are disabled and Back is the one way on. The test is repeated on each visit, since the
    // preview may have changed.
    const bool refused = m_pSheet->m_bSeries && noPeaks;
    for (const int id : {int(IDC_PMW_QUANT_BY), int(IDC_PMW_AMOUNT_FIELD), int(IDC_PMW_QUANTITATION)})
        EnableControl(id, !refused);
    if (refused) {
        AfxMessageBox(Resources::string(IDS_PMW_NO_PEAKS_TO_QUANTITATE), MB_OK);
        SetButtons(PSWIZB_BACK);
    } else {
        SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    }
    return result;
}

LRESULT PMWizardPage6::OnWizardNext()
{
    // A result of -1 keeps the wizard on this page when the exchange fails.
    return UpdateData(TRUE) ? 0 : -1;
}

LRESULT PMWizardPage6::OnWizardBack()
{
    return UpdateData(TRUE) ? 0 : -1;
}
