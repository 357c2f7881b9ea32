// The review's chromatogram plot: curve numbers and the normalized display.
#include "PlotFixture.h"

#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/ChromDrawable.h>
#include <views/DrawDef2D.h>

using plottest::makeChrom;
using plottest::topmostPixel;

namespace {

// NumberCurves() sets each curve's position. In the normalized mode a titled curve takes the next
// number and an untitled one shares the number before it, so the titles A, empty, B give 1, 1, 2;
// overlay and stacks leave the three curves at 1.
TEST(ChromDrawable, OnlyTheNormalizedModeNumbersTitledCurvesApart)
{
    struct Case
    {
        int mode;
        std::vector<int> numbers;
    };
    for (const Case& c :
         {Case{DrawDef2D::DisplayOverlay, {1, 1, 1}}, Case{DrawDef2D::DisplayNormalized, {1, 1, 2}},
          Case{DrawDef2D::DisplayStacks, {1, 1, 1}}}) {
        DrawDef2D def;
        def.displayMode = c.mode;
        ChromDrawable drawable;
        drawable.SetDrawDef(&def);
        std::vector<GrChrom*> curves;
        for (const char* title : {"A", "", "B"}) {
            auto chrom = makeChrom({5.0});
            chrom->SetTitle(title);
            // release() gives the curve up to the drawable; the pointer kept here only serves to
            // read position while the drawable lives.
            curves.push_back(static_cast<GrChrom*>(drawable.AddGrob(chrom.release())));
        }
        drawable.NumberCurves();
        for (std::size_t i = 0; i < curves.size(); ++i)
            EXPECT_EQ(curves[i]->position, c.numbers[i]) << "mode " << c.mode << ", curve " << i;
    }
}

// A trace a hundred times smaller than its neighbour reaches the same height once normalized.
TEST(ChromDrawable, NormalizedCurvesEachFillThePlotsHeight)
{
    for (const int mode : {int(DrawDef2D::DisplayOverlay), int(DrawDef2D::DisplayNormalized)}) {
        DrawDef2D def;
        def.displayMode = mode;
        ChromDrawable drawable;
        drawable.SetDrawDef(&def);
        auto large = makeChrom({3.0});
        auto small = makeChrom({7.0});
        std::vector<double> x(small->Points()->Size());
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = small->Points()->X(i);
        std::vector<double> y(small->Points()->Y().begin(), small->Points()->Y().end());
        for (double& v : y)
            v /= 100.0;
        // Same x, with y divided by 100, so that height is what sets the two peaks apart.
        small->Init(std::move(x), std::move(y));
        small->SetPen(DrawDef2D::PoolPen(1));
        // Read before the release() calls below empty both pointers. The values are still
        // COLORREF, whatever the variable's type says; rgb() further down reorders their bytes for
        // the image.
        const QRgb largeColour = def.Pen(large->GetPen()).colour,
                   smallColour = def.Pen(small->GetPen()).colour;
        drawable.AddGrob(large.release());
        drawable.AddGrob(small.release());
        drawable.SetBoundingRect(CRect(0, 0, 800, 400));
        drawable.RecalcDefaultWorld();
        drawable.SetWorld(drawable.GetDefaultWorld());
        QImage image(800, 400, QImage::Format_RGB32);
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
        const MDC mdc = drawable.MakeMDC(nullptr);
        const auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
        const int largeTop = topmostPixel(image, mdc.XToLogical(3.0), rgb(largeColour));
        const int smallTop = topmostPixel(image, mdc.XToLogical(7.0), rgb(smallColour));
        ASSERT_GE(largeTop, 0);
        ASSERT_GE(smallTop, 0);
        // Rows count downwards from the image's top, so a lower peak has the larger row.
        // Normalized tops may differ by 2 pixels; in overlay the small one must end more than half
        // the plot's height below.
        if (mode == DrawDef2D::DisplayNormalized)
            EXPECT_NEAR(smallTop, largeTop, 2);
        else
            EXPECT_GT(smallTop - largeTop, mdc.GetPlotArea().Height() / 2);
    }
}

} // namespace
