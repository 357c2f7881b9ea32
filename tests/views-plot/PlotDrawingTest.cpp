/*
 * Draws plots into in-memory images and checks pixels, picks, stacked rows and default scales
 * against the drawable's own mapping from world to pixels. The drawing tests share one order: add
 * the graphics, set the bounding rectangle, draw, and then ask for the mapping that gives the
 * expected positions. The two tests of default scales skip the drawing and read the default world
 * straight after adding a graphic. Expected values follow from the synthetic chromatogram: flat
 * ground at 5, apexes at 105, and peaks reaching 0.4 to each side.
 */
#include "PlotFixture.h"

#include <climits>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <random>
#include <views/DrawDef2D.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

using plottest::makeChrom;
using plottest::topmostPixel;

namespace {
// A COLORREF holds red in its lowest byte and a QRgb holds blue there, so the channels are moved
// one by one: RGB(0, 0, 192) is 0x00C00000 and becomes 0xFF0000C0.
QRgb qrgbOf(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A drawn 800 by 400 plot with one chromatogram. The chrom pointer refers to the graphic handed to
// the drawable, so a test can change its fields and call draw() again to see the effect in the
// same image.
struct Drawn
{
    PlotDrawable2D drawable;
    GrChrom* chrom = nullptr;
    QImage image{800, 400, QImage::Format_RGB32};

    explicit Drawn(const std::vector<double>& apexes)
    {
        chrom = static_cast<GrChrom*>(drawable.AddGrob(makeChrom(apexes).release()));
        drawable.SetBoundingRect(CRect(0, 0, 800, 400));
        draw();
    }
    void draw()
    {
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
    }
    MDC mdc() { return drawable.MakeMDC(nullptr); }
};
} // namespace

TEST(PlotDrawing, PeakApexesLandOnTheirPixels)
{
    Drawn d({2.0, 5.0, 8.0});
    const QRgb curve = qrgbOf(d.drawable.GetDrawDef()->Pen(d.chrom->GetPen()).colour);
    MDC mdc = d.mdc();
    for (const double apex : {2.0, 5.0, 8.0}) {
        const int expectedX = mdc.XToLogical(apex);
        // The apex value is the ground of 5 plus the peak height of 100; the other peaks are 30
        // sigma or more away and add nothing visible.
        const int expectedY = mdc.YToLogical(105.0);
        // The highest curve pixel within the peak's columns is at the apex.
        int bestX = -1, bestY = 1 << 20;
        // The window of 0.3 is three sigma, where the curve has fallen to about 6, so the apex
        // stands out from its flanks. Columns without a curve pixel return -1 and are passed over;
        // among equally high columns the leftmost is kept, which the tolerance of one pixel has to
        // cover.
        for (int x = mdc.XToLogical(apex - 0.3); x <= mdc.XToLogical(apex + 0.3); ++x) {
            const int y = topmostPixel(d.image, x, curve);
            if (y >= 0 && y < bestY) {
                bestY = y;
                bestX = x;
            }
        }
        EXPECT_NEAR(bestX, expectedX, 1) << "apex " << apex;
        EXPECT_NEAR(bestY, expectedY, 1) << "apex " << apex;
    }
    // Baselines are drawn under each peak, between its start and end, and nowhere else.
    const QRgb baseline = qrgbOf(d.drawable.GetDrawDef()->Pen(DrawDef2D::PenBaseline).colour);
    // The row at 5 lies inside the middle peak at 5.0 but between two peaks at 3.5 (one ends at
    // 2.4, the next starts at 4.6). The flat curve runs along the same row there, so the colour
    // tells the two apart.
    const int baseY = mdc.YToLogical(5.0);
    EXPECT_EQ(d.image.pixel(mdc.XToLogical(5.0), baseY) & 0xFFFFFF, baseline & 0xFFFFFF);
    EXPECT_NE(d.image.pixel(mdc.XToLogical(3.5), baseY) & 0xFFFFFF, baseline & 0xFFFFFF);
}

TEST(PlotDrawing, APickReportsWhatTheClickDoesUnderEachGesture)
{
    using G = GrChrom::Gesture;
    // The expected outcome of a pick, one name for a whole combination of the flags checked in the
    // loop below.
    enum What
    {
        Nothing,
        Curve,
        Peak,
        BaselineStart,
        SplitPoint,
        BaselinePoint,
        DropBaselinePoint
    };
    struct Case
    {
        G gesture;
        // A world point: at 5.0 the value 50 is inside the peak, between its ground and its apex
        // at 105, while at 3.5 the value 80 is far above the flat curve.
        double t, y;
        // Added in pixels after the conversion, so it does not depend on the scale. (2, -1) moves
        // the press right and up from the start at 4.6, into the peak, where handle and peak
        // compete.
        CPoint nudge;
        What what;
        int peak; // pickedPeakIndex for Peak, editPeakIndex otherwise
    };
    // Peaks at 2, 5 and 8 from apex - 0.4 to apex + 0.4 on flat ground at 5.
    const Case cases[] = {
        {G::MoveBounds, 4.6, 5.0, CPoint(2, -1), BaselineStart, 1}, // the handle, not the peak
        {G::MoveBounds, 5.0, 50.0, CPoint(), Peak, 1},
        {G::MoveBounds, 3.5, 5.0, CPoint(), Curve, -1},
        {G::MoveBounds, 3.5, 80.0, CPoint(), Nothing, -1},
        {G::DrawBaseline, 5.0, 50.0, CPoint(), Curve, -1}, // a press in a peak starts a baseline
        {G::DrawBaseline, 4.6, 5.0, CPoint(2, -1), BaselineStart, 1},
        {G::SplitPeak, 5.0, 50.0, CPoint(), SplitPoint, 1},
        {G::SplitPeak, 3.5, 80.0, CPoint(), Nothing, -1},
        {G::BaselinePoint, 3.5, 5.0, CPoint(), BaselinePoint, -1},
        {G::BaselinePoint, 5.4, 6.0, CPoint(), DropBaselinePoint, 1},
    };
    Drawn d({2.0, 5.0, 8.0});
    MDC mdc = d.mdc();
    // The cases share one chromatogram, so a flag left standing by the previous pick makes a later
    // case fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gesture " << int(c.gesture) << " at " << c.t << ", " << c.y);
        d.chrom->gesture = c.gesture;
        const Grob* picked = d.drawable.PickGrob(nullptr, mdc.WorldToLogical(c.t, c.y) + c.nudge);
        const GrChrom& g = *d.chrom;
        EXPECT_EQ(picked != nullptr, c.what != Nothing);
        EXPECT_EQ(g.manualDrawEnabled, c.gesture == G::DrawBaseline);
        EXPECT_EQ(g.pickedPeak, c.what == Peak);
        EXPECT_EQ(g.pickedBaselineStart, c.what == BaselineStart);
        // No case expects the end handle. The press at 5.4 is close to one, but under the
        // BaselinePoint gesture it has to come back as a drop point on the right.
        EXPECT_FALSE(g.pickedBaselineEnd);
        EXPECT_EQ(g.pickedSplitPoint, c.what == SplitPoint);
        EXPECT_EQ(g.pickedBaselinePoint, c.what == BaselinePoint || c.what == DropBaselinePoint);
        EXPECT_EQ(g.pickedDropRight, c.what == DropBaselinePoint);
        // The curve flag is checked for this outcome alone; the other cases leave its value open.
        if (c.what == Curve)
            EXPECT_TRUE(g.pickedCurve);
        EXPECT_EQ(c.what == Peak ? g.pickedPeakIndex : g.editPeakIndex, c.peak);
    }
}

