// The review side in two windows: review above the processing method or beside mass analysis, placed
// again when the main window changes size; the acquisition bars of every window at once; closing the
// secondary review windows.
#include "AppTestSupport.h"

#include <acquisition/CExpressDlgBar.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/Messages.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <resources/switching_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/views/ExtractFrame.h>

namespace {

// A review view that keeps the split-layout hints it hears.
class SplitHintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Hints of other kinds make Read return null and are skipped, so hints.back() is the newest
    // split layout that was broadcast, however many other updates came in between.
    void OnUpdate(CView*, uint32_t hint, CObject* object) override
    {
        if (auto* splits = reviewhint::kSplitLayouts.Read(hint, object)) {
            hints.push_back(splits->value);
        }
    }
    std::vector<reviewhint::SplitLayouts> hints;
};

// Each test starts with the review window in front and drives the frame through its commands. The
// helpers measure the navigation bar and the review's acquisition bar as they are now, so the
// expected rectangles follow the real bar sizes and only the fixed margins are written out.
class SplitLayoutTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
        ASSERT_TRUE(frame->OnReviewWindow());
    }

    // SendMessage runs the handler before it returns; Deliver() then handles what the handler
    // posted, so a test sees the finished layout.
    void command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, id, 0);
        Deliver();
    }

    // A child frame's place in the MDI client.
    static CRect placeOf(CWnd* child)
    {
        CRect rect;
        // GetWindowRect answers in screen coordinates. Converting with the parent makes (0, 0) the
        // top left corner of the MDI client, wherever the main window stands.
        child->GetWindowRect(&rect);
        child->GetParent()->ScreenToClient(&rect);
        return rect;
    }

    int navigationWidth()
    {
        CRect rect;
        frame->GetNavigationBar().GetClientRect(&rect);
        return rect.Width();
    }

    // Gives 0 while the acquisition bars are switched off, because the layout then has no bar
    // height to allow for. The review frame must be open.
    int reviewBarHeight()
    {
        auto* review = dynamic_cast<ExtractFrame*>(MDIFrameWnd::FindReviewFrame());
        CRect rect;
        review->GetExpressBar().GetClientRect(&rect);
        return app->showAcquisitionBar() ? rect.Height() : 0;
    }

    // Hands the size straight to the frame's WM_SIZE handler: wParam 0 is SIZE_RESTORED, the low
    // word of lParam is the width and the high word the height.
    void resize(int cx, int cy) { frame->SendMessage(WM_SIZE, 0, MAKELPARAM(cx, cy)); }
};

TEST_F(SplitLayoutTest, ReviewAboveProcessingMethodAndBackToReviewAlone)
{
    SplitHintView observer;
    ReviewDoc* review = app->GetReviewDocument();
    // Joins before the first command, so that the hint sent by that command is already heard.
    review->AddView(&observer);
    std::vector<reviewhint::SplitLayouts>& hints = observer.hints;

    command(ID_SPLIT_REVIEW_METHOD);
    ASSERT_TRUE(frame->IsReviewMethodSplit());
    ASSERT_FALSE(hints.empty());
    EXPECT_TRUE(hints.back().reviewMethod);
    CFrameWnd* reviewFrame = MDIFrameWnd::FindReviewFrame();
    CFrameWnd* method = MDIFrameWnd::FindProcessingMethodFrame();
    ASSERT_NE(method, nullptr);
    EXPECT_TRUE(reviewFrame->IsWindowVisible());
    EXPECT_TRUE(method->IsWindowVisible());
    // A maximised MDI child would cover the other one, so neither may be zoomed while the split is
    // on.
    EXPECT_FALSE(reviewFrame->IsZoomed());
    EXPECT_FALSE(method->IsZoomed());
    CRect window;
    frame->GetWindowRect(&window);
    const int b = reviewBarHeight();
    // The bar height comes off before halving and is added back to the lower window. With a window
    // 800 high and a bar of 40, half is 380: review takes 0 to 380 and the method 380 to 380 + 380
    // - 60 + 40 = 740.
    const int half = (window.Height() - b) / 2;
    EXPECT_EQ(placeOf(reviewFrame), CRect(0, 0, window.Width() - navigationWidth() - 8, half));
    EXPECT_EQ(placeOf(method), CRect(0, half, window.Width() - navigationWidth() - 8, half + half - 60 + b));

    // The same command a second time ends the split and leaves review maximised and active.
    command(ID_SPLIT_REVIEW_METHOD);
    EXPECT_FALSE(frame->IsReviewMethodSplit());
    EXPECT_FALSE(frame->IsMassAnalysisSplit());
    EXPECT_EQ(frame->MDIGetActive(), MDIFrameWnd::FindReviewFrame());
    EXPECT_TRUE(MDIFrameWnd::FindReviewFrame()->IsZoomed());
    ASSERT_FALSE(hints.empty());
    EXPECT_FALSE(hints.back().reviewMethod);
    EXPECT_FALSE(hints.back().massAnalysis);
    // The observer lives on this function's stack while the document lives on, so it must leave
    // the view list before the test returns.
    review->RemoveView(&observer);
}

