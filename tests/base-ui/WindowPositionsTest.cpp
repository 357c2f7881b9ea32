// Window positions in the preference store: a frame's place and its bars' layout stored under a key (or
// into the caller's own record) and applied again; nothing stored leaves the frame as it is.
#include "BaseUiTest.h"

#include <base/data/Password.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/ui/MDialogBar.h>
#include <base/ui/MToolBar.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <resources/app_ids.h>
#include <resources/baseui_ids.h>
#include <tests/base-data/TestDatabase.h>

namespace {

class WindowPositionsTest : public ::testing::TestWithParam<testdb::Backend>, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        setUpUi();
        context = std::make_unique<ProjectContext>(testdb::Fresh(GetParam()));
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());

        // The frame is made with new and released by DestroyWindow in TearDown, not by delete.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Positions", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // The ids 59500 for the tool bar and 59501 for the dialog bar are how the docking test
        // finds the two in the dock state.
        ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), 59500));
        ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
        tools.SetWindowText("Tools");
        tools.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
        ASSERT_TRUE(bar.Create(frame, IDD_BASEUI_TEST_FIELDS, CBRS_TOP | WS_VISIBLE, 59501));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        // The tool bar has to be docked before this call, because its place decides where the
        // dialog bar goes.
        bar.DockToTheRightOf(&tools);
        frame->MoveWindow(10, 20, 800, 600);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp returns early, so the frame may be null or without a window
        // here.
        if (frame != nullptr && frame->m_hWnd != nullptr)
            frame->DestroyWindow();
        // The current context is cleared before its owner lets it go, so no pointer to a destroyed
        // object remains.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    std::unique_ptr<ProjectContext> context;
    CFrameWnd* frame = nullptr;
    MToolBar tools;
    MDialogBar bar;
};

TEST_P(WindowPositionsTest, DialogBarDocksInTheRowOfAnotherBar)
{
    EXPECT_EQ(bar.GetDockSide(), tools.GetDockSide());
    CDockState state;
    frame->GetDockState(state);
    // The rows start at different values, so the comparison fails if neither bar is found in the
    // state.
    int toolsRow = -1, barRow = -2, toolsPos = 0, barPos = 0;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        if (info.m_nBarID == 59500)
            toolsRow = info.m_nRow, toolsPos = info.m_nPos;
        if (info.m_nBarID == 59501)
            barRow = info.m_nRow, barPos = info.m_nPos;
    }
    EXPECT_EQ(toolsRow, barRow);
    // Sharing a row is not enough: the dialog bar must come directly after the tool bar, at the
    // next position.
    EXPECT_EQ(barPos, toolsPos + 1);
}

TEST_P(WindowPositionsTest, StoredPositionsComeBackUnderTheirKeyOnly)
{
    // The result tells whether a layout was applied: 0 for nothing found, anything else for
    // applied. The stores, by contrast, answer 0 for success.
    EXPECT_EQ(Pref::RestoreWindowPositions(frame, 7, " for LC1 on testnode"), 0); // nothing stored yet
    ASSERT_EQ(Pref::StoreWindowPositions(frame, 7, " for LC1 on testnode"), 0);
    CRect stored;
    frame->GetWindowRect(&stored);

    // Both the place and the bar's visibility are changed, so the restore has two separate things
    // to bring back.
    frame->MoveWindow(100, 120, 640, 480);
    frame->ShowControlBar(&bar, FALSE, FALSE);
    // The key differs from the stored one in a single character, LC2 for LC1, and must find
    // nothing; the bar therefore stays hidden.
    EXPECT_EQ(Pref::RestoreWindowPositions(frame, 7, " for LC2 on testnode"), 0);
    EXPECT_FALSE(bar.IsVisible());

    EXPECT_NE(Pref::RestoreWindowPositions(frame, 7, " for LC1 on testnode"), 0);
    CRect restored;
    frame->GetWindowRect(&restored);
    EXPECT_EQ(restored, stored);
    EXPECT_TRUE(bar.IsVisible());
}

TEST_P(WindowPositionsTest, AChildFrameComesBackToItsPlaceInItsParent)
{
    auto* child = new CFrameWnd;
    ASSERT_TRUE(child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE, CRect(30, 40, 330, 240), frame));
    // The child was created 300 wide and 200 high at 30, 40 inside its parent, and that is what
    // gets stored.
    ASSERT_EQ(Pref::StoreWindowPositions(child, 7, " for LC1 on childnode"), 0);
    child->MoveWindow(5, 5, 100, 100);
    EXPECT_NE(Pref::RestoreWindowPositions(child, 7, " for LC1 on childnode"), 0);
    CRect restored;
    child->GetWindowRect(&restored);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to the parent's
    // before it is compared. The parent itself stands at 10, 20.
    frame->ScreenToClient(&restored);
    EXPECT_EQ(restored, CRect(30, 40, 330, 240)) << "stored and restored in the parent's coordinates";
    child->DestroyWindow();
}

TEST_P(WindowPositionsTest, PositionsTravelInTheCallersOwnRecord)
{
    {
        auto archive = Pref::CreateArchive();
        // This form writes the layout into an archive the caller made; StorePref then keeps that
        // archive under the caller's own name and version.
        Pref::StoreWindowPositions(*archive, frame, 7);
        ASSERT_EQ(Pref::StorePref("KestrawnWindowState", "V7.2", *archive), 0);
    }
    // The frame is narrowed to 500, so a width of 800 afterwards can come from the stored layout
    // alone.
    frame->MoveWindow(50, 60, 500, 400);
    auto archive = Pref::FetchPref("KestrawnWindowState", "V7.2");
    ASSERT_NE(archive, nullptr);
    EXPECT_NE(Pref::RestoreWindowPositions(*archive, frame, 7), 0);
    CRect restored;
    frame->GetWindowRect(&restored);
    EXPECT_EQ(restored.Width(), 800);

    // A record that is not a layout changes nothing.
    auto other = Pref::CreateArchive();
    *other << int32_t(99);
    // The same name and version are used again, so the next fetch returns this number in place of
    // the layout.
    ASSERT_EQ(Pref::StorePref("KestrawnWindowState", "V7.2", *other), 0);
    frame->MoveWindow(50, 60, 500, 400);
    auto damaged = Pref::FetchPref("KestrawnWindowState", "V7.2");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(Pref::RestoreWindowPositions(*damaged, frame, 7), 0);
    frame->GetWindowRect(&restored);
    // The width is still the 500 set just before, so the refused record did not move the frame.
    EXPECT_EQ(restored.Width(), 500);
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowPositionsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