TEST(PlotDrawing, FlatGroundLiesAboveTheAxisAndTheSelectedPeakOfTheCurrentCurveShowsItsHandles)
{
    Drawn d({2.0, 5.0, 8.0});
    const WorldRect world = d.drawable.GetDefaultWorld();
    // The ground has to clear the bottom by more than 2 percent of the height: in a world 100
    // high, the bottom must lie below 3.
    EXPECT_LT(world.bottom, 5.0 - 0.02 * (world.top - world.bottom)) << "room below the flat ground";

    MDC mdc = d.mdc();
    // The end of the middle peak: apex 5.0 plus four sigma of 0.1. That is the peak with index 1
    // selected below.
    const CPoint end = mdc.WorldToLogical(5.4, 5.0);
    const QRgb baseline = qrgbOf(d.drawable.GetDrawDef()->Pen(DrawDef2D::PenBaseline).colour) & 0xFFFFFF;
    // Reads the upper and lower edge of the square around the peak's end from whatever was drawn
    // last. The centre row is not read: the baseline runs there anyway and would prove nothing
    // about a handle.
    const auto squareShown = [&] {
        for (int dx = -Grob::kPickTolerance; dx <= Grob::kPickTolerance; ++dx)
            for (const int dy : {-Grob::kPickTolerance, Grob::kPickTolerance})
                if ((d.image.pixel(end.x + dx, end.y + dy) & 0xFFFFFF) != baseline)
                    return false;
        return true;
    };
    d.chrom->selectedPeak = 1;
    d.draw();
    EXPECT_FALSE(squareShown()) << "only the current curve shows handles";
    d.chrom->SetHighlight(true);
    d.draw();
    EXPECT_TRUE(squareShown());
}

