/*
 * Drives a purge as a state machine: a caller enters a state through SetPurgeState, nextState
 * performs that state's action, and the state it returns is the one the wizard rests in. The
 * requested flows are shared by the commands that send them, by the tests whether the pump has
 * reached them and by the offer to restore the old ones, so they are set before flows are sent or
 * stopped. Flows are read afresh from the system and written back through the document's client.
 * Status updates and timer ticks are only passed on to the pages.
 */
#include "PumpPurgeWizard.h"

#include "CExpressDlgBar.h"
#include "MGaugeControl.h"
#include "PurgePumpEntry.h"

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/SampleSetLine.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/purge_ids.h>
#include <resources/runctl_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The text of each state, 0-22.
constexpr kw::res::StringId kPurgeStateTexts[] = {
    IDS_PP_STATE_IDLE,     IDS_PP_STATE_PUMPS,    IDS_PP_STATE_PUMPS,    IDS_PP_STATE_PUMPS,
    IDS_PP_STATE_FLOWS,    IDS_PP_STATE_FLOWS,    IDS_PP_STATE_INJECTOR, IDS_PP_STATE_INJECTOR,
    IDS_PP_STATE_INJECTOR, IDS_PP_STATE_INJECTOR, IDS_PP_STATE_FLOWS,    IDS_PP_STATE_FLOWS,
    IDS_PP_STATE_DONE,     IDS_PP_STATE_FLOWS,    IDS_PP_STATE_FLOWS,    IDS_PP_STATE_DETECTOR,
    IDS_PP_STATE_DETECTOR, IDS_PP_STATE_DETECTOR, IDS_PP_STATE_DETECTOR, IDS_PP_STATE_FLOWS,
    IDS_PP_STATE_FLOWS,    IDS_PP_STATE_DONE,     IDS_PP_STATE_NONE};

// The change setting the purge sets flows with, outside the pump purge itself.
constexpr float kPurgeChangeSetting = 1.0f;

} // namespace

IMPLEMENT_DYNAMIC(PumpPurgeWizard, MPropertySheet)

PumpPurgeWizard::PumpPurgeWizard(CDrummelinDoc* document, CWnd* parent)
    : MPropertySheet(IDS_PP_TITLE, parent), m_doc(document), m_bar(dynamic_cast<CExpressDlgBar*>(parent))
{
    MGaugeControl::RegisterWindowClass();
    // The pumps present and their flows now, from the pump the purge drives.
    if (m_doc != nullptr && m_doc->chromSys) {
        Flow flows;
        // GetFlow answers 0 on success. On failure, or without a pump entry, both pump flags stay
        // false and the start flows stay 0.
        if (m_doc->chromSys->GetFlow(flows) == 0) {
            if (const OneFlow* entry = purge::FindPumpEntry(flows)) {
                m_pumpA = m_pumpB = true;
                m_startA = purge::FlowA(*entry);
                m_startB = purge::FlowB(*entry);
            }
        }
    }
    // Starting out equal to the flows found keeps OfferFlowRestore silent until a purge has
    // requested something else.
    requestedA = m_startA;
    requestedB = m_startB;
}

std::intptr_t PumpPurgeWizard::DoModal()
{
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
             &m_page1, &m_page2, &m_page3, &m_page4, &m_page5, &m_page6, &m_page7, &m_page8, &m_page9})
        AddPage(page);
    // The flag has to be set before the base DoModal, which creates the sheet from m_psh.
    m_psh.dwFlags |= PSH_WIZARD;
    return MPropertySheet::DoModal();
}

std::int64_t PumpPurgeWizard::NowSeconds()
{
    // Whole seconds, with the rest cut off: a clock value of 12999 gives 12.
    return std::int64_t(FrameworkClock::instance().now() / 1000);
}

std::optional<CString> PumpPurgeWizard::GetStateText() const
{
    // kNotEntered is also the last index of kPurgeStateTexts, so a state added to the enum needs
    // its text at the same position in the table.
    if (m_state < 0 || m_state > kNotEntered)
        return std::nullopt;
    return Resources::string(kPurgeStateTexts[m_state]);
}

