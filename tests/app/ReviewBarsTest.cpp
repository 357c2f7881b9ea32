// The review window's tool bars: their places in the window, their show and hide commands, the state kept
// for the next start; and a review window made before its document logged on, as when another program
// starts review, which makes its panes at the log-on.
#include "AppTestSupport.h"

#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewbars_ids.h>
#include <review/ReviewDoc.h>
#include <review/views/CChromView.h>
#include <review/views/Chan2DTableView.h>
#include <review/views/ExtractFrame.h>
#include <review/views/ExtractTabWnd.h>
#include <tests/base-data/TestDatabase.h>
#include <views/MTabWnd.h>
#include <views/TableView.h>

namespace {

using apptest::AppTest;

struct UpdateProbe : CCmdUI
{
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = false;
    int checked = -1;
};

struct BarProject
{
    const char* name;
    bool pattern;  // option 13
    bool spectral; // option 1
    bool edition;
    bool patternBar() const { return pattern && !edition; }
};

class ReviewBarsTest : public AppTest, public ::testing::WithParamInterface<BarProject>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Environment::SetTolvane(GetParam().edition);
        ASSERT_NO_FATAL_FAILURE(
            OpenReviewWithOptions({{1, GetParam().spectral}, {5, false}, {13, GetParam().pattern}}, &review));
        review->ApplyProjectOptionsToBars();
        doc = app->GetReviewDocument();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        Environment::SetTolvane(true);
    }
    UpdateProbe update(UINT id)
    {
        UpdateProbe probe;
        probe.m_nID = id;
        static_cast<CCmdTarget*>(review)->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe;
    }
    void command(UINT id)
    {
        review->SendMessage(WM_COMMAND, id, 0);
        Deliver();
    }
    const CControlBarInfo* place(UINT barId)
    {
        review->GetDockState(state);
        for (const CControlBarInfo& info : state.m_arrBarInfo)
            if (info.m_nBarID == barId)
                return &info;
        return nullptr;
    }

    ExtractFrame* review = nullptr;
    ReviewDoc* doc = nullptr;
    CDockState state;
};

TEST_P(ReviewBarsTest, ToolBarsTakeTheirRowsInOrderAndShowWhatTheProjectHas)
{
    const CControlBarInfo review0 = *place(ExtractFrame::kReviewToolBarId);
    const CControlBarInfo pattern = *place(ExtractFrame::kPatternToolBarId);
    const CControlBarInfo data3D = *place(ExtractFrame::k3DToolBarId);
    const CControlBarInfo display = *place(ExtractFrame::kDisplayToolBarId);
    const CControlBarInfo index = *place(ExtractFrame::kSpectralIndexToolBarId);
    for (const CControlBarInfo* info : {&review0, &data3D, &display, &index})
        EXPECT_EQ(info->m_nDockBarID, UINT(AFX_IDW_DOCKBAR_TOP)) << info->m_nBarID;
    // The review tool bar leads the first row, the 3D bar ends it; the display bar leads the next row
    // and the spectral-index bar follows it.
    EXPECT_EQ(data3D.m_nRow, review0.m_nRow);
    EXPECT_GT(data3D.m_nPos, review0.m_nPos);
    EXPECT_EQ(display.m_nRow, review0.m_nRow + 1);
    EXPECT_EQ(display.m_nPos, 0);
    EXPECT_EQ(index.m_nRow, display.m_nRow);
    EXPECT_GT(index.m_nPos, display.m_nPos);
    if (GetParam().patternBar()) {
        EXPECT_EQ(pattern.m_nRow, review0.m_nRow);
        EXPECT_GT(pattern.m_nPos, review0.m_nPos);
        EXPECT_LT(pattern.m_nPos, data3D.m_nPos);
    }

    EXPECT_TRUE(review->GetReviewToolBar().IsVisible());
    EXPECT_TRUE(review->GetDisplayToolBar().IsVisible());
    EXPECT_EQ(review->GetPatternToolBar().IsVisible() != FALSE, GetParam().patternBar());
    // Nothing is loaded: no 3D bar; the spectral-index bar waits for its tab.
    EXPECT_FALSE(review->Get3DToolBar().IsVisible());
    EXPECT_FALSE(review->GetSpectralIndexToolBar().IsVisible());
    // A bar the project leaves out has no caption, takes no input and cannot be shown.
    EXPECT_EQ(review->GetPatternToolBar().IsWindowEnabled() != FALSE, GetParam().patternBar());
    EXPECT_EQ(review->Get3DToolBar().IsWindowEnabled() != FALSE, GetParam().spectral);
    EXPECT_EQ(update(ID_VIEW_PATTERN_TOOLBAR).enabled, GetParam().patternBar());
    EXPECT_EQ(update(ID_VIEW_3D_TOOLBAR).enabled, GetParam().spectral);
    EXPECT_EQ(review->GetReviewToolBar().GetWindowTextValue(), Resources::string(IDS_REVIEW_TOOLBAR));
    // The program's file buttons have nothing to act on in review.
    EXPECT_TRUE(review->GetReviewToolBar().IsButtonHidden(ID_FILE_SAVE));
    EXPECT_FALSE(review->GetReviewToolBar().IsButtonHidden(ID_FILE_PRINT));
}

