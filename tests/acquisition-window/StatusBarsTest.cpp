// The status bars fed by the frame on every status: temperatures, GC valves and remaining times, and
// what a status without readings, or no status at all, leaves in them.
#include "WindowTestSupport.h"

#include <acquisition/CSolventDisplay.h>
#include <acquisition/RunSamplesBar.h>
#include <acquisition/ValueWin.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/model_ids.h>
#include <run/RunSamplesHints.h>

namespace windowtest {
namespace {

// Feeds made-up statuses through the document, the way a poll does, and reads what the frame's
// bars show afterwards. No server is polled, so the values are fixed and every expected text and
// amount can be calculated by hand. The sample status describes a GC and a pump; the tests add to
// it what they need. Bars keep their panels between statuses, and it is the rows inside that come
// and go.
class StatusBarsTest : public RunWindowTest
{
protected:
    // What the document does after a poll: keeps the status and tells the frame and the views.
    void poll(std::unique_ptr<SystemStatus> status)
    {
        // The status is stored before the notification, so whoever is told finds it in the
        // document. A null pointer stands for a poll that brought none.
        doc->lastStatus = std::move(status);
        runhint::StatusHint hint(nullptr);
        doc->NotifyViews(nullptr, runhint::kStatus, &hint);
    }

    static std::unique_ptr<SystemStatus> gcStatus()
    {
        auto status = std::make_unique<SystemStatus>();
        InstStatus gc;
        gc.type = 17;
        gc.name = "6890";
        // Valves 1, 5 and 8 are divided between two panels: the first shows one row and the second
        // two. Valve 5 is at 0.0 and still has its row, so a zero is a reading and not a gap.
        gc.values = {{"temperature", 80.0}, {"valve1", 1.0}, {"valve5", 0.0}, {"valve8", 1.0}};
        InstStatus pump;
        pump.type = 13;
        pump.name = "Pump";
        pump.values = {{"flow", 1.0}, {"pressure", 100.0}};
        status->instStatuses.push_back(gc);
        status->instStatuses.push_back(pump);
        // Remaining times are in minutes. The sample-set field adds the last two, 60 + 30.5 =
        // 90.5, and the queue field adds all three, 120.5.
        status->remaining[0] = 30.0f;
        status->remaining[1] = 60.0f;
        status->remaining[2] = 30.5f;
        return status;
    }

    CString text(CWnd& bar, int id)
    {
        CString value;
        bar.GetDlgItemText(id, value);
        return value;
    }
};

TEST_P(StatusBarsTest, EachStatusFillsTheBarsAndNoStatusEmptiesThemAll)
{
    openWindow();
    connect();
    // Set after connect(), which reads the system's stored preferences into this member and would
    // replace the choice.
    frame->m_prefs.pressureUnit = DrummelinPrefs::PressureKPa;
    poll(nullptr);
    EXPECT_TRUE(frame->m_wndFlowBar.RelayoutPending()) << "no status, no fitting";
    poll(gcStatus());
    EXPECT_FALSE(frame->m_wndFlowBar.RelayoutPending());

    ValueWin& temps = *frame->m_wndTempBar.Panel();
    EXPECT_EQ(temps.m_caption, Resources::string(IDS_PANEL_TEMPERATURE));
    ASSERT_EQ(temps.Rows().size(), 1u);
    EXPECT_EQ(temps.Rows()[0].label, CString("Gc6890"));
    EXPECT_EQ(frame->m_wndGcValvesBar.FirstPanel()->Rows().size(), 1u);
    EXPECT_EQ(frame->m_wndGcValvesBar.SecondPanel()->Rows().size(), 2u);
    EXPECT_EQ(frame->m_wndGcValvesBar.SecondPanel()->m_caption, Resources::string(IDS_PANEL_VALVES_SECOND));
    ASSERT_EQ(frame->m_wndFlowBar.PressurePanel()->Rows().size(), 1u);
    // The pump reports 100, and the chosen unit turns it into 100 x 6.895 = 689.5, the factor from
    // psi to kPa.
    EXPECT_DOUBLE_EQ(frame->m_wndFlowBar.PressurePanel()->Rows()[0].value, 689.5);
    // The text gives days, hours, minutes and seconds: 90.5 minutes are 0:01:30:30.
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_SAMPLE_SET), CString("0:01:30:30"));
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_QUEUE), CString("0:02:00:30"));

    // An empty poll after a full one must clear the bars; old readings must not stay as if they
    // were current.
    poll(nullptr);
    EXPECT_TRUE(temps.Rows().empty());
    EXPECT_TRUE(frame->m_wndGcValvesBar.FirstPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndGcValvesBar.SecondPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndFlowBar.FlowPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndFlowBar.PressurePanel()->Rows().empty());
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_SAMPLE_SET), CString());
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_QUEUE), CString());
}

