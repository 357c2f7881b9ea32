// The method-set and pattern-match windows on the review document: their row of tool bars by the
// project's pattern (13) and 3D-data (1) options and the edition, re-arranged once 3D data is loaded; and
// the method-set window, which stays open while a view of the review refuses to let the method set go.
// The 3D window's bars follow the options alone, each button also on its menu or a key, its spectrum
// buttons enabled as the review window says.
#include "AppTestSupport.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CView.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <review/FullChrom.h>
#include <review/MethSetFrame.h>
#include <review/PatternMatchFrame.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/views/FullPatternView.h>
#include <review/views/PatternAlignView.h>
#include <review/views/Plot3DFrame.h>
#include <resources/reviewbars_ids.h>
#include <resources/reviewspectra_ids.h>
#include <resources/patternmatch_ids.h>

namespace {

using apptest::AppTest;

struct SideProject
{
    const char* name;
    bool pattern;  // option 13
    bool spectral; // option 1
    bool edition;
    bool patternBar() const { return pattern && !edition; }
};

// Records whether an item would show its radio mark.
class RadioCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetRadio(BOOL on) override { radio = on != FALSE; }
    bool enabled = false;
    bool radio = false;
};

// A view with unsaved method-set edits: it refuses to let the method set go.
class MethodSetHolder : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        if (auto* answer = reviewhint::kQueryBeforeProcessing.Read(lHint, pHint))
            answer->value = 0;
    }
};

class ReviewSideFramesTest : public AppTest, public ::testing::WithParamInterface<SideProject>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Environment::SetTolvane(GetParam().edition);
        ExtractFrame* review = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            OpenReviewWithOptions({{1, GetParam().spectral}, {5, false}, {13, GetParam().pattern}}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        Environment::SetTolvane(true);
    }
    template <class Frame> Frame* open(UINT command, CFrameWnd* (*find)())
    {
        frame->SendMessage(WM_COMMAND, command);
        Deliver();
        return dynamic_cast<Frame*>(find());
    }
    static CControlBarInfo place(CFrameWnd& side, UINT barId)
    {
        CDockState state;
        side.GetDockState(state);
        for (const CControlBarInfo& info : state.m_arrBarInfo)
            if (info.m_nBarID == barId)
                return info;
        return {};
    }
    // The bar sits in the standard bar's row, right of `left`.
    static void expectRightOf(ReviewSideFrame& side, UINT barId, UINT leftId)
    {
        const CControlBarInfo bar = place(side, barId);
        const CControlBarInfo left = place(side, leftId);
        EXPECT_EQ(bar.m_nRow, place(side, ReviewSideFrame::kStandardToolBarId).m_nRow) << barId;
        EXPECT_GT(bar.m_nPos, left.m_nPos) << barId;
    }

    ReviewDoc* doc = nullptr;
};

TEST_P(ReviewSideFramesTest, TheBarsFollowTheOptionsAndThe3DBarComesWithLoadedData)
{
    auto* pattern = open<PatternMatchFrame>(ID_PATTERN_MATCH_WINDOW, &MDIFrameWnd::FindPatternMatchFrame);
    auto* methodSet = open<MethSetFrame>(ID_METHOD_SET_WINDOW, &MDIFrameWnd::FindMethodSetFrame);
    ASSERT_NE(pattern, nullptr);
    ASSERT_NE(methodSet, nullptr);
    // The pattern-match window keeps its own title, whatever the review is called.
    CString title;
    pattern->GetWindowText(title);
    EXPECT_EQ(title, Resources::string(IDS_PATTERN_MATCH_FRAME_TITLE));
    const bool patternBar = GetParam().patternBar();
    for (ReviewSideFrame* side : {static_cast<ReviewSideFrame*>(pattern), static_cast<ReviewSideFrame*>(methodSet)}) {
        side->ApplyProjectOptionsToBars();
        side->ArrangeBars();
        SCOPED_TRACE(side->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(side->StandardToolBar().IsVisible());
        EXPECT_EQ(side->PatternToolBar().IsVisible() != FALSE, patternBar);
        EXPECT_FALSE(side->ThreeDToolBar().IsVisible()) << "no 3D data is loaded";
    }
    ASSERT_NE(pattern->AnnotationBar(), nullptr);
    EXPECT_EQ(pattern->AnnotationBar()->IsVisible() != FALSE, !GetParam().edition);
    EXPECT_EQ(methodSet->AnnotationBar(), nullptr);
    if (patternBar) {
        expectRightOf(*methodSet, ReviewSideFrame::kPatternToolBarId, ReviewSideFrame::kStandardToolBarId);
        expectRightOf(*pattern, ReviewSideFrame::kPatternToolBarId, ReviewSideFrame::kStandardToolBarId);
    }

    // 3D data arrives: the 3D bar ends the row of a project that takes it, and stays away otherwise.
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, nullptr, false));
    for (ReviewSideFrame* side : {static_cast<ReviewSideFrame*>(pattern), static_cast<ReviewSideFrame*>(methodSet)}) {
        SCOPED_TRACE(side->GetRuntimeClass()->m_lpszClassName);
        side->ArrangeBars();
        EXPECT_EQ(side->ThreeDToolBar().IsVisible() != FALSE, GetParam().spectral);
        if (GetParam().spectral)
            expectRightOf(*side, ReviewSideFrame::k3DToolBarId,
                          patternBar ? ReviewSideFrame::kPatternToolBarId : ReviewSideFrame::kStandardToolBarId);
    }
    doc->m_rows3D.DeleteAll();
}

