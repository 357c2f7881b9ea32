// The two chromatogram views zoom in step through the document's zoom window, which holds times without
// the current entry's offset.
#include "ReviewTestSupport.h"

#include <model/data/Chrom2D.h>
#include <review/ReviewHints.h>
#include <review/views/CChromView2.h>
#include <views/PlotInteractor2D.h>

namespace reviewtest {
namespace {

constexpr double kUnset = -50000.0;

class ChromViewZoomTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Windows of their own: a view's window deletes the view when it goes.
        doc->RemoveView(chromView.get());
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 800, 800, nullptr, 0));
        first = new CChromView;
        second = new CChromView2;
        ASSERT_TRUE(
            first->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &parent, 1));
        ASSERT_TRUE(
            second->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 400, 800, 800), &parent, 2));
        doc->AddView(first);
        doc->AddView(second);
        RvData* entry = AnnouncePlain("UV");
        ASSERT_NE(entry, nullptr);
        entry->m_pChromDB->timeOffset = 0.25;
        doc->m_pCurrentEntry = entry;
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
        ASSERT_EQ(second->GetPlotted().size(), 1u);
    }
    void TearDown() override
    {
        if (first != nullptr) {
            doc->DeleteContents();
            doc->RemoveView(first);
            doc->RemoveView(second);
            parent.DestroyWindow();
        }
        ReviewTest::TearDown();
    }

    // The user zooms the first view to the times, as its rubber band does.
    void ZoomFirst(double from, double to)
    {
        WorldRect world = first->GetPlot()->GetWorld();
        world.left = from;
        world.right = to;
        first->GetInteractor()->ZoomIn(world, true);
        first->ViewUpdate(PlotView2D::ReasonZoomIn);
    }
    std::size_t ZoomHints() const { return recorder->HintsAmong({reviewhint::kZoom.code}).size(); }

    CWnd parent;
    CChromView* first = nullptr;
    CChromView2* second = nullptr;
};

TEST_P(ChromViewZoomTest, AZoomReachesTheOtherViewAndTheDocumentHoldsItWithoutTheOffset)
{
    ZoomFirst(0.5, 1.0);
    EXPECT_DOUBLE_EQ(doc->m_zoom[0], 0.25);
    EXPECT_DOUBLE_EQ(doc->m_zoom[2], 0.75);
    EXPECT_DOUBLE_EQ(second->GetPlot()->GetWorld().left, 0.5);
    EXPECT_DOUBLE_EQ(second->GetPlot()->GetWorld().right, 1.0);
    EXPECT_EQ(ZoomHints(), 1u) << "the view that followed sends nothing on";

    first->FullView();
    for (double bound : doc->m_zoom)
        EXPECT_EQ(bound, kUnset);
    EXPECT_FALSE(second->GetPlot()->IsZoomed());
}

TEST_P(ChromViewZoomTest, EachReasonDoesWhatItSays)
{
    const WorldRect full = second->GetPlot()->GetWorld();
    struct Case
    {
        int reason;
        std::array<double, 2> window; // the document's times
        bool broadcast;
        double left, right; // where the second view ends up
    };
    const Case cases[] = {
        {4, {0.25, 0.75}, false, full.left, full.right},
        {6, {0.25, 0.75}, false, full.left, full.right},
        {1, {kUnset, 0.75}, true, full.left, full.right}, // zooming in needs both times
        {1, {0.25, 0.75}, true, 0.5, 1.0},
        {5, {kUnset, 0.75}, true, full.left, 1.0}, // an unset bound stays where it was
        {7, {0.25, kUnset}, true, 0.5, full.right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        second->FullView();
        recorder->seen.clear();
        doc->m_zoom[0] = c.window[0];
        doc->m_zoom[2] = c.window[1];
        // The first view broadcasts the reason as it stands; the document window is the one set above.
        if (c.broadcast)
            doc->UpdateAllViews(first, reviewhint::kZoom, c.reason);
        else
            first->ViewUpdate(c.reason);
        EXPECT_EQ(ZoomHints(), c.broadcast ? 1u : 0u);
        EXPECT_DOUBLE_EQ(second->GetPlot()->GetWorld().left, c.left);
        EXPECT_DOUBLE_EQ(second->GetPlot()->GetWorld().right, c.right);
    }
}

KW_MODEL_BACKENDS(ChromViewZoomTest);

} // namespace
} // namespace reviewtest