TEST_P(StatusBarsTest, TheTemperatureAndValveBarsFitTheirPanelsOnceAtTheFirstStatus)
{
    openWindow();
    connect();
    auto status = gcStatus();
    // Three temperatures in the first status and one in the later status make the panel contents
    // differ, so a bar that was fitted again would change its size.
    status->instStatuses[0].values.insert(
        status->instStatuses[0].values.end(),
        {{"temperature:Front inlet", 250.0}, {"temperature:Detector", 280.0}});
    poll(std::move(status));

    ValueWin& temps = *frame->m_wndTempBar.Panel();
    const CRect panel = PanelPlaceInBar(temps, frame->m_wndTempBar);
    const CSize fitted = frame->m_wndTempBar.CalcFixedLayout(FALSE, TRUE);
    // The panel's left and top offsets are the margins, and the bar repeats them on the right and
    // below.
    EXPECT_EQ(fitted, CSize(panel.Width() + 2 * panel.left, panel.Height() + 2 * panel.top));
    const CRect first = PanelPlaceInBar(*frame->m_wndGcValvesBar.FirstPanel(), frame->m_wndGcValvesBar);
    const CRect second = PanelPlaceInBar(*frame->m_wndGcValvesBar.SecondPanel(), frame->m_wndGcValvesBar);
    EXPECT_EQ(second.left, first.right + first.left) << "side by side, one margin apart";

    // Later statuses change the rows, not the bar.
    poll(gcStatus());
    EXPECT_EQ(frame->m_wndTempBar.CalcFixedLayout(FALSE, TRUE), fitted);
}

TEST_P(StatusBarsTest, TheEstimatedTimeOfTheEditedSetStaysThroughStatuses)
{
    openWindow();
    connect();
    // This time belongs to the edited set and not to a status. The null poll that empties the
    // other two fields must leave it alone.
    frame->m_wndTimeRemainBar.SetEstimatedTime(90.5f);
    poll(nullptr);
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_ESTIMATED), CString("0:01:30:30"));
}

TEST_P(StatusBarsTest, ABusySystemBlanksTheMsFieldsAndAStatusWithoutAnMsLeavesThem)
{
    openWindow();
    connect();
    auto withMs = gcStatus();
    InstStatus ms;
    ms.type = InstStatusRQL::kMassSpecType;
    ms.values = {{"vacuum", 0.024}, {"sourceTemperature", 250.0}};
    withMs->instStatuses.push_back(ms);
    poll(std::move(withMs));

    // What the table shows, each reading in its own format.
    FieldEditTable& table = frame->m_wndMassSpecBar.Table();
    // Reads the value column afresh at each call, so the same check serves for every status that
    // follows.
    const auto shown = [&table] {
        std::vector<CString> texts;
        for (int row = 0; row < table.Table().NumRows(); ++row)
            texts.push_back(table.Table().GetCellText(row, FieldEditTable::kValueFieldId));
        return texts;
    };
    // Vacuum and source temperature are the two readings given. The other rows stay in place with
    // empty text, so the row numbers do not depend on what the instrument reports.
    const std::vector<CString> filled = {"", "0.024", "250.0", "", "", ""};
    EXPECT_EQ(shown(), filled);
    EXPECT_EQ(table.Table().GetCellText(1, FieldEditTable::kNameFieldId),
              Resources::string(IDS_MS_FIELD_VACUUM));

    poll(gcStatus());
    EXPECT_EQ(shown(), filled) << "a status without an MS leaves the fields";

    auto busy = gcStatus();
    // Like the status before it, this one has no mass spectrometer. The run state is the sole
    // difference, so it alone must cause the blanking.
    busy->runState = SystemStatus::kBusy;
    poll(std::move(busy));
    EXPECT_EQ(shown(), std::vector<CString>(filled.size())) << "every field blank, every row in its place";
    // The record behind the table is checked as well, because empty cells alone could hide values
    // that come back with the next drawing.
    for (int i = 0; i < InstStatusRQL::kFieldCount; ++i)
        EXPECT_EQ(frame->m_wndMassSpecBar.Record().Value(i), FieldDef::kUnsetDouble);
}

