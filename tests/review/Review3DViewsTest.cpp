// The contour's companions on the review's 3D data: the legend lists the contour's levels as text that
// scrolls by whole lines (its first line always maximum - page - position + 1) or draws them as a colour
// scale, keeps its style through rebuilds and shows nothing for unreadable data; the 3D window takes the
// shared zoom window, resets every other plot with its full view, swaps MS surface and sticks on the
// profile switch without reading the data again, and follows the chromatogram's times without offset.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CMenu.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <review/FullChrom.h>
#include <review/ReviewHints.h>
#include <review/views/CLegendView.h>
#include <review/views/LegendTextScroll.h>
#include <review/views/ReviewPlotView3D.h>
#include <views/Contour.h>
#include <views/DefContour.h>
#include <views/Def3D.h>
#include <views/GrLegend.h>
#include <views/GrLevelScale.h>
#include <views/MSChrom3D.h>
#include <views/MSStick3D.h>
#include <views/Wireframe.h>

namespace reviewtest {
namespace {

using namespace reviewhint;
constexpr double kUnsetZoom = -50000.0;

TEST(LegendTextScrollTest, TheFirstLineShownFollowsTheScrollBarByWholeLines)
{
    LegendTextScroll s;
    // 3 levels (4 lines) where 10 lines of 10 units fit above the reserved height.
    s.Layout(4, LegendTextScroll::kReservedHeight + 100, 10, true);
    EXPECT_EQ((std::array<int, 4>{s.minimum, s.maximum, s.page, s.position}), (std::array<int, 4>{1, 4, 4, 1}));
    EXPECT_EQ(s.FirstLine(), 0);
    // An area shorter than the reserved height and one line still shows one line, the first.
    s.Layout(4, 20, 10, true);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.FirstLine(), 0);

    // 17 lines, 5 shown: each code moves the first line, within the legend.
    s.Layout(17, LegendTextScroll::kReservedHeight + 50, 10, true);
    EXPECT_EQ(s.position, 13);
    struct Step
    {
        unsigned code;
        int thumb;
        bool moved;
        int firstLine;
    } steps[] = {
        {1, 0, false, 0}, // line down at the last position: nothing
        {0, 0, true, 1},  // line up
        {2, 0, true, 6},  // page up
        {5, 1, true, 12}, // thumb to the top: the last lines
        {2, 0, false, 12},
        {4, 13, true, 0}, // thumb to the bottom: the first lines
        {7, 0, false, 0}, // other codes keep the position
        {3, 0, false, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "code " << step.code);
        EXPECT_EQ(s.Scroll(step.code, step.thumb), step.moved);
        EXPECT_EQ(s.FirstLine(), step.firstLine);
    }

    // A resize keeps the first line where it can.
    s.Scroll(0, 0);
    s.Scroll(0, 0);
    ASSERT_EQ(s.FirstLine(), 2);
    s.Layout(17, LegendTextScroll::kReservedHeight + 80, 10, false);
    EXPECT_EQ(s.page, 8);
    EXPECT_EQ(s.FirstLine(), 2);
    s.Layout(17, LegendTextScroll::kReservedHeight + 1000, 10, false);
    EXPECT_EQ(s.FirstLine(), 0) << "all lines fit";

    s.Park();
    EXPECT_EQ((std::array<int, 4>{s.minimum, s.maximum, s.page, s.position}), (std::array<int, 4>{0, 1000, 0, 500}));
}

// 200-298 nm every 2 nm, a spectrum every 0.1 min for 4 min: intensities from 200.0 to 298.39.
template <class Data> Data* data3D(int spectra)
{
    auto* data = new Data;
    data->channel = "3D";
    data->sampleInterval = 0.1;
    data->wavelengthStart = 200.0;
    data->wavelengthStep = 2.0;
    data->wavelengthCount = 50;
    for (int s = 0; s < spectra; ++s)
        for (int w = 0; w < 50; ++w)
            data->values.push_back(200.0 + 2.0 * w + s / 100.0);
    return data;
}

class Review3DViewsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc->ResetMethodSetAndMethod();
        pda = show(data3D<Chrom3DPDA>(40));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, 0));
    }
    void TearDown() override
    {
        for (CView* view : views)
            doc->RemoveView(view);
        parent.DestroyWindow();
        ReviewTest::TearDown();
    }
    // The data added as a 3D row and made current.
    template <class Data> Data* show(Data* data)
    {
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
        doc->UpdateAllViews(nullptr, kCurrentEntry, doc->m_pCurrentEntry);
        return data;
    }
    template <class View> View* open(int height)
    {
        auto* view = new View;
        doc->AddView(view);
        views.push_back(view);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, height), &parent, 1));
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(600, height));
        view->OnInitialUpdate();
        recorder->seen.clear();
        return view;
    }
    DefContour& legendDef() { return static_cast<DefContour&>(*doc->m_pPdaLegendDef); }

    Chrom3DPDA* pda = nullptr;
    CWnd parent;
    std::vector<CView*> views;
};

