// Page 4: the pump purge running. The flows can be changed in the gauges while it runs; it stops by
// itself when five minutes of purging have been counted, over all its runs.
#include "GaugeNotify.h"
#include "MGaugeControl.h"
#include "PPWizPages.h"
#include "PumpPurgeWizard.h"
#include "PurgePumpEntry.h"

#include <framework/ui/windows/MessageMap.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/purge_ids.h>

namespace {

constexpr int kPurgeFlowField = 1;

// The range up to 5.0 is the one page 3 allows for its entries, so every flow accepted there fits
// the gauge.
FieldDef pumpPurgeFlowDef()
{
    return FieldDef(kPurgeFlowField, FieldTypeDouble, 0, 6, 3, 0.0, 5.0, false, 0, 0, CString(), CString());
}

} // namespace

BEGIN_MESSAGE_MAP(PPWizPage4, PPWizPage)
ON_BN_CLICKED(IDC_PP_STOP, &PPWizPage4::OnStop)
ON_BN_CLICKED(IDC_PP_RESTART, &PPWizPage4::OnRestart)
ON_NOTIFY_RANGE(MGaugeControl::kMarkersCommitted, IDC_PP_GAUGE_A, IDC_PP_GAUGE_B, &PPWizPage4::OnGaugeChange)
END_MESSAGE_MAP()

PPWizPage4::PPWizPage4() : PPWizPage(IDD_PP_PUMPS_RUN), m_defs{pumpPurgeFlowDef(), pumpPurgeFlowDef()} {}

BOOL PPWizPage4::OnInitDialog()
{
    PPWizPage::OnInitDialog();
    setUpGauges(m_defs, true);
    // Set once the gauges are ready; OnStatus ignores anything that arrives earlier.
    m_opened = true;
    UpdateButtons();
    return TRUE;
}

BOOL PPWizPage4::OnSetActive()
{
    const BOOL shown = PPWizPage::OnSetActive();
    UpdateButtons();
    return shown;
}

// Called after everything that can change the purge state or the minutes. It can run before the
// page's window exists, and then does nothing.
void PPWizPage4::UpdateButtons()
{
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr || m_hWnd == nullptr)
        return;
    // Back and Next are withheld while the pump purge is active, but come back once the limit is
    // reached, even if the purge still counts as active.
    setButtons(wizard->PumpPurgeActive() && !limitReached() ? 0 : PSWIZB_BACK | PSWIZB_NEXT);
    if (CWnd* stop = GetDlgItem(IDC_PP_STOP))
        stop->EnableWindow(wizard->PumpPurgeRunning());
    // After five counted minutes Restart stays disabled, because limitReached() looks at the total
    // over all runs.
    if (CWnd* restart = GetDlgItem(IDC_PP_RESTART))
        restart->EnableWindow(!wizard->PumpPurgeRunning() && !limitReached());
}

void PPWizPage4::showMinutes()
{
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_PP_MINUTES, CString(QString::number(m_minutesShown, 'f', 2)));
}

void PPWizPage4::OnPurgeTimer()
{
    PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    // The run's length is taken from the clock and not by counting ticks, so late or lost ticks do
    // not distort it. With 3.0 minutes accumulated and 120 seconds since the start, m_minutesRun
    // is 2.0 and m_minutesShown is 5.0, which stops the pumps.
    m_minutesRun = double(PumpPurgeWizard::NowSeconds() - wizard->PurgeStartSeconds()) / 60.0;
    m_minutesShown = m_minutesRun + m_minutesAccumulated;
    if (wizard->PumpPurgeRunning() && limitReached()) {
        wizard->SetPurgeState(PumpPurgeWizard::kStopPumps);
        // The finished run moves into the accumulated minutes and the current run is cleared, so
        // it is not counted twice. The shown total keeps its value, so limitReached() stays true.
        m_minutesAccumulated += m_minutesRun;
        m_minutesRun = 0.0;
        m_minutesShown = m_minutesAccumulated;
    }
    showMinutes();
    // The wizard buttons belong to the sheet that all pages share, so they are changed from here
    // only while this page is the one in front.
    if (wizard->GetActivePage() == this)
        UpdateButtons();
}

void PPWizPage4::OnStop()
{
    PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    // The flows are remembered so that OnRestart can resume with them where no new value was
    // typed.
    m_restartA = wizard->requestedA;
    m_restartB = wizard->requestedB;
    m_minutesAccumulated += m_minutesRun;
    m_minutesRun = 0.0;
    m_minutesShown = m_minutesAccumulated;
    wizard->SetPurgeState(PumpPurgeWizard::kStopPumps);
    showMinutes();
    UpdateButtons();
}