TEST(PlotDrawing, StacksLayOutEqualRows)
{
    for (const int n : {1, 3, 4}) {
        DrawDef2D def;
        def.displayMode = DrawDef2D::DisplayStacks;
        PlotDrawable2D drawable;
        drawable.SetDrawDef(&def);
        drawable.SetBoundingRect(CRect(0, 0, 640, 480));
        for (int i = 0; i < n; ++i) {
            // Row i has its apex at 1 + i, so the last row's apex is at time n, which is where the
            // pick at the end of the loop aims.
            drawable.AddGrob(makeChrom({1.0 + i}).release());
        }
        QImage image(640, 480, QImage::Format_RGB32);
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
        // Stops here on a wrong count, because the rows below are fetched by index up to n - 1.
        ASSERT_EQ(drawable.GetStackCount(), n);
        const CRect& area = drawable.GetPlotArea();
        for (int i = 0; i < n; ++i) {
            const CRect& r = drawable.GetStackRect(i);
            EXPECT_EQ(r.left, area.left);
            EXPECT_EQ(r.right, area.right);
            EXPECT_EQ(r.Height(), drawable.GetStackRect(0).Height()) << n << " row " << i;
            EXPECT_GE(r.top, i == 0 ? area.top : drawable.GetStackRect(i - 1).bottom);
        }
        EXPECT_LE(drawable.GetStackRect(n - 1).bottom, area.bottom);
        // Rounding and gaps may cost up to two pixels a row: with four rows the last one may end
        // at most 8 pixels above the bottom of the area.
        EXPECT_GE(drawable.GetStackRect(n - 1).bottom, area.bottom - 2 * n);
        // A pick in a row finds that row's graphic.
        EXPECT_EQ(drawable.PickGrob(&dc, MDC(&dc, drawable.GetStackRect(n - 1), drawable.GetStackWorld(n - 1))
                                             .WorldToLogical(static_cast<double>(n), 105.0)),
                  drawable.GetGrob(n - 1));
    }
}

TEST(PlotDrawing, LimitsFromTheDefinitionFixTheDefaultWorld)
{
    // The data run from 5 to about 105, so a world from 0 to 50 can only come from the definition.
    // The x limits are left alone and follow the samples, 0 to 10.
    DrawDef2D def;
    def.yMin = 0.0;
    def.yMax = 50.0;
    PlotDrawable2D drawable;
    drawable.SetDrawDef(&def);
    drawable.AddGrob(makeChrom({5.0}).release());
    EXPECT_EQ(drawable.GetDefaultWorld().bottom, 0.0);
    EXPECT_EQ(drawable.GetDefaultWorld().top, 50.0);
    EXPECT_DOUBLE_EQ(drawable.GetDefaultWorld().left, 0.0);
    EXPECT_DOUBLE_EQ(drawable.GetDefaultWorld().right, 10.0);
    EXPECT_FALSE(drawable.IsZoomed());
}