// The entered state is stored before its action runs, because the action can read m_state, as
// startFlows does. The action's result then replaces it: entering kStartPumps (1) ends in
// kPumpsRunning (2), or in kIdle (0) when the system refuses the flows.
void PumpPurgeWizard::SetPurgeState(int state)
{
    m_state = state;
    m_state = nextState(state);
}

int PumpPurgeWizard::nextState(int state)
{
    switch (state) {
    case kStartPumps:
        // startFlows also answers false for zero flows or a missing client; only a refusal by the
        // system leads back to kIdle.
        return startFlows(requestedA, requestedB) || !m_flowRefused ? kPumpsRunning : kIdle;
    case kStopPumps:
        // Zeroing the request makes it differ from any non-zero start flow, so that
        // OfferFlowRestore asks afterwards.
        requestedA = requestedB = 0.0;
        stopPumpFlow();
        return kIdle;
    case kSetInjectorFlows:
    case kSetDetectorFlows:
        // A refusal ends in kIdle; otherwise the wait state follows, 4 to 5 or 13 to 14. Wait
        // states have no action here and fall to the default branch.
        if (!ApplyFlows(requestedA, requestedB, kPurgeChangeSetting) && m_flowRefused)
            return kIdle;
        return state + 1;
    case kRunInjector:
    case kRunDetector:
        runPurgeSampleSet(state == kRunInjector ? SampleSetLine::kInjectorPurge
                                                : SampleSetLine::kDetectorPurge);
        return state + 1;
    case kStopInjector:
    case kStopDetector:
        // The state rests at 8 or 17 after the stop call; moving on takes another SetPurgeState.
        stopPurgeInjection();
        return state;
    case kInjectorEnded:
    case kDetectorEnded:
        // An ended purge goes straight on to zeroing the flows: 9 runs the action of 10 and rests
        // in 11, and 18 runs that of 19 and rests in 20.
        return nextState(state + 1);
    case kZeroInjectorFlows:
    case kZeroDetectorFlows:
        requestedA = requestedB = 0.0;
        if (!ApplyFlows(0.0, 0.0, kPurgeChangeSetting) && m_flowRefused)
            return kIdle;
        return state + 1;
    default:
        return state;
    }
}

std::optional<std::pair<double, double>> PumpPurgeWizard::CurrentFlows() const
{
    if (m_doc == nullptr || !m_doc->chromSys)
        return std::nullopt;
    Flow flows;
    if (m_doc->chromSys->GetFlow(flows) != 0)
        return std::nullopt;
    const OneFlow* entry = purge::FindPumpEntry(flows);
    if (entry == nullptr)
        return std::nullopt;
    return std::make_pair(purge::FlowA(*entry), purge::FlowB(*entry));
}

bool PumpPurgeWizard::FlowsReached() const
{
    // A missing reading counts as 0, so it fails any request of a microlitre or more and meets a
    // request of 0. The comparison cuts to microlitres: with 0.5 requested, 0.5004 counts as
    // reached and 0.4996 does not.
    const auto flows = CurrentFlows();
    const double a = flows ? flows->first : 0.0;
    const double b = flows && m_pumpB ? flows->second : 0.0;
    return purge::FlowReached(a, requestedA) && purge::FlowReached(b, requestedB);
}

bool PumpPurgeWizard::FlowsZero() const
{
    const auto flows = CurrentFlows();
    // Here a missing reading counts as zero flow.
    return !flows || (purge::FlowReached(flows->first, 0.0) && purge::FlowReached(flows->second, 0.0));
}

bool PumpPurgeWizard::ApplyFlows(double flowA, double flowB, std::optional<float> changeSetting)
{
    // Cleared first, so that after a false answer the flag tells a refusal by the system from a
    // missing client, reading or pump entry.
    m_flowRefused = false;
    if (m_doc == nullptr || !m_doc->chromSys)
        return false;
    Flow flows;
    if (m_doc->chromSys->GetFlow(flows) != 0)
        return false;
    OneFlow* entry = purge::FindPumpEntry(flows);
    if (entry == nullptr)
        return false;
    // The entry just read is changed in place, so fields not set here go back as the system
    // reported them. Flows of 0.75 and 0.25 become a total of 1.0 with a composition of 75 and 25
    // %.
    purge::SetFlows(*entry, flowA, flowB);
    if (changeSetting)
        entry->changeSetting = *changeSetting;
    if (const int code = m_doc->chromSys->ChangeFlow(*entry)) {
        m_doc->ReportSystemError(code, IDS_PP_FLOW_REFUSED);
        m_flowRefused = true;
        return false;
    }
    return true;
}