// Resumes with the flows saved by OnStop, replaced by whatever is being edited in the gauges. An
// ApplyEdits result of 0 abandons the restart, 1 means a marker value is to be taken, and anything
// else keeps the saved flow. Stopped at 2.0 and 1.0 with 3.0 edited in the first gauge, both pumps
// restart at 3.0 and 1.0.
void PPWizPage4::OnRestart()
{
    PumpPurgeWizard* wizard = Wizard();
    MGaugeControl* first = gauge(IDC_PP_GAUGE_A);
    MGaugeControl* second = gauge(IDC_PP_GAUGE_B);
    if (wizard == nullptr || first == nullptr || second == nullptr || !wizard->AnyPump())
        return;
    double flowA = m_restartA;
    double flowB = m_restartB;
    const int taken = first->ApplyEdits();
    if (taken == 0)
        return;
    if (taken == 1)
        (wizard->PumpA() ? flowA : flowB) = first->Bar(0).markerValue;
    if (wizard->BothPumps()) {
        const int takenB = second->ApplyEdits();
        if (takenB == 0)
            return;
        if (takenB == 1) {
            flowB = second->Bar(1).markerValue;
            second->EndEdit(false);
        }
    }
    // The first gauge's edit is closed only after the second has been asked, and the requests are
    // written last, so a refusal by either gauge leaves the requested flows as they were.
    first->EndEdit(false);
    wizard->requestedA = flowA;
    wizard->requestedB = flowB;
    wizard->SetPurgeState(PumpPurgeWizard::kStartPumps);
    UpdateButtons();
}

// One gauge has committed new markers. An edit still open in the other is taken along, so both
// flows change together. The sender's value comes from the record, the other gauge's from its bar.
void PPWizPage4::OnGaugeChange(UINT id, NMHDR* hdr, LRESULT*)
{
    auto* record = reinterpret_cast<GaugeNotify*>(hdr);
    PumpPurgeWizard* wizard = Wizard();
    MGaugeControl* first = gauge(IDC_PP_GAUGE_A);
    MGaugeControl* second = gauge(IDC_PP_GAUGE_B);
    if (wizard == nullptr || first == nullptr || second == nullptr)
        return;
    const bool fromFirst = id == IDC_PP_GAUGE_A;
    if (limitReached()) {
        // The purge is over: the markers go back to what the pumps do.
        record->markers[fromFirst ? 0 : 3] = fromFirst ? first->Bar(0).value : second->Bar(1).value;
        first->EndEdit(true);
        if (wizard->BothPumps())
            second->EndEdit(true);
        return;
    }
    MGaugeControl* other = fromFirst ? second : first;
    // With a single pump the other gauge is hidden and not asked; 2 stands for no edit to take
    // over.
    const int taken = wizard->BothPumps() ? other->ApplyEdits() : 2;
    if (taken == 0) {
        // The other gauge's edit was refused, so this change is turned down too and no flow is
        // altered.
        record->accept = FALSE;
        return;
    }
    std::optional<double> newB;
    // The first gauge stands for pump A, or for pump B if that is the only one. In that case its
    // value goes through newB.
    const auto setFirstPump = [&](double value) {
        if (wizard->PumpA())
            wizard->requestedA = value;
        else
            newB = value;
    };
    if (fromFirst) {
        setFirstPump(record->markers[0]);
        if (taken == 1) {
            other->EndEdit(false);
            newB = other->Bar(1).markerValue;
        }
    } else {
        newB = record->markers[3];
        if (taken == 1) {
            other->EndEdit(false);
            setFirstPump(other->Bar(0).markerValue);
        }
    }
    if (newB)
        wizard->requestedB = *newB;
    // A running purge only gets the new flows. Otherwise committing a marker starts the pumps,
    // just as Restart does.
    if (wizard->PumpPurgeRunning())
        wizard->ApplyFlows(wizard->requestedA, wizard->requestedB, std::nullopt);
    else
        wizard->SetPurgeState(PumpPurgeWizard::kStartPumps);
    UpdateButtons();
}

// Each status refreshes both gauges, but only while this page is in front. Without a status or
// current flows both are cleared, so no old reading stays on show.
void PPWizPage4::OnStatus(const SystemStatus* status)
{
    PumpPurgeWizard* wizard = Wizard();
    if (!m_opened || wizard == nullptr || wizard->GetActivePage() != this)
        return;
    std::optional<double> first, second;
    if (status != nullptr) {
        if (const auto flows = wizard->CurrentFlows()) {
            const PPWizPage3& choice = wizard->FlowsPage();
            if (wizard->BothPumps()) {
                // A pump left out on page 3 shows no value, even if a flow is reported for it.
                if (choice.pumpOptionA)
                    first = flows->first;
                if (choice.pumpOptionB)
                    second = flows->second;
            } else if (choice.pumpOptionA) {
                first = wizard->PumpA() ? flows->first : flows->second;
            }
        }
    }
    showFlows(first, second);
}
