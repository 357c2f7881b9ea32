// The acquisition bar's settings record: the seven fields stored and read back, and an older, shorter
// record that sets what it holds and leaves the rest.
#include "WindowTestSupport.h"

#include <acquisition/RealTimePlotControl.h>
#include <base/data/Pref.h>
#include <cstdint>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CButton.h>
#include <resources/acquisition_ids.h>

namespace windowtest {
namespace {

// Follows the acquisition bar's settings record through storing and reading. One case changes the
// bar, calls SaveBarPrefs() and opens the window anew; the other stores a shorter record by hand
// before the window first opens. That order is needed because the frame reads the record when it
// makes the bar.
class ExpressBarPrefsTest : public RunWindowTest
{
protected:
    bool checked(UINT id) { return frame->m_wndExpressBar.IsDlgButtonChecked(int(id)) == BST_CHECKED; }
};

TEST_P(ExpressBarPrefsTest, TheSevenFieldsComeBackAsStored)
{
    openWindow();
    CExpressDlgBar& bar = frame->m_wndExpressBar;
    // In binary this sum is not the same double as 0.3, so the exact comparison later fails if
    // storing rounds the value.
    bar.m_flowChangeValue = 0.1 + 0.2;
    bar.m_flowChangeChecked = 1;
    bar.m_wavelength = 280.5;
    // The display option is left unchecked, so flags read back in the wrong order would be
    // noticed.
    for (const UINT id : {IDC_ACQ_MULTI_TRACE, IDC_ACQ_TIME_WINDOW})
        bar.CheckDlgButton(int(id), BST_CHECKED);
    bar.ShowScrollingPlot(true);
    bar.SaveBarPrefs();
    closeWindow();

    openWindow();
    CExpressDlgBar& again = frame->m_wndExpressBar;
    // The frame read the record when it made the bar.
    EXPECT_EQ(again.m_flowChangeValue, 0.1 + 0.2);
    EXPECT_EQ(again.m_flowChangeChecked, 1);
    EXPECT_TRUE(checked(IDC_ACQ_MULTI_TRACE));
    EXPECT_FALSE(checked(IDC_ACQ_DISPLAY_OPTION));
    EXPECT_TRUE(checked(IDC_ACQ_TIME_WINDOW));
    EXPECT_DOUBLE_EQ(again.TimeWindowWidth(), CExpressDlgBar::kStartWindowMinutes);
    EXPECT_DOUBLE_EQ(again.m_wavelength, 280.5);
    ASSERT_NE(again.Plot(), nullptr);
    EXPECT_TRUE(again.Plot()->IsMultiTrace());
    // The range is taken from the plot itself, which shows that the stored settings reached it and
    // not just the check boxes.
    const liveplot::XRange shown = again.Plot()->ShownRange();
    EXPECT_DOUBLE_EQ(shown.to - shown.from, CExpressDlgBar::kStartWindowMinutes);
}

TEST_P(ExpressBarPrefsTest, AShortRecordSetsWhatItHoldsAndKeepsTheRest)
{
    // Fields are held by position without names: the flow change value, its flag, then multi
    // trace. The other four are missing and keep their starting values, such as 1.0 for the width
    // and 254.0 for the wavelength.
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    *archive << 2.5 << int32_t(1) << int32_t(1);
    ASSERT_EQ(Pref::StorePref(CExpressDlgBar::kPrefOwner, CExpressDlgBar::kPrefName, *archive), 0);
    openWindow();
    CExpressDlgBar& bar = frame->m_wndExpressBar;
    EXPECT_DOUBLE_EQ(bar.m_flowChangeValue, 2.5);
    EXPECT_EQ(bar.m_flowChangeChecked, 1);
    EXPECT_TRUE(checked(IDC_ACQ_MULTI_TRACE));
    EXPECT_DOUBLE_EQ(bar.TimeWindowWidth(), 1.0) << "the width was not in the record";
    EXPECT_FALSE(checked(IDC_ACQ_TIME_WINDOW));
    EXPECT_DOUBLE_EQ(bar.m_wavelength, 254.0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ExpressBarPrefsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace windowtest