TEST_P(ReviewSideFramesTest, TheMethodSetWindowStaysOpenWhileAViewHoldsTheMethodSet)
{
    auto* methodSet = open<MethSetFrame>(ID_METHOD_SET_WINDOW, &MDIFrameWnd::FindMethodSetFrame);
    ASSERT_NE(methodSet, nullptr);
    MethodSetHolder holder;
    doc->AddView(&holder);
    methodSet->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_EQ(MDIFrameWnd::FindMethodSetFrame(), methodSet);
    doc->RemoveView(&holder);
    methodSet->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_EQ(MDIFrameWnd::FindMethodSetFrame(), nullptr);
}

TEST_P(ReviewSideFramesTest, ThePatternWindowSplitsIntoItsTwoViewsAndTakesItsModesFromTheMainWindow)
{
    auto* pattern = open<PatternMatchFrame>(ID_PATTERN_MATCH_WINDOW, &MDIFrameWnd::FindPatternMatchFrame);
    ASSERT_NE(pattern, nullptr);
    ASSERT_NE(pattern->FullView(), nullptr);
    ASSERT_NE(pattern->AlignView(), nullptr);
    CRect upper, lower;
    pattern->FullView()->GetWindowRect(&upper);
    pattern->AlignView()->GetWindowRect(&lower);
    EXPECT_LE(upper.bottom, lower.top) << "the full view above the alignment";

    // The commands in the order of their ids give modes 0, 1, 3 and 2; one item carries the mark.
    const std::pair<UINT, int> modes[] = {{ID_PATTERN_MODE_OVERLAY, 0}, {ID_PATTERN_MODE_RESIDUAL, 1},
                                          {ID_PATTERN_MODE_UNSWEPT, 3}, {ID_PATTERN_MODE_SWEPT, 2}};
    for (const auto& [command, mode] : modes) {
        SCOPED_TRACE(command);
        frame->SendMessage(WM_COMMAND, command);
        Deliver();
        EXPECT_EQ(pattern->DisplayMode(), mode);
        EXPECT_EQ(pattern->AlignView()->DisplayMode(), mode);
        int marked = 0;
        for (const auto& [item, itemMode] : modes) {
            RadioCmdUI ui;
            ui.m_nID = item;
            pattern->OnCmdMsg(item, CN_UPDATE_COMMAND_UI, &ui, nullptr);
            EXPECT_TRUE(ui.enabled);
            marked += ui.radio;
            EXPECT_EQ(ui.radio, itemMode == mode) << item;
        }
        EXPECT_EQ(marked, 1);
    }
    // Without a sweep there is no region to zoom to.
    RadioCmdUI zoom;
    zoom.m_nID = ID_PATTERN_ZOOM_REGION;
    pattern->OnCmdMsg(ID_PATTERN_ZOOM_REGION, CN_UPDATE_COMMAND_UI, &zoom, nullptr);
    EXPECT_FALSE(zoom.enabled);
}

TEST_P(ReviewSideFramesTest, The3DWindowsBarsFollowTheOptionsAloneAndEachButtonIsOnItsMenuOrAKey)
{
    auto* window = open<Plot3DFrame>(ID_PLOT3D_WINDOW, &MDIFrameWnd::FindPlot3DFrame);
    ASSERT_NE(window, nullptr);
    frame->SendMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS); // as the window posts it once made
    Deliver();
    const bool patternBar = GetParam().patternBar();
    for (const char* when : {"arranged", "resized"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(window->StandardToolBar().IsVisible());
        EXPECT_EQ(window->PatternToolBar().IsVisible() != FALSE, patternBar);
        EXPECT_EQ(window->ThreeDToolBar().IsVisible() != FALSE, GetParam().spectral)
            << "no 3D data is loaded, yet the project takes them";
        const UINT left =
            patternBar ? ReviewSideFrame::kPatternToolBarId : ReviewSideFrame::kStandardToolBarId;
        if (GetParam().spectral)
            expectRightOf(*window, ReviewSideFrame::k3DToolBarId, left);
        window->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 500));
    }

    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    const auto* keys = frame->GetAccelTable();
    for (MToolBar* bar : {&window->StandardToolBar(), &window->PatternToolBar(), &window->ThreeDToolBar()}) {
        if (!bar->IsVisible())
            continue;
        for (int i = 0; i < bar->GetCount(); ++i) {
            const UINT id = bar->GetItemID(i);
            if (id == 0 || bar->IsButtonHidden(id))
                continue;
            const bool onMenu = TolvaneApp::FindMenuItemPopup(menu, id) != nullptr;
            const bool onKey =
                keys != nullptr && std::any_of(keys->entries.begin(), keys->entries.end(),
                                               [id](const auto& key) { return key.command == id; });
            EXPECT_TRUE(onMenu || onKey) << id << " is on a bar of the 3D window, on no menu or key of it";
        }
    }

    // The spectrum buttons act on the review window's spectra, enabled by its rules: without 3D data no
    // spectrum is taken, while showing all spectra is always open. The plot prints while the review is idle.
    for (const auto& [command, enabled] : {std::pair{UINT(ID_SPECTRUM_AT_LEFT_EDGE), false},
                                           std::pair{UINT(ID_SHOW_ALL_SPECTRA), true},
                                           std::pair{UINT(ID_FILE_PRINT), true}}) {
        RadioCmdUI ui;
        ui.m_nID = command;
        ui.enabled = !enabled;
        EXPECT_TRUE(window->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << command;
        EXPECT_EQ(ui.enabled, enabled) << command;
        AFX_CMDHANDLERINFO info;
        EXPECT_TRUE(window->OnCmdMsg(command, CN_COMMAND, nullptr, &info)) << command;
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, ReviewSideFramesTest,
                         ::testing::Values(SideProject{"Plain", false, false, false},
                                           SideProject{"PatternAndSpectral", true, true, false},
                                           SideProject{"PatternInTheEdition", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