bool PumpPurgeWizard::startFlows(double flowA, double flowB)
{
    if (!ApplyFlows(flowA, flowB, std::nullopt))
        return false;
    // Reached only once the new flows are accepted; after a failed change a running timer goes on.
    stopTimer();
    const bool flowing = flowA + flowB > 0.0;
    // The timer belongs to the sheet's window, so without a window none is started. Zero flows
    // start neither the timer nor the clock.
    if (flowing && m_hWnd != nullptr)
        m_timerRunning = SetTimer(kPurgeTimer, kPurgeTimerMs) != 0;
    if (m_state != kPumpsRunning && flowing)
        m_startSeconds = NowSeconds();
    return flowing;
}

void PumpPurgeWizard::stopTimer()
{
    if (m_timerRunning && m_hWnd != nullptr)
        KillTimer(kPurgeTimer);
    m_timerRunning = false;
}

void PumpPurgeWizard::stopPumpFlow()
{
    // Comes before the client check, so that the ticks end even without a client.
    stopTimer();
    if (m_doc == nullptr || !m_doc->chromSys)
        return;
    if (const int code = m_doc->chromSys->StopFlow())
        m_doc->ReportSystemError(code);
}

void PumpPurgeWizard::stopPurgeInjection()
{
    // Stops only what the last status shows as injecting; in other run states, or before a first
    // status, nothing is sent.
    if (m_doc == nullptr || !m_doc->chromSys || !m_doc->lastStatus ||
        m_doc->lastStatus->runState != SystemStatus::kInjecting)
        return;
    if (const int code = m_doc->chromSys->StopInjecting(kStopNow, 0, 0, CString()))
        m_doc->ReportSystemError(code, IDS_ABORT_FAILED);
}

void PumpPurgeWizard::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPurgeTimer) {
        m_page4.OnPurgeTimer();
        return;
    }
    MPropertySheet::OnTimer(nIDEvent);
}

void PumpPurgeWizard::OnStatus(const SystemStatus* status, const SystemStatus* previous)
{
    m_page4.OnStatus(status);
    m_page7.OnStatus(status, previous);
    m_page9.OnStatus(status, previous);
}

void PumpPurgeWizard::OfferFlowRestore()
{
    // Comparing doubles exactly works here because the requested flows start as copies of the
    // start flows and are restored by copying.
    if (requestedA == m_startA && requestedB == m_startB)
        return;
    if (AfxMessageBox(IDS_PP_RESTORE_FLOWS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    requestedA = m_startA;
    requestedB = m_startB;
    ApplyFlows(requestedA, requestedB, kPurgeChangeSetting);
}

// Only the three running states need a stop command. In a wait state the requested flows are still
// the purge flows, so the restore offer covers them. The stop comes before that offer, since
// stopping the pumps zeroes the requested flows it compares.
void PumpPurgeWizard::CancelPurge()
{
    if (m_state == kPumpsRunning)
        SetPurgeState(kStopPumps);
    else if (m_state == kInjectorRunning)
        SetPurgeState(kStopInjector);
    else if (m_state == kDetectorRunning)
        SetPurgeState(kStopDetector);
    removeMethodSet();
    OfferFlowRestore();
    removeSampleSet();
}

void PumpPurgeWizard::FinishPurge()
{
    removeMethodSet();
    removeSampleSet();
    OfferFlowRestore();
}

// Cleans up before the base class closes the sheet, as stopTimer needs the window to kill the
// timer.
void PumpPurgeWizard::OnCancel()
{
    CancelPurge();
    stopTimer();
    MPropertySheet::OnCancel();
}
