#include "PlotFixture.h"

#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>
#include <views/PlotDrawable2D.h>

using plottest::makeChrom;
using plottest::topmostPixel;

namespace
{
QRgb qrgbOf(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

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
        const int expectedY = mdc.YToLogical(105.0);
        // The highest curve pixel within the peak's columns is at the apex.
        int bestX = -1, bestY = 1 << 20;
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
    const int baseY = mdc.YToLogical(5.0);
    EXPECT_EQ(d.image.pixel(mdc.XToLogical(5.0), baseY) & 0xFFFFFF, baseline & 0xFFFFFF);
    EXPECT_NE(d.image.pixel(mdc.XToLogical(3.5), baseY) & 0xFFFFFF, baseline & 0xFFFFFF);
}

TEST(PlotDrawing, PickNearAPeakStartReportsThePeakAndItsBaselineStart)
{
    Drawn d({2.0, 5.0, 8.0});
    MDC mdc = d.mdc();
    const CPoint nearStart = mdc.WorldToLogical(4.6, 5.0) + CPoint(2, -1);
    EXPECT_EQ(d.drawable.PickGrob(nullptr, nearStart), d.chrom);
    EXPECT_TRUE(d.chrom->pickedPeak);
    EXPECT_EQ(d.chrom->pickedPeakIndex, 1);
    EXPECT_TRUE(d.chrom->pickedBaselineStart);
    EXPECT_FALSE(d.chrom->pickedBaselineEnd);
    EXPECT_EQ(d.chrom->editPeakIndex, 1);

    // On the curve away from peaks: the curve, no peak; far above it: nothing.
    const CPoint onCurve = mdc.WorldToLogical(3.5, 5.0);
    EXPECT_EQ(d.drawable.PickGrob(nullptr, onCurve), d.chrom);
    EXPECT_TRUE(d.chrom->pickedCurve);
    EXPECT_FALSE(d.chrom->pickedPeak);
    EXPECT_EQ(d.drawable.PickGrob(nullptr, mdc.WorldToLogical(3.5, 80.0)), nullptr);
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
            drawable.AddGrob(makeChrom({1.0 + i}).release());
        }
        QImage image(640, 480, QImage::Format_RGB32);
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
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
        EXPECT_GE(drawable.GetStackRect(n - 1).bottom, area.bottom - 2 * n);
        // A pick in a row finds that row's graphic.
        EXPECT_EQ(drawable.PickGrob(&dc, MDC(&dc, drawable.GetStackRect(n - 1), drawable.GetStackWorld(n - 1))
                                               .WorldToLogical(static_cast<double>(n), 105.0)),
                  drawable.GetGrob(n - 1));
    }
}

TEST(PlotDrawing, LimitsFromTheDefinitionFixTheDefaultWorld)
{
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
