// The layout and settings the frame keeps: per system and node, and for all systems.
#include "WindowTestSupport.h"

#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <resources/acquisition_ids.h>

namespace windowtest {
namespace {

class LayoutTest : public RunWindowTest
{
};

TEST_P(LayoutTest, PositionsAreStoredAndRestoredUnderOneKeyOfTheSystemAndNode)
{
    EXPECT_EQ(CMainFrame::LayoutKey("LC1", "N1"), CString(" for LC1 on N1"));
    EXPECT_EQ(CMainFrame::SystemOwner("LC1", "N1"), CString("LC1 on N1"));

    openWindow();
    connect();
    frame->m_wndModeBar.SetWindowText(""); // hidden by the document's capabilities
    frame->m_wndModeBar.ShowWindow(SW_HIDE);
    frame->ShowControlBar(&frame->m_wndTempBar, FALSE, FALSE);
    frame->SaveFramePrefs(false);
    QByteArray stored;
    EXPECT_EQ(Pref::Fetch("Windows", "WindowPositions for LC1 on N1", stored), 0);
    closeWindow();

    openWindow();
    connect();
    EXPECT_FALSE(frame->m_wndTempBar.IsVisible());
    EXPECT_TRUE(frame->m_wndFlowBar.IsVisible());
    EXPECT_TRUE(frame->m_wndToolBar.IsVisible());
    closeWindow();

    // Another node of the same system has a layout of its own: none yet, so every captioned bar shows.
    openWindow();
    connect("LC1", "N2");
    EXPECT_TRUE(frame->m_wndTempBar.IsVisible());
}

TEST_P(LayoutTest, NothingIsStoredWithoutAConnectedSystem)
{
    openWindow();
    frame->SaveFramePrefs(false);
    frame->SaveRunDefaults();
    QByteArray stored;
    EXPECT_NE(Pref::Fetch("All Systems", "SequentialVials", stored), 0);
    EXPECT_NE(Pref::Fetch(" on ", "Defaults", stored), 0);
}

TEST_P(LayoutTest, ModesAndSequentialVialsAreKeptForAllSystemsAndTakenAtLogOn)
{
    openWindow();
    connect("LC1", "N1");
    frame->m_sequentialVials = 1;
    frame->m_wndModeBar.SetRunMode(2);
    frame->SaveFramePrefs(false);
    closeWindow();

    openWindow(); // logs on: the stored values come back before any system is connected
    EXPECT_EQ(frame->m_sequentialVials, 1);
    int runMode = -1;
    int suitability = -1;
    frame->m_wndModeBar.GetModes(runMode, suitability);
    EXPECT_EQ(runMode, 2);
    EXPECT_EQ(suitability, 0);
}

TEST_P(LayoutTest, AnUnreadableRecordChangesOnlyWhatItHolds)
{
    openWindow();
    connect();
    frame->m_wndModeBar.SetRunMode(1);
    frame->m_sequentialVials = 1;
    // Both records cut short: the modes stay as they were, the flag reads as 0.
    ASSERT_EQ(Pref::Store("All Systems", "RunSuitModes", QByteArray("\x02\x00", 2)), 0);
    ASSERT_EQ(Pref::Store("All Systems", "SequentialVials", QByteArray("\x01", 1)), 0);
    frame->OnDocumentLogOn(doc);
    int runMode = -1;
    int suitability = -1;
    frame->m_wndModeBar.GetModes(runMode, suitability);
    EXPECT_EQ(runMode, 1);
    EXPECT_EQ(frame->m_sequentialVials, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, LayoutTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace windowtest
