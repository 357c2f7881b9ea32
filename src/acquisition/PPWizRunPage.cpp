// Pages 7 and 9: the injector or the detector purge. Each status shows the flows and the state, and
// moves the purge on: the flows reached start the purge run, its end brings the flows back to zero.
#include "PPWizPages.h"
#include "PumpPurgeWizard.h"

#include <framework/ui/windows/MessageMap.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/purge_ids.h>

namespace {

constexpr int kRunFlowField = 1;

// The maximum matches the one on the flow page before: 3.0 for the injector and 1.0 for the
// detector.
FieldDef purgeRunFlowDef(double maximum)
{
    return FieldDef(kRunFlowField, FieldTypeDouble, 0, 6, 3, 0.0, maximum, false, 0, 0, CString(), CString());
}

} // namespace

BEGIN_MESSAGE_MAP(PPWizRunPage, PPWizPage)
ON_BN_CLICKED(IDC_PP_STOP, &PPWizRunPage::OnStop)
END_MESSAGE_MAP()

PPWizRunPage::PPWizRunPage(UINT nIDTemplate, bool detector, double maximum)
    : PPWizPage(nIDTemplate), m_detector(detector), m_defs{purgeRunFlowDef(maximum), purgeRunFlowDef(maximum)}
{
}

PPWizPage7::PPWizPage7() : PPWizRunPage(IDD_PP_INJECTOR_RUN, false, 3.0) {}

PPWizPage9::PPWizPage9() : PPWizRunPage(IDD_PP_DETECTOR_RUN, true, 1.0) {}

BOOL PPWizRunPage::OnInitDialog()
{
    PPWizPage::OnInitDialog();
    setUpGauges(m_defs, false);
    // OnStatus does nothing until this is set, so no status reaches gauges that have not been set
    // up.
    m_opened = true;
    UpdateButtons();
    return TRUE;
}

BOOL PPWizRunPage::OnSetActive()
{
    const BOOL shown = PPWizPage::OnSetActive();
    UpdateButtons();
    return shown;
}

BOOL PPWizRunPage::OnWizardFinish()
{
    if (PumpPurgeWizard* wizard = Wizard())
        wizard->FinishPurge();
    return TRUE;
}

// The last purge page offers Finish, an injector page with a detector purge to follow offers Next.
// While the purge is busy neither can be used: Finish is shown disabled, and Next and Back are
// withheld.
void PPWizRunPage::UpdateButtons()
{
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr || m_hWnd == nullptr)
        return;
    const bool busy = m_detector ? wizard->DetectorPurgeBusy() : wizard->InjectorPurgeBusy();
    const bool more = !m_detector && wizard->detectorPurgeChosen;
    if (busy)
        setButtons(more ? 0 : PSWIZB_DISABLEDFINISH);
    else
        setButtons(PSWIZB_BACK | (more ? PSWIZB_NEXT : PSWIZB_FINISH));
    // Stop is open only in the running state itself, not while the flows are still building up or
    // returning to zero.
    if (CWnd* stop = GetDlgItem(IDC_PP_STOP))
        stop->EnableWindow(wizard->PurgeState() == state(PumpPurgeWizard::kInjectorRunning));
}

void PPWizRunPage::OnStop()
{
    // state() turns the injector's state into this page's own, nine higher on the detector page,
    // so both pages share this code.
    if (PumpPurgeWizard* wizard = Wizard())
        wizard->SetPurgeState(state(PumpPurgeWizard::kStopInjector));
    UpdateButtons();
}

// The page is drawn from the state the status found, then the purge moves on, and the buttons
// follow last because they must match the new state.
void PPWizRunPage::OnStatus(const SystemStatus* status, const SystemStatus* previous)
{
    PumpPurgeWizard* wizard = Wizard();
    if (!m_opened || wizard == nullptr || wizard->GetActivePage() != this)
        return;
    showStatus(status);
    moveOn(status, previous);
    UpdateButtons();
}

void PPWizRunPage::showStatus(const SystemStatus* status)
{
    PumpPurgeWizard* wizard = Wizard();
    // Without a status the old text, minutes and flows are cleared, so they are not taken for
    // current ones.
    if (status == nullptr) {
        SetDlgItemText(IDC_PP_STATE, CString());
        SetDlgItemText(IDC_PP_MINUTES, CString());
        showFlows(std::nullopt, std::nullopt);
        return;
    }
    if (const std::optional<CString> text = wizard->GetStateText()) {
        CString shown = *text;
        // While the injector purge is in its running state but no time has elapsed, the text says
        // that it is still waiting for the injection.
        if (!m_detector && wizard->PurgeState() == PumpPurgeWizard::kInjectorRunning &&
            status->elapsed == 0.0f)
            shown += Resources::string(IDS_PP_WAITING_INJECTION);
        SetDlgItemText(IDC_PP_STATE, shown);
    }
    // Elapsed time counts only while the system is injecting; in other run states the page shows
    // 0.00.
    const double runTime = status->runState == SystemStatus::kInjecting ? double(status->elapsed) : 0.0;
    SetDlgItemText(IDC_PP_MINUTES, CString(QString::number(runTime, 'f', 2)));
    const auto flows = wizard->CurrentFlows();
    if (!flows) {
        showFlows(std::nullopt, std::nullopt);
        return;
    }
    // A single pump is always drawn in the first gauge, so pump B's flow moves there when it is
    // alone.
    if (wizard->BothPumps())
        showFlows(flows->first, flows->second);
    else
        showFlows(wizard->PumpA() ? flows->first : flows->second, std::nullopt);
}

// OnStatus has already checked the wizard, so it is used here without a test.
void PPWizRunPage::moveOn(const SystemStatus* status, const SystemStatus* previous)
{
    PumpPurgeWizard* wizard = Wizard();
    const int now = wizard->PurgeState();
    // The end of the run is seen as a change: the previous status was injecting and this one is
    // not. Both statuses are therefore needed, and the first one after a gap moves nothing. A run
    // the user stopped ends the same way as one that ran out.
    if (status != nullptr && previous != nullptr &&
        (now == state(PumpPurgeWizard::kInjectorRunning) || now == state(PumpPurgeWizard::kStopInjector)) &&
        previous->runState == SystemStatus::kInjecting && status->runState != SystemStatus::kInjecting)
        wizard->SetPurgeState(state(PumpPurgeWizard::kInjectorEnded));
    // The state is read again because the step above may have changed it. From here the purge run
    // starts once the flows are reached, and the purge is done once they are back at zero.
    const int current = wizard->PurgeState();
    if (current == state(PumpPurgeWizard::kWaitInjectorFlows) && wizard->FlowsReached())
        wizard->SetPurgeState(state(PumpPurgeWizard::kRunInjector));
    else if (current == state(PumpPurgeWizard::kWaitInjectorZero) && wizard->FlowsZero())
        wizard->SetPurgeState(state(PumpPurgeWizard::kInjectorDone));
}
