// The pages that choose and explain: what to purge (1), the pump purge's preparation (2) and its end (5).
#include "PPWizPages.h"
#include "PumpPurgeWizard.h"

#include <dialogs/CSampleTableRestrictions.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <resources/purge_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The first page of the purge chosen after the pump purge (or instead of it); 0 when none was.
LRESULT purgePageAfterPumps(const PumpPurgeWizard& wizard)
{
    // The injector is asked first, so with both chosen its purge runs before the detector's.
    if (wizard.injectorPurgeChosen)
        return IDD_PP_INJECTOR_FLOWS;
    if (wizard.detectorPurgeChosen)
        return IDD_PP_DETECTOR_FLOWS;
    return 0;
}

} // namespace

PPWizPage1::PPWizPage1() : PPWizPage(IDD_PP_CHOOSE) {}

// Each box is enabled only if its purge is possible. All of them need a pump; the injector and
// detector purges also need a document whose restrictions allow that preparation.
BOOL PPWizPage1::OnInitDialog()
{
    PPWizPage::OnInitDialog();
    const PumpPurgeWizard* wizard = Wizard();
    const CDrummelinDoc* doc = wizard != nullptr ? wizard->Document() : nullptr;
    const bool pump = wizard != nullptr && wizard->AnyPump();
    const auto offered = [doc, pump](int preparation) {
        return pump && doc != nullptr && doc->restrictions.preparations[preparation] != 0;
    };
    const std::pair<UINT, bool> options[] = {
        {IDC_PP_PUMP_PURGE, pump},
        {IDC_PP_INJECTOR_PURGE, offered(CSampleTableRestrictions::PurgeInjector)},
        {IDC_PP_DETECTOR_PURGE, offered(CSampleTableRestrictions::PurgeDetector)}};
    // Offered, not chosen: the user ticks what he wants purged.
    for (const auto& [id, on] : options)
        if (CWnd* box = GetDlgItem(int(id)))
            box->EnableWindow(on);
    return TRUE;
}

BOOL PPWizPage1::OnSetActive()
{
    setButtons(PSWIZB_NEXT);
    return PPWizPage::OnSetActive();
}

// Stores the choice in the wizard, where the later pages read it to find their way, and jumps to
// the first page needed. Ticking only the detector leads straight to IDD_PP_DETECTOR_FLOWS. With
// nothing ticked the result is -1 and the user stays here.
LRESULT PPWizPage1::OnWizardNext()
{
    PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr)
        return -1;
    wizard->pumpPurgeChosen = IsDlgButtonChecked(IDC_PP_PUMP_PURGE) == BST_CHECKED;
    wizard->injectorPurgeChosen = IsDlgButtonChecked(IDC_PP_INJECTOR_PURGE) == BST_CHECKED;
    wizard->detectorPurgeChosen = IsDlgButtonChecked(IDC_PP_DETECTOR_PURGE) == BST_CHECKED;
    // The pump purge goes first whatever else is ticked; page 5 then leads on to the others.
    if (wizard->pumpPurgeChosen)
        return IDD_PP_PUMPS_PREPARE;
    const LRESULT next = purgePageAfterPumps(*wizard);
    return next != 0 ? next : -1;
}

BOOL PPWizTextPage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return PPWizPage::OnSetActive();
}

PPWizPage2::PPWizPage2() : PPWizTextPage(IDD_PP_PUMPS_PREPARE) {}

PPWizPage5::PPWizPage5() : PPWizPage(IDD_PP_PUMPS_DONE) {}

// Next appears only if an injector or detector purge was chosen, otherwise Finish. It is worked
// out at each activation, because the user can go back and change the choice.
BOOL PPWizPage5::OnSetActive()
{
    const PumpPurgeWizard* wizard = Wizard();
    const bool more = wizard != nullptr && purgePageAfterPumps(*wizard) != 0;
    setButtons(PSWIZB_BACK | (more ? PSWIZB_NEXT : PSWIZB_FINISH));
    return PPWizPage::OnSetActive();
}

// Uses the same function as OnSetActive, so Next leads to a page whenever it was offered. The -1
// covers a call with nothing left to purge.
LRESULT PPWizPage5::OnWizardNext()
{
    const PumpPurgeWizard* wizard = Wizard();
    const LRESULT next = wizard != nullptr ? purgePageAfterPumps(*wizard) : 0;
    return next != 0 ? next : -1;
}

// FinishPurge must come before TRUE is returned, since TRUE lets the sheet close the wizard.
BOOL PPWizPage5::OnWizardFinish()
{
    if (PumpPurgeWizard* wizard = Wizard())
        wizard->FinishPurge();
    return TRUE;
}
