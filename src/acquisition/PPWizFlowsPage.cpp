// Pages 3, 6 and 8: the purge flows of the pumps. Page 3 lets the user leave a pump out of the pump
// purge; a pump left out gets no flow.
#include "PPWizPages.h"
#include "PumpPurgeWizard.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/purge_ids.h>

// maximum is the upper bound for both flow entries, and firstState is the purge state that
// OnWizardNext enters. The page constructors below pass 5.0, 3.0 and 1.0 for the pumps, the
// injector and the detector.
PPWizFlowsPage::PPWizFlowsPage(UINT nIDTemplate, double maximum, int firstState)
    : PPWizPage(nIDTemplate), m_maximum(maximum), m_firstState(firstState)
{
}

BOOL PPWizFlowsPage::OnInitDialog()
{
    PPWizPage::OnInitDialog();
    const PumpPurgeWizard* wizard = Wizard();
    // Without pump B its entry is not asked for.
    if (CWnd* second = GetDlgItem(IDC_PP_FLOW_B))
        second->EnableWindow(wizard != nullptr && wizard->BothPumps());
    return TRUE;
}

// Focus goes to the first entry only after the base class has activated the page, and only if that
// entry is enabled, since page 3 can disable it. The base class result is what the sheet gets
// back.
BOOL PPWizFlowsPage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL shown = PPWizPage::OnSetActive();
    // The page is there to type the first flow.
    if (CWnd* first = GetDlgItem(IDC_PP_FLOW_A); first != nullptr && first->IsWindowEnabled())
        GotoDlgCtrl(first);
    return shown;
}

// Only the entries in use are exchanged and range-checked, so whatever stands in an unused one
// cannot hold the user on the page. An accepted flow lies between 0.0 and m_maximum inclusive.
// Without a wizard or a pump nothing is exchanged.
void PPWizFlowsPage::DoDataExchange(CDataExchange* pDX)
{
    PPWizPage::DoDataExchange(pDX);
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr || !wizard->AnyPump())
        return;
    if (pumpOn(0)) {
        DDX_Text(pDX, IDC_PP_FLOW_A, flow1);
        DDV_MinMaxDouble(pDX, flow1, 0.0, m_maximum);
    }
    if (wizard->BothPumps() && pumpOn(1)) {
        DDX_Text(pDX, IDC_PP_FLOW_B, flow2);
        DDV_MinMaxDouble(pDX, flow2, 0.0, m_maximum);
    }
}

// Returning -1 keeps the user here when the entries fail their check; 0 goes on to the next page
// in the sheet.
LRESULT PPWizFlowsPage::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    PumpPurgeWizard* wizard = Wizard();
    if (wizard != nullptr && wizard->AnyPump()) {
        // Both requests are cleared first, so that a pump left out, or one that is not there, ends
        // with 0.0 and not with a flow from an earlier purge.
        wizard->requestedA = wizard->requestedB = 0.0;
        // The first entry belongs to the only pump, whichever that is. With pump B alone and 2.0
        // entered, requestedA stays 0.0 and requestedB becomes 2.0.
        if (pumpOn(0))
            (wizard->PumpA() ? wizard->requestedA : wizard->requestedB) = flow1;
        if (wizard->BothPumps() && pumpOn(1))
            wizard->requestedB = flow2;
        // This comes after the requests are written, so the new state is entered with this page's
        // flows already in place.
        wizard->SetPurgeState(m_firstState);
    }
    return 0;
}

BEGIN_MESSAGE_MAP(PPWizPage3, PPWizFlowsPage)
ON_COMMAND_RANGE(IDC_PP_PUMP_A_OPTION, IDC_PP_PUMP_B_OPTION, &PPWizPage3::OnPumpOption)
END_MESSAGE_MAP()

PPWizPage3::PPWizPage3() : PPWizFlowsPage(IDD_PP_PUMPS_FLOWS, 5.0, PumpPurgeWizard::kStartPumps) {}

