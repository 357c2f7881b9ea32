// The pump purge: a wizard that runs the pumps at purge flows for at most five minutes, and purges the
// injector or the detector by queuing a one-line sample set on a temporary method set once the purge
// flows are reached, then brings the flows back to zero. Everything it does to the system is one state
// machine held here; the pages (PPWizPages.h) enter states and show progress. Cancel and Finish remove the
// temporary method set and sample set and offer to restore the flows the wizard found.
//
// The pumps it drives are the pump entry (PurgePumpEntry.h) of the system's flows when it is built: no
// such pump, no purge is offered.
#pragma once

#include "PPWizPages.h"

#include <base/ui/MPropertySheet.h>
#include <cstdint>
#include <optional>
#include <utility>

class CDrummelinDoc;
class CExpressDlgBar;
class SampleSetMethod;
class SystemStatus;

class PumpPurgeWizard : public MPropertySheet
{
    DECLARE_DYNAMIC(PumpPurgeWizard)
public:
    static constexpr UINT_PTR kPurgeTimer = 100;
    static constexpr UINT kPurgeTimerMs = 5000;

    // The purge states: a command state acts when entered and moves on at once.
    enum State
    {
        kIdle = 0,
        kStartPumps = 1,
        kPumpsRunning = 2,
        kStopPumps = 3,
        kSetInjectorFlows = 4,
        kWaitInjectorFlows = 5,
        kRunInjector = 6,
        kInjectorRunning = 7,
        kStopInjector = 8,
        kInjectorEnded = 9,
        kZeroInjectorFlows = 10,
        kWaitInjectorZero = 11,
        kInjectorDone = 12,
        kSetDetectorFlows = 13,
        kWaitDetectorFlows = 14,
        kRunDetector = 15,
        kDetectorRunning = 16,
        kStopDetector = 17,
        kDetectorEnded = 18,
        kZeroDetectorFlows = 19,
        kWaitDetectorZero = 20,
        kDetectorDone = 21,
        kNotEntered = 22
    };

    // `document` may be null; the parent is the acquisition bar that opens the wizard, when it is one.
    PumpPurgeWizard(CDrummelinDoc* document, CWnd* parent);

    std::intptr_t DoModal() override;

    // Enters a state and performs its entry action.
    void SetPurgeState(int state);
    int PurgeState() const { return m_state; }
    // The text of the current state; none above 22.
    std::optional<CString> GetStateText() const;

    // The bar's status feed (either may be null): pages 4, 7 and 9 show it and move the state.
    void OnStatus(const SystemStatus* status, const SystemStatus* previous);

    bool PumpPurgeActive() const { return m_state >= kStartPumps && m_state <= kStopPumps; }
    bool PumpPurgeRunning() const { return m_state == kPumpsRunning; }
    bool InjectorPurgeBusy() const { return m_state >= kSetInjectorFlows && m_state <= kWaitInjectorZero; }
    bool DetectorPurgeBusy() const { return m_state >= kSetDetectorFlows && m_state <= kWaitDetectorZero; }

    // --- Flows ---
    bool PumpA() const { return m_pumpA; }
    bool PumpB() const { return m_pumpB; }
    bool AnyPump() const { return m_pumpA || m_pumpB; }
    bool BothPumps() const { return m_pumpA && m_pumpB; }
    double requestedA = 0.0;
    double requestedB = 0.0;
    // The pump entry's flows as the system has them now; none without a client or a pump entry.
    std::optional<std::pair<double, double>> CurrentFlows() const;
    // Whether the pump's flows are the requested ones (without a pump B its flow counts as 0).
    bool FlowsReached() const;
    bool FlowsZero() const;
    // Sets the pump's flows (with the change setting when given); false, said why when the system
    // refused, when there is no client or pump.
    bool ApplyFlows(double flowA, double flowB, std::optional<float> changeSetting);
    std::int64_t PurgeStartSeconds() const { return m_startSeconds; }
    bool TimerRunning() const { return m_timerRunning; }
    static std::int64_t NowSeconds();

    // --- What page 1 chose ---
    bool pumpPurgeChosen = false;
    bool injectorPurgeChosen = false;
    bool detectorPurgeChosen = false;

    // --- Clean-up ---
    void CancelPurge();
    void FinishPurge();
    void OfferFlowRestore();

    CDrummelinDoc* Document() const { return m_doc; }
    PPWizPage3& FlowsPage() { return m_page3; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnCancel() override;

private:
    bool startFlows(double flowA, double flowB);
    void stopPumpFlow();
    void stopPurgeInjection();
    void stopTimer();
    // The temporary method set stored and a one-line sample set of `function` queued on it.
    bool runPurgeSampleSet(int function);
    bool storePurgeMethodSet();
    bool queueSampleSetMethod(SampleSetMethod& method);
    void removeMethodSet();
    void removeSampleSet();
    int nextState(int state);

    CDrummelinDoc* m_doc;
    CExpressDlgBar* m_bar;
    PPWizPage1 m_page1;
    PPWizPage2 m_page2;
    PPWizPage3 m_page3;
    PPWizPage4 m_page4;
    PPWizPage5 m_page5;
    PPWizPage6 m_page6;
    PPWizPage7 m_page7;
    PPWizPage8 m_page8;
    PPWizPage9 m_page9;
    bool m_pumpA = false;
    bool m_pumpB = false;
    double m_startA = 0.0;
    double m_startB = 0.0;
    int m_state = kIdle;
    bool m_timerRunning = false;
    bool m_flowRefused = false; // the last ApplyFlows was refused by the system
    std::int64_t m_startSeconds = 0;
};