TEST_P(Review3DViewsTest, TheLegendListsTheContourLevelsAndTogglesToAColourScale)
{
    static_cast<DefContour&>(*doc->m_pPdaContourDef).levelCount = 8;
    CLegendView* legend = open<CLegendView>(400);
    ASSERT_TRUE(legend->IsShown());
    const std::vector<double>& bounds = legend->Scale().Bounds();
    ASSERT_EQ(bounds.size(), 9u) << "the contour's eight levels";
    EXPECT_DOUBLE_EQ(bounds.front(), 200.0);
    EXPECT_DOUBLE_EQ(bounds.back(), 298.39);
    const auto& lines = legend->TextLegend().GetLines();
    ASSERT_EQ(lines.size(), 9u) << "a line a level and one for below the lowest";
    EXPECT_EQ(lines.front().text, GrLevelScale::BoundText(bounds[7])) << "the highest level first";
    EXPECT_EQ(lines.front().colour, long(Contour::LevelColour(7, 8)));
    EXPECT_EQ(legend->ScrollState().FirstLine(), 0);
    EXPECT_EQ(legend->ScrollState().maximum, 9);

    legend->ToggleStyle();
    EXPECT_EQ(legendDef().legendStyle, DefContour::LegendPlot);
    EXPECT_TRUE(legend->ScrollState().IsParked());
    EXPECT_EQ(legend->GetDrawable()->GetGrob(0), &legend->Scale());
    // A new current entry keeps the legend's style; the contour's own definition is untouched.
    doc->UpdateAllViews(nullptr, kCurrentEntry, doc->m_pCurrentEntry);
    EXPECT_EQ(legendDef().legendStyle, DefContour::LegendPlot);
    EXPECT_EQ(static_cast<DefContour&>(*doc->m_pPdaContourDef).legendStyle, DefContour::LegendText);
    legend->ToggleStyle();
    EXPECT_EQ(legend->GetDrawable()->GetGrob(0), static_cast<const Grob*>(&legend->TextLegend()));
    EXPECT_EQ(legend->ScrollState().FirstLine(), 0);

    CMenu menu;
    doc->m_bBusy = 1;
    EXPECT_EQ(legend->ExecutePopupMenu(CPoint(10, 10), menu), -1) << "busy";
    doc->m_bBusy = 0;
    doc->m_pCurrentEntry = nullptr;
    EXPECT_EQ(legend->ExecutePopupMenu(CPoint(10, 10), menu), -1) << "no current entry";
}

TEST_P(Review3DViewsTest, UnreadableDataLeaveTheLegendEmpty)
{
    CLegendView* legend = open<CLegendView>(400);
    ASSERT_TRUE(legend->IsShown());
    show(data3D<Chrom3DPDA>(1)); // one spectrum spans no time
    EXPECT_FALSE(legend->IsShown());
    EXPECT_EQ(legend->GetDrawable()->GetGrobCount(), 0);
    EXPECT_TRUE(legend->ScrollState().IsParked());
}

TEST_P(Review3DViewsTest, The3DWindowSharesTheZoomWindowAndResetsTheOthers)
{
    doc->m_zoom = {1.0, 220.0, 2.0, 260.0, kUnsetZoom, kUnsetZoom};
    ReviewPlotView3D* view = open<ReviewPlotView3D>(400);
    EXPECT_EQ(view->GetShownData(), pda);
    EXPECT_NE(dynamic_cast<const Wireframe*>(view->GetShownGraphic()), nullptr);
    EXPECT_EQ(view->GetDrawable()->GetViewBox().v, doc->m_zoom) << "the contour's zoom as the window opens";

    doc->m_zoom = {0.5, kUnsetZoom, 1.5, kUnsetZoom, kUnsetZoom, kUnsetZoom};
    doc->UpdateAllViews(chromView.get(), kZoom, 1);
    EXPECT_EQ(view->GetDrawable()->GetViewBox().v, (std::array<double, 6>{0.5, 220.0, 1.5, 260.0, kUnsetZoom, kUnsetZoom}));

    recorder->seen.clear();
    view->ResetView();
    for (double value : doc->m_zoom)
        EXPECT_EQ(value, kUnsetZoom);
    ASSERT_EQ(recorder->HintsAmong({kZoom}).size(), 1u);
    EXPECT_EQ(recorder->seen.back().intValue, 3) << "the others show their full view";
    EXPECT_EQ(view->GetDrawable()->GetViewBox(), view->GetDrawable()->FullExtent());

    // The chromatogram's times, without the offset the entries are shown under.
    pda->timeOffset = 0.5;
    doc->m_pChromDef->xMin = 1.0;
    doc->m_pChromDef->xMax = 3.0;
    doc->UpdateAllViews(nullptr, kChromTimeRange);
    EXPECT_EQ(view->GetDrawable()->ShownBox().xFrom(), 1.0);
    EXPECT_EQ(view->GetDrawable()->ShownBox().xTo(), 3.0);
}

TEST_P(Review3DViewsTest, TheProfileSwitchSwapsSurfaceAndSticksOfTheSameData)
{
    auto* ms = show(data3D<Chrom3DMS>(40));
    ReviewPlotView3D* view = open<ReviewPlotView3D>(400);
    ASSERT_EQ(view->GetShownData(), ms);
    EXPECT_NE(dynamic_cast<const MSStick3D*>(view->GetShownGraphic()), nullptr);
    view->ToggleProfile();
    EXPECT_NE(dynamic_cast<const MSChrom3D*>(view->GetShownGraphic()), nullptr);
    EXPECT_EQ(view->GetShownGraphic()->Grid().values, ms->values.data()) << "the same data, not read again";
    EXPECT_EQ(recorder->HintsAmong({kPlot3DDefinition}).size(), 1u) << "the contour hears of the edit";
    view->ToggleProfile();
    EXPECT_NE(dynamic_cast<const MSStick3D*>(view->GetShownGraphic()), nullptr);
}

TEST_P(Review3DViewsTest, WithoutCurrentDataThe3DWindowIsEmptyUnderThePdaDefinition)
{
    doc->m_pCurrentEntry = nullptr;
    ReviewPlotView3D* view = open<ReviewPlotView3D>(400);
    EXPECT_EQ(view->GetShownGraphic(), nullptr);
    EXPECT_EQ(view->GetDrawDef(), doc->m_pPda3DDef.get());
}

KW_MODEL_BACKENDS(Review3DViewsTest);

} // namespace
} // namespace reviewtest