// A trace with no points, or one whose values do not change (a detector at rest, a denormal flutter),
// still gets a scale a person reads: 0 to 1 when empty, round numbers about the flat value.
TEST(PlotDrawing, EmptyAndFlatTracesGetAReadableScale)
{
    struct Case
    {
        const char* name;
        std::vector<double> y;
        double low, high; // the expected default world, before the room above
    };
    // A flat value of zero, or one as good as zero, gets half a unit to each side; 20000 gets 1
    // percent to each side, which is 200.
    const Case cases[] = {
        {"no points", {}, 0.0, 1.0},
        {"all zero", {0.0, 0.0, 0.0}, -0.5, 0.5},
        {"denormal flutter", {0.0, 5.0e-188, 2.0e-188}, -0.5, 0.5},
        {"flat at 20000 µV", {2.0e4, 2.0e4, 2.0e4}, 1.98e4, 2.02e4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x;
        for (size_t i = 0; i < c.y.size(); ++i)
            x.push_back(0.1 * double(i));
        PlotDrawable2D drawable;
        auto* curve = new GrCurve;
        curve->Init(x, c.y);
        drawable.AddGrob(curve);
        const WorldRect world = drawable.GetDefaultWorld();
        EXPECT_DOUBLE_EQ(world.bottom, c.low);
        // With points there is room of 5 percent of the span above the top: for 19800 to 20200
        // that is 20, so the top is expected at 20220. The empty plot ends at exactly 1.
        const double room = c.y.empty() ? 0.0 : 0.05 * (c.high - c.low);
        EXPECT_NEAR(world.top, c.high + room, 1e-9 * std::abs(c.high));
        EXPECT_GT(world.Width(), 0.0);
    }
}

// A curve far denser than the pixels: each pixel column shows the span of the points that fall on
// it, joined to its neighbours, however the points were thinned out for drawing.
TEST(PlotDrawing, DenseCurveFillsEachColumnsSpanAndNothingBeyondItsNeighbours)
{
    // A fixed seed repeats the same noise on every run, so a failing pixel can be found again.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 1.0);
    const size_t n = 200000;
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = 10.0 * static_cast<double>(i) / n;
        y[i] = 20.0 * std::sin(x[i]) + noise(rng);
    }
    PlotDrawable2D drawable;
    auto* curve = new GrCurve;
    curve->Init(x, y);
    drawable.AddGrob(curve);
    drawable.SetBoundingRect(CRect(0, 0, 800, 400));
    QImage image(800, 400, QImage::Format_RGB32);
    // The full view puts at least 200000 / 800 = 250 points on a column on average. The second
    // world (left, top, right, bottom) shows 0.5 of the 10 units, about 10000 points, so a column
    // holds far fewer.
    for (const WorldRect& world : {drawable.GetDefaultWorld(), WorldRect{3.0, 25.0, 3.5, -25.0}}) {
        SCOPED_TRACE(world.left);
        drawable.SetWorld(world);
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
        dc.DeleteDC();
        const MDC mdc = drawable.MakeMDC(nullptr);
        const CRect area = mdc.GetPlotArea();
        // The span of rows per column, indexed by absolute pixel. INT_MAX in top marks a column
        // that no point falls on; rows grow downwards, so top takes the minimum and bottom the
        // maximum.
        std::vector<int> top(area.right + 1, INT_MAX), bottom(area.right + 1, INT_MIN);
        for (size_t i = 0; i < n; ++i) {
            const int px = mdc.XToLogical(x[i]);
            if (px >= area.left && px <= area.right) {
                top[px] = std::min(top[px], mdc.YToLogical(y[i]));
                bottom[px] = std::max(bottom[px], mdc.YToLogical(y[i]));
            }
        }
        const QRgb colour = qrgbOf(drawable.GetDrawDef()->Pen(curve->GetPen()).colour);
        // The outermost columns are left out, so both neighbours looked up below are inside the
        // vectors.
        for (int px = area.left + 1; px < area.right - 1; ++px) {
            if (top[px] == INT_MAX) {
                continue;
            }
            // The device may leave the end pixel of a line undrawn: one pixel at each end is allowed.
            const int first = std::max(top[px] + 1, int(area.top));
            // For a span from row 100 to row 110, the rows 101 to 109 must all have the curve's
            // colour, cut to the plot area.
            const int last = std::min(bottom[px] - 1, int(area.bottom) - 1);
            for (int py = first; py <= last; ++py) {
                ASSERT_EQ(image.pixel(px, py) & 0xFFFFFF, colour & 0xFFFFFF) << px << "," << py;
            }
            // Lines joining two columns may enter the rows of either, so the allowed range is
            // widened by both neighbours. A column spanning 100 to 110 beside one spanning 95 to
            // 104 may be coloured from 94 to 111, with one pixel of tolerance at each end.
            int hullTop = top[px], hullBottom = bottom[px];
            for (const int neighbour : {px - 1, px + 1}) {
                if (top[neighbour] != INT_MAX) {
                    hullTop = std::min(hullTop, top[neighbour]);
                    hullBottom = std::max(hullBottom, bottom[neighbour]);
                }
            }
            for (int py = area.top; py < area.bottom; ++py) {
                if ((image.pixel(px, py) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                    ASSERT_GE(py, hullTop - 1) << px;
                    ASSERT_LE(py, hullBottom + 1) << px;
                }
            }
        }
    }
}