TEST_P(StatusBarsTest, TheMsBarFitsItsTableOnceAtCreation)
{
    openWindow();
    FieldEditTable& table = frame->m_wndMassSpecBar.Table();
    const CSize tableSize = table.CalcTblSize();
    const CRect place = PanelPlaceInBar(table, frame->m_wndMassSpecBar);
    EXPECT_EQ(place.Size(), tableSize) << "the table is sized to show every reading";
    const CSize fitted = frame->m_wndMassSpecBar.CalcFixedLayout(FALSE, FALSE);
    // The space above the table is its own, and the space below equals the side margin, hence top
    // + left and not twice the top.
    EXPECT_EQ(fitted, CSize(tableSize.cx + 2 * place.left, tableSize.cy + place.top + place.left));
}

TEST_P(StatusBarsTest, TheSolventBarChartsTheRunningSetAndAllTheWorkOfAGradientRun)
{
    openWindow();
    connect();
    CSolventDisplay* display = frame->m_wndSolventBar.Display();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->IsWindowVisible()) << "hidden until the first estimate";

    // A two-solvent gradient: S3 the running injection, S2 the rest of the set, S1 the queue.
    const double gradient[4] = {65.0, 35.0, 0.0, 0.0};
    const double minutes[3] = {120.0, 36.0, 4.5}; // S1, S2, S3
    const double flow = 1.2;
    auto status = gcStatus();
    // Index 0 takes the 120 minutes of the queue, 1 the 36 minutes of the rest of the set and 2
    // the 4.5 minutes of the running injection. Two reservoirs of the gradient are in use.
    for (int k = 0; k < 3; ++k)
        status->solvents[k].AddFlow("Pump", flow, gradient, 2, minutes[k]);
    poll(std::move(status));

    const auto amount = [&](UINT id, int reservoir) {
        const SolventRequired& estimate = frame->m_wndSolventBar.Estimate(id);
        // Returns -1 unless the estimate has exactly one entry, so a missing estimate or a second
        // pump cannot pass as an amount.
        return estimate.size() == 1 ? estimate[0].amounts.at(std::size_t(reservoir)) : -1.0;
    };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const double share = gradient[r] / 100.0;
        EXPECT_NEAR(amount(IDS_SOLVENT_RUNNING_SET, r), flow * (minutes[2] + minutes[1]) * share, 1e-6);
        // All work is 160.5 minutes at 1.2 mL, or 192.6 mL, which gives 125.19 mL from the first
        // reservoir and 67.41 mL from the second.
        EXPECT_NEAR(amount(IDS_SOLVENT_ALL_WORK, r), flow * (minutes[2] + minutes[1] + minutes[0]) * share,
                    1e-6);
    }
    EXPECT_TRUE(frame->m_wndSolventBar.Estimate(IDS_SOLVENT_EDITED_SET).empty());
    EXPECT_TRUE(display->IsWindowVisible());
    EXPECT_EQ(display->ChosenEstimate(), UINT(IDS_SOLVENT_RUNNING_SET));
    // The running set's largest amount, 1.2 x 40.5 x 0.65 = 31.59 mL, charts on 0-35.
    EXPECT_EQ(display->Scale().maximum, 35.0);
    EXPECT_EQ(display->Scale().decimals, 0);

    SolventRequired edited;
    edited.AddFlow("Pump", 0.5, gradient, 2, 10.0);
    frame->m_wndSolventBar.SetSolventRequired(edited);
    // The edited set needs 0.5 x 10 x 0.65 = 3.25 mL from the first reservoir, far less than the
    // running set. A chart that had switched over to it would not keep a scale up to 35.
    EXPECT_NEAR(amount(IDS_SOLVENT_EDITED_SET, 0), 3.25, 1e-6);
    EXPECT_EQ(display->Scale().maximum, 35.0) << "the chart keeps the estimate it shows";
}

INSTANTIATE_TEST_SUITE_P(Backends, StatusBarsTest, ::testing::Values(testdb::Backend::SQLite), BackendName);

} // namespace
} // namespace windowtest
