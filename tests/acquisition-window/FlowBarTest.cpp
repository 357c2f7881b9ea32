// The flow bar's panels: pumps' flows and pressures from a status in the unit of the run preferences,
// and the value panel's decimal-point column and height.
#include "WindowTestSupport.h"

#include <acquisition/FlowRows.h>
#include <acquisition/ValueWin.h>
#include <framework/ui/windows/CPaintDC.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

namespace windowtest {
namespace {

// Makes a status with two pumps: the first reports flow 1.0 and pressure 100.0, the second only
// flow 0.5. It therefore yields two flows but one pressure, which shows that rows come from
// readings and not from pumps. One case passes it through FlowRows directly, another through the
// flow bar.
SystemStatus pumpStatus()
{
    SystemStatus status;
    InstStatus pump;
    pump.type = 13;
    pump.name = "Pump";
    pump.values = {{"flow", 1.0}, {"pressure", 100.0}};
    InstStatus dry; // a pump that reports no pressure
    dry.type = 13;
    dry.name = "Second pump";
    dry.values = {{"flow", 0.5}};
    status.instStatuses.push_back(pump);
    status.instStatuses.push_back(dry);
    return status;
}

// Keeps only the numbers, in row order, so that a whole list can be compared at once.
std::vector<double> values(const NamedValues& rows)
{
    std::vector<double> out;
    for (const NamedValue& row : rows)
        out.push_back(row.value);
    return out;
}

TEST(FlowRowsTest, PressuresAreConvertedFromPsiToTheUnitAndUnsetOnesStayUnset)
{
    Flow flow = Flow::ExtractFlow(pumpStatus().instStatuses);
    // An unset reading is a marker value; converting it like a pressure would turn it into an
    // ordinary number that no longer counts as unset.
    flow[0].pressures.emplace_back(CString("Inlet"), 8, 2, FieldDef::kUnsetDouble);
    // Each pair is a unit and what 100 psi becomes in it: unit 1 gives 100 × 0.06895 = 6.895 bar,
    // unit 2 gives 100 × 6.895 = 689.5 kPa. Unit 0 and the unknown 7 leave psi.
    const std::pair<int, double> units[] = {{0, 100.0}, {1, 6.895}, {2, 689.5}, {7, 100.0}};
    for (const auto& [unit, shown] : units) {
        SCOPED_TRACE(unit);
        const FlowRows::Lists lists = FlowRows::Build(flow, unit);
        EXPECT_EQ(values(lists.flows), (std::vector<double>{1.0, 0.5}));
        ASSERT_EQ(lists.pressures.size(), 2u); // the further reading first; the second pump adds none
        EXPECT_FALSE(lists.pressures[0].IsSet());
        EXPECT_NEAR(lists.pressures[1].value, shown, 1e-9);
    }
    EXPECT_EQ(FlowRows::PressureCaptionId(1), IDS_PANEL_PRESSURE_BAR);
    EXPECT_EQ(FlowRows::PressureCaptionId(2), IDS_PANEL_PRESSURE_KPA);
    EXPECT_EQ(FlowRows::PressureCaptionId(3), IDS_PANEL_PRESSURE_PSI);
}

class FlowBarTest : public RunWindowTest
{
protected:
    // The cases below count this width for each character in front of a decimal point.
    int digitWidth(ValueWin& panel)
    {
        CClientDC dc(&panel);
        return dc.GetTextExtent("0").cx;
    }