BOOL PPWizPage3::OnInitDialog()
{
    PPWizFlowsPage::OnInitDialog();
    const PumpPurgeWizard* wizard = Wizard();
    // With one pump there is nothing to leave out.
    if (CWnd* option = GetDlgItem(IDC_PP_PUMP_A_OPTION))
        option->EnableWindow(wizard != nullptr && wizard->BothPumps());
    if (CWnd* option = GetDlgItem(IDC_PP_PUMP_B_OPTION))
        option->EnableWindow(wizard != nullptr && wizard->BothPumps());
    // The base class enabled the second entry from the pumps alone. This call must follow it to
    // take the pump options into account too.
    enableFlows();
    return TRUE;
}

// The options are exchanged before the base class runs, because it asks pumpOn() which flows to
// exchange and pumpOn() reads them. With a single pump they are skipped and keep their initial 1,
// so that pump's flow is still asked for.
void PPWizPage3::DoDataExchange(CDataExchange* pDX)
{
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard != nullptr && wizard->BothPumps()) {
        DDX_Check(pDX, IDC_PP_PUMP_A_OPTION, pumpOptionA);
        DDX_Check(pDX, IDC_PP_PUMP_B_OPTION, pumpOptionB);
    }
    PPWizFlowsPage::DoDataExchange(pDX);
}

void PPWizPage3::OnPumpOption(UINT id)
{
    (id == IDC_PP_PUMP_A_OPTION ? pumpOptionA : pumpOptionB) = IsDlgButtonChecked(int(id)) == BST_CHECKED;
    // A pump left out is not purged: its flow becomes 0.
    if (IsDlgButtonChecked(int(id)) == BST_CHECKED) {
        (id == IDC_PP_PUMP_A_OPTION ? flow1 : flow2) = 0.0;
        SetDlgItemText(id == IDC_PP_PUMP_A_OPTION ? IDC_PP_FLOW_A : IDC_PP_FLOW_B, CString("0"));
    }
    enableFlows();
}

// An entry is open only if its pump exists and its option is set. With both pumps, pumpOptionA 0
// and pumpOptionB 1, only the second entry accepts input.
void PPWizPage3::enableFlows()
{
    const PumpPurgeWizard* wizard = Wizard();
    const bool both = wizard != nullptr && wizard->BothPumps();
    if (CWnd* first = GetDlgItem(IDC_PP_FLOW_A))
        first->EnableWindow(wizard != nullptr && wizard->AnyPump() && pumpOptionA != 0);
    if (CWnd* second = GetDlgItem(IDC_PP_FLOW_B))
        second->EnableWindow(both && pumpOptionB != 0);
}

PPWizPage6::PPWizPage6() : PPWizFlowsPage(IDD_PP_INJECTOR_FLOWS, 3.0, PumpPurgeWizard::kSetInjectorFlows) {}

// 0 lets the sheet step back to the preceding page. Without a pump purge the pump pages were never
// visited, so the user returns to the choice instead.
LRESULT PPWizPage6::OnWizardBack()
{
    const PumpPurgeWizard* wizard = Wizard();
    return wizard != nullptr && wizard->pumpPurgeChosen ? 0 : IDD_PP_CHOOSE;
}

PPWizPage8::PPWizPage8() : PPWizFlowsPage(IDD_PP_DETECTOR_FLOWS, 1.0, PumpPurgeWizard::kSetDetectorFlows) {}

// Back retraces the way the user came: to the preceding page after an injector purge, otherwise to
// the end of the pump purge, and to the choice if the detector is the only thing being purged.
LRESULT PPWizPage8::OnWizardBack()
{
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr)
        return 0;
    if (wizard->injectorPurgeChosen)
        return 0;
    return wizard->pumpPurgeChosen ? IDD_PP_PUMPS_DONE : IDD_PP_CHOOSE;
}
