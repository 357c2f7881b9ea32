// The status bars fed by the frame on every status: temperatures, GC valves and remaining times, and
// what a status without readings, or no status at all, leaves in them.
#include "WindowTestSupport.h"

#include <acquisition/ValueWin.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <run/RunSamplesHints.h>

namespace windowtest {
namespace {

class StatusBarsTest : public RunWindowTest
{
protected:
    // What the document does after a poll: keeps the status and tells the frame and the views.
    void poll(std::unique_ptr<SystemStatus> status)
    {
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
        gc.values = {{"temperature", 80.0}, {"valve1", 1.0}, {"valve5", 0.0}, {"valve8", 1.0}};
        InstStatus pump;
        pump.type = 13;
        pump.name = "Pump";
        pump.values = {{"flow", 1.0}, {"pressure", 100.0}};
        status->instStatuses.push_back(gc);
        status->instStatuses.push_back(pump);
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
    frame->m_prefs.pressureUnit = DrummelinPrefs::PressureKPa;
    poll(gcStatus());

    ValueWin& temps = *frame->m_wndTempBar.Panel();
    EXPECT_EQ(temps.m_caption, Resources::string(IDS_PANEL_TEMPERATURE));
    ASSERT_EQ(temps.Rows().size(), 1u);
    EXPECT_EQ(temps.Rows()[0].label, CString("6890"));
    EXPECT_EQ(frame->m_wndGcValvesBar.FirstPanel()->Rows().size(), 1u);
    EXPECT_EQ(frame->m_wndGcValvesBar.SecondPanel()->Rows().size(), 2u);
    EXPECT_EQ(frame->m_wndGcValvesBar.SecondPanel()->m_caption, Resources::string(IDS_PANEL_VALVES_SECOND));
    ASSERT_EQ(frame->m_wndFlowBar.PressurePanel()->Rows().size(), 1u);
    EXPECT_DOUBLE_EQ(frame->m_wndFlowBar.PressurePanel()->Rows()[0].value, 689.5);
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_SAMPLE_SET), CString("0:01:30:30"));
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_QUEUE), CString("0:02:00:30"));

    poll(nullptr);
    EXPECT_TRUE(temps.Rows().empty());
    EXPECT_TRUE(frame->m_wndGcValvesBar.FirstPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndGcValvesBar.SecondPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndFlowBar.FlowPanel()->Rows().empty());
    EXPECT_TRUE(frame->m_wndFlowBar.PressurePanel()->Rows().empty());
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_SAMPLE_SET), CString());
    EXPECT_EQ(text(frame->m_wndTimeRemainBar, IDC_TIME_QUEUE), CString());
}

TEST_P(StatusBarsTest, TheEstimatedTimeOfTheEditedSetStaysThroughStatuses)
{
    openWindow();
    connect();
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

    const auto values = [this] {
        std::vector<double> v;
        for (const NamedValue& row : frame->m_wndMassSpecBar.Panel()->Rows())
            v.push_back(row.value);
        return v;
    };
    constexpr double unset = FieldDef::kUnsetDouble;
    const std::vector<double> filled = {unset, 0.024, 250.0, unset, unset, unset};
    EXPECT_EQ(values(), filled);

    poll(gcStatus());
    EXPECT_EQ(values(), filled) << "a status without an MS leaves the fields";

    auto busy = gcStatus();
    busy->runState = SystemStatus::kBusy;
    poll(std::move(busy));
    EXPECT_EQ(values(), std::vector<double>(filled.size(), unset));
    EXPECT_EQ(frame->m_wndMassSpecBar.Panel()->Rows().size(), filled.size()) << "rows keep their place";
}

INSTANTIATE_TEST_SUITE_P(Backends, StatusBarsTest, ::testing::Values(testdb::Backend::SQLite), BackendName);

} // namespace
} // namespace windowtest