    int height(ValueWin& panel)
    {
        CRect rect;
        panel.GetWindowRect(&rect);
        return rect.Height();
    }
};

TEST_P(FlowBarTest, AStatusFillsBothPanelsInTheUnitAndNoStatusEmptiesThem)
{
    openWindow();
    connect();
    CFlowDlgBar& bar = frame->m_wndFlowBar;
    ASSERT_NE(bar.FlowPanel(), nullptr);
    ASSERT_NE(bar.PressurePanel(), nullptr);
    EXPECT_EQ(bar.FlowPanel()->m_caption, Resources::string(IDS_PANEL_FLOW));

    const SystemStatus status = pumpStatus();
    bar.UpdateFromStatus(&status, 2);
    EXPECT_EQ(values(bar.FlowPanel()->Rows()), (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(values(bar.PressurePanel()->Rows()), std::vector<double>{689.5});
    EXPECT_EQ(bar.PressurePanel()->m_caption, Resources::string(IDS_PANEL_PRESSURE_KPA));

    // Fitted once around the panels: the pressures sit right of the flows, the buttons of a pump that
    // cannot be controlled are hidden.
    ASSERT_TRUE(bar.RelayoutPending());
    bar.ShrinkWrap({true, true, false});
    EXPECT_FALSE(bar.RelayoutPending());
    // Brings a control's place into the bar's client coordinates, so that it can be compared with
    // the fitted width.
    auto place = [&](CWnd* control) {
        CRect rect;
        control->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    EXPECT_GT(place(bar.PressurePanel()).left, place(bar.FlowPanel()).right);
    EXPECT_FALSE(bar.GetDlgItem(ID_CHANGE_FLOW)->IsWindowVisible());
    EXPECT_FALSE(bar.GetDlgItem(ID_STOP_FLOW)->IsWindowVisible());
    const CSize fitted = bar.CalcFixedLayout(FALSE, TRUE);
    // The bar ends as far right of the pressures as the flows begin from its left edge: with a
    // margin of 5 and a right edge at 205, the width is 210.
    EXPECT_EQ(fitted.cx, place(bar.PressurePanel()).right + place(bar.FlowPanel()).left);

    // Even without a status the unit of the call counts: the caption goes from kPa back to psi.
    bar.UpdateFromStatus(nullptr, 0);
    EXPECT_TRUE(bar.FlowPanel()->Rows().empty());
    EXPECT_TRUE(bar.PressurePanel()->Rows().empty());
    EXPECT_EQ(bar.PressurePanel()->m_caption, Resources::string(IDS_PANEL_PRESSURE_PSI));
}

TEST_P(FlowBarTest, ValuesShareOneDecimalPointColumnAndUnsetRowsKeepTheirHeight)
{
    openWindow();
    ValueWin& panel = *frame->m_wndFlowBar.FlowPanel();
    // Emptied so that the rows alone determine the label column.
    panel.m_caption = "";
    const int d = digitWidth(panel);
    const NamedValue tenths(CString("Column"), 6, 1, 12.5);
    const NamedValue thousandths(CString("Flow of the second pump"), 6, 3, 1.25);
    panel.SetRows({tenths, thousandths});
    const int twoRows = height(panel);
    // The point lies at the text's left edge plus its index times the digit width. A text with the
    // point at index 2 must thus start one digit further left than one with it at index 1.
    auto pointX = [&](const NamedValue& row) {
        return panel.ValueLeft(row, d) + row.Text().toQString().indexOf(u'.') * d;
    };
    EXPECT_EQ(pointX(tenths), pointX(thousandths));
    EXPECT_GE(panel.ValueLeft(tenths, d), panel.LabelWidth());

    panel.SetRows({tenths, NamedValue(CString("Unset"), 6, 3, FieldDef::kUnsetDouble)});
    EXPECT_EQ(height(panel), twoRows);
    panel.SetRows({});
    EXPECT_LT(height(panel), twoRows);
    EXPECT_GT(height(panel), 3);

    // A caption wider than the rows widens the label column; the values keep their width.
    panel.SetRows({tenths});
    // The distance from the values' left edge to the panel's right edge, taken before the caption
    // grows.
    const int valuesFromRight = [&] {
        CRect r;
        panel.GetClientRect(&r);
        return r.Width() - panel.ValueLeft(tenths, d);
    }();
    panel.m_caption = "A caption much wider than any label and value";
    // The rows are set again after the caption changes, so that the panel is laid out with the
    // wide one.
    panel.SetRows({tenths});
    CRect wide;
    panel.GetClientRect(&wide);
    // An unchanged distance means that all the added width went to the labels.
    EXPECT_EQ(wide.Width() - panel.ValueLeft(tenths, d), valuesFromRight);
    EXPECT_GT(panel.LabelWidth(), CClientDC(&panel).GetTextExtent("Column").cx);
}

INSTANTIATE_TEST_SUITE_P(Backends, FlowBarTest, ::testing::Values(testdb::Backend::SQLite), BackendName);

} // namespace
} // namespace windowtest