TEST_P(ReviewBarsTest, ViewMenuShowsAndHidesEachBarWhileReviewIsIdle)
{
    MToolBar& display = review->GetDisplayToolBar();
    UpdateProbe shown = update(ID_VIEW_DISPLAY_TOOLBAR);
    EXPECT_TRUE(shown.enabled);
    EXPECT_EQ(shown.checked, 1);
    command(ID_VIEW_DISPLAY_TOOLBAR);
    EXPECT_FALSE(display.IsVisible());
    EXPECT_EQ(update(ID_VIEW_DISPLAY_TOOLBAR).checked, 0);
    command(ID_VIEW_DISPLAY_TOOLBAR);
    EXPECT_TRUE(display.IsVisible());

    command(ID_VIEW_INTEGRATION_BAR);
    EXPECT_FALSE(review->GetIntegrationBar().IsVisible());
    EXPECT_EQ(update(ID_VIEW_INTEGRATION_BAR).checked, 0);

    // While review works nothing changes.
    doc->m_bBusy = 1;
    EXPECT_FALSE(update(ID_VIEW_REVIEW_TOOLBAR).enabled);
    command(ID_VIEW_REVIEW_TOOLBAR);
    EXPECT_TRUE(review->GetReviewToolBar().IsVisible());
    doc->m_bBusy = 0;
}

TEST_P(ReviewBarsTest, HiddenToolBarsStayHiddenOverARestartAndADamagedRecordChangesNothing)
{
    command(ID_VIEW_REVIEW_TOOLBAR);
    ASSERT_FALSE(review->GetReviewToolBar().IsVisible());
    review->StoreSplitterPrefs();
    command(ID_VIEW_REVIEW_TOOLBAR);
    ASSERT_TRUE(review->GetReviewToolBar().IsVisible());
    review->LoadSplitterPrefs();
    EXPECT_FALSE(review->GetReviewToolBar().IsVisible());
    EXPECT_TRUE(review->GetDisplayToolBar().IsVisible());
    EXPECT_EQ(review->GetPatternToolBar().IsVisible() != FALSE, GetParam().patternBar());

    command(ID_VIEW_REVIEW_TOOLBAR);
    ASSERT_EQ(Pref::Store("ReviewBars", "V1.0", QByteArray("\x40\x00\x00\x00garbage", 11)), 0);
    review->LoadSplitterPrefs();
    EXPECT_TRUE(review->GetReviewToolBar().IsVisible());
}

TEST_P(ReviewBarsTest, TheSpectralIndexTabBringsItsMenuAndToolBarOnce)
{
    if (!GetParam().spectral)
        GTEST_SKIP() << "only the spectral layout has a spectral-index tab";
    CWnd* tabs = review->GetLeftSplitter().GetPane(0, 0);
    ASSERT_NE(dynamic_cast<ExtractTabWnd*>(tabs), nullptr);
    CMenu* bar = frame->GetMenu();
    ASSERT_NE(bar, nullptr);
    const UINT before = bar->GetMenuItemCount();
    auto tab = [&](int index, CWnd* sender) {
        review->SendMessage(WM_TABCHANGED, WPARAM(index), reinterpret_cast<LPARAM>(sender));
        Deliver();
    };
    tab(1, review); // another sender is not listened to
    EXPECT_EQ(bar->GetMenuItemCount(), before);
    tab(1, tabs);
    tab(1, tabs);
    EXPECT_EQ(bar->GetMenuItemCount(), before + 1);
    EXPECT_TRUE(review->IsSpectralIndexMenuInserted());
    EXPECT_TRUE(review->GetSpectralIndexToolBar().IsVisible());
    CMenu* inserted = bar->FindPopupHolding(ID_SI_PEAK_LABELS);
    ASSERT_NE(inserted, nullptr);
    tab(0, tabs);
    EXPECT_EQ(bar->GetMenuItemCount(), before);
    EXPECT_EQ(bar->FindPopupHolding(ID_SI_PEAK_LABELS), nullptr);
    EXPECT_FALSE(review->GetSpectralIndexToolBar().IsVisible());
    tab(2, tabs);
    EXPECT_EQ(bar->GetMenuItemCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Projects, ReviewBarsTest,
                         ::testing::Values(BarProject{"PatternOptionInTheEdition", true, false, true},
                                           BarProject{"PatternAndSpectral", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReviewAutomationTest : public AppTest
{
};

TEST_F(ReviewAutomationTest, AReviewStartedByAnotherProgramMakesItsPanesWhenItsClientLogsOn)
{
    char program[] = "Kestrawn";
    char automation[] = "/Automation";
    char* argv[] = {program, automation};
    app->SetCommandLine(2, argv);
    ASSERT_NO_FATAL_FAILURE(CreateShell());
    ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
    Deliver();
    // Without its views the main window cannot find it by them yet.
    EXPECT_EQ(MDIFrameWnd::FindReviewFrame(), nullptr);
    auto* review = dynamic_cast<ExtractFrame*>(app->ReviewFrame());
    ASSERT_NE(review, nullptr);
    ReviewDoc* doc = app->GetReviewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(review->ArePanesCreated()) << "nobody has logged on yet";

    // The client logs on as the user the program already knows: no dialog.
    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_TRUE(doc->Initialize("chem", "demo", "testnode", ""));
    Deliver();
    ASSERT_TRUE(review->ArePanesCreated());
    EXPECT_EQ(MDIFrameWnd::FindReviewFrame(), review);
    // The new views had their first update: the channel table set itself up.
    auto* channels = dynamic_cast<Chan2DTableView*>(doc->FindViewOfClass(RUNTIME_CLASS(Chan2DTableView)));
    ASSERT_NE(channels, nullptr);
    EXPECT_NE(channels->Table().GetStyle() & TableInteractor::TBS_ROWSELECT, 0u);

    // A second log-on of the same client keeps the panes it has.
    CWnd* chromatogram = doc->FindViewOfClass(RUNTIME_CLASS(CChromView));
    doc->OnLogOn();
    Deliver();
    EXPECT_EQ(doc->FindViewOfClass(RUNTIME_CLASS(CChromView)), chromatogram);
}

} // namespace