// Here the sizes come from the WM_SIZE message, so the margins differ from those of the first
// split, which is measured from the window rectangle: nothing extra off the width and 10 instead
// of 60 off the height.
TEST_F(SplitLayoutTest, ResizingPlacesBothWindowsOfEitherSplit)
{
    command(ID_SPLIT_REVIEW_METHOD);
    resize(900, 600);
    const int b = reviewBarHeight();
    // With a bar of 40, half is 280 and the method window ends at 280 + 280 - 10 + 40 = 590. An
    // odd bar height loses one pixel to the integer division and gives 589.
    const int half = (600 - b) / 2;
    EXPECT_EQ(placeOf(MDIFrameWnd::FindReviewFrame()), CRect(0, 0, 900 - navigationWidth(), half));
    EXPECT_EQ(placeOf(MDIFrameWnd::FindProcessingMethodFrame()),
              CRect(0, half, 900 - navigationWidth(), half + half - 10 + b));

    // Asked for while the other split is on: the two exclude each other, so this one replaces it
    // without a command to end the first.
    command(ID_SPLIT_MASS_ANALYSIS);
    ASSERT_TRUE(frame->IsMassAnalysisSplit());
    EXPECT_FALSE(frame->IsReviewMethodSplit());
    resize(1000, 640);
    auto* review = dynamic_cast<ExtractFrame*>(MDIFrameWnd::FindReviewFrame());
    CRect bar;
    review->GetExpressBar().GetClientRect(&bar);
    // The review takes the width of its bar; a bar without width falls back to half the new width,
    // 500 here. Mass analysis gets the rest, from r to 850.
    const int r = bar.Width() != 0 ? bar.Width() : 1000 / 2;
    EXPECT_EQ(placeOf(review), CRect(0, 0, r, 640 - 15));
    EXPECT_EQ(placeOf(MDIFrameWnd::FindMassAnalysisFrame()), CRect(r, 0, 1000 - 150, 640 - 15));
}

TEST_F(SplitLayoutTest, AcquisitionBarsFollowTheFlagExceptMassAnalysisInItsSplit)
{
    command(ID_SPLIT_MASS_ANALYSIS);
    CFrameWnd* mass = MDIFrameWnd::FindMassAnalysisFrame();
    ASSERT_NE(mass, nullptr);
    auto* review = dynamic_cast<ExtractFrame*>(MDIFrameWnd::FindReviewFrame());

    // The bars start out shown, so the first toggle hides them and the second brings them back.
    command(ID_TOGGLE_ACQUISITION_BAR);
    EXPECT_FALSE(app->showAcquisitionBar());
    EXPECT_FALSE(review->GetExpressBar().IsWindowVisible());
    EXPECT_FALSE(mass->IsZoomed()) << "the split keeps mass analysis beside review";

    command(ID_TOGGLE_ACQUISITION_BAR);
    EXPECT_TRUE(app->showAcquisitionBar());
    EXPECT_TRUE(review->GetExpressBar().IsWindowVisible());
    // Bars() holds the bars of all windows, so those of mass analysis are picked out by their
    // parent frame.
    for (CExpressDlgBar* bar : CExpressDlgBar::Bars()) {
        if (bar->GetParentFrame() == mass)
            EXPECT_FALSE(bar->IsWindowVisible()) << "mass analysis shows no acquisition bar in its split";
    }
    EXPECT_FALSE(mass->IsZoomed());
    EXPECT_TRUE(frame->IsMassAnalysisSplit());
}

TEST_F(SplitLayoutTest, ClosingReviewWindowsKeepsReviewAndMassAnalysis)
{
    for (UINT id : {ID_RESULTS_WINDOW, ID_CALIBRATION_WINDOW, ID_METHOD_SET_WINDOW,
                    ID_PROCESSING_METHOD_WINDOW, ID_MASS_ANALYSIS_WINDOW}) {
        command(id);
    }
    // Shows that windows really were opened; without this the null results after the close would
    // prove nothing.
    ASSERT_NE(MDIFrameWnd::FindCalibrationFrame(), nullptr);
    ASSERT_NE(MDIFrameWnd::FindProcessingMethodFrame(), nullptr);
    command(ID_CLOSE_REVIEW_WINDOWS);
    EXPECT_EQ(MDIFrameWnd::FindResultsFrame(), nullptr);
    EXPECT_EQ(MDIFrameWnd::FindCalibrationFrame(), nullptr);
    EXPECT_EQ(MDIFrameWnd::FindMethodSetFrame(), nullptr);
    EXPECT_EQ(MDIFrameWnd::FindProcessingMethodFrame(), nullptr);
    EXPECT_NE(MDIFrameWnd::FindReviewFrame(), nullptr);
    EXPECT_NE(MDIFrameWnd::FindMassAnalysisFrame(), nullptr);
}

} // namespace
