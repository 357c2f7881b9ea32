// The peak purity plot: its curves, the marked spectrum and the two texts its printed legend takes.
#include "PlotFixture.h"

#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>
#include <views/GrCurve.h>
#include <views/PurityDrawable.h>

namespace {

// Five spectra from 1.0 to 1.4 min; the first has no signal and so no angle.
PurityDrawable::Peak peakOf(double angle, double threshold)
{
    PurityDrawable::Peak peak;
    peak.times = {1.0, 1.1, 1.2, 1.3, 1.4};
    // The NaN sits at the same index in angles and thresholds. The arrays run parallel to times,
    // so index 3 means 1.3 min, angle 1.0 and threshold 2.0.
    peak.angles = {std::nan(""), 2.0, 0.0, 1.0, 3.0};
    peak.thresholds = {std::nan(""), 4.0, 1.5, 2.0, 5.0};
    peak.angle = angle;
    peak.threshold = threshold;
    return peak;
}

TEST(PurityDrawable, ShowsAnglesAndThresholdsMarksTheSpectrumAndWritesTheLegendTexts)
{
    PurityDrawable drawable;
    const PurityDrawable::Peak pure = peakOf(0.8, 1.9);
    // The second argument counts from zero, so 3 marks times[3], the 1.3 checked below.
    drawable.DisplayPeak(&pure, 3);
    ASSERT_EQ(drawable.GetGrobCount(), 2);
    const auto* angles = dynamic_cast<const GrCurve*>(drawable.GetGrob(0));
    ASSERT_TRUE(angles);
    EXPECT_EQ(angles->Points()->Size(), 4u) << "the spectrum without an angle is left out";
    EXPECT_EQ(drawable.GetGrob(0)->GetTitle(), CString("Purity angle"));
    EXPECT_EQ(drawable.GetGrob(1)->GetTitle(), CString("Purity threshold"));
    EXPECT_NE(drawable.GetGrob(0)->GetPen(), drawable.GetGrob(1)->GetPen());
    double marked = 0.0;
    ASSERT_TRUE(drawable.GetMarkedTime(marked));
    EXPECT_DOUBLE_EQ(marked, 1.3);
    EXPECT_EQ(drawable.GetPurityText1(), CString("Peak purity angle 0.800, purity threshold 1.900"));
    EXPECT_TRUE(drawable.GetPurityText2().toQString().contains("is spectrally pure"));

    // The verdict compares the peak's own two figures: 0.8 under 1.9 reads as pure, 2.5 over 1.9
    // as not pure.
    const PurityDrawable::Peak impure = peakOf(2.5, 1.9);
    drawable.DisplayPeak(&impure, 5); // past the last spectrum: nothing marked
    EXPECT_FALSE(drawable.GetMarkedTime(marked));
    EXPECT_TRUE(drawable.GetPurityText2().toQString().contains("not spectrally pure"));

    // A null peak must clear the curves, both texts and the mark left by the calls before it.
    drawable.DisplayPeak(nullptr, 0);
    EXPECT_EQ(drawable.GetGrobCount(), 0);
    EXPECT_TRUE(drawable.GetPurityText1().IsEmpty());
    EXPECT_TRUE(drawable.GetPurityText2().IsEmpty());
    EXPECT_FALSE(drawable.GetMarkedTime(marked));
}

TEST(PurityDrawable, TheMarkerLineCrossesThePlotAtTheSpectrumsTime)
{
    DrawDef2D def;
    // The marker is found by exact pixel colour, so this value and the qRgb ones below must stay
    // equal.
    def.markerColour = RGB(0, 200, 0);
    PurityDrawable drawable;
    drawable.SetDrawDef(&def);
    const PurityDrawable::Peak peak = peakOf(0.8, 1.9);
    drawable.SetBoundingRect(CRect(0, 0, 800, 400));
    QImage image(800, 400, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForDevice(&image);
    // Spectra 1 and 3 lie at 1.1 and 1.3, either side of 1.2, whose column must stay free of the
    // marker in both passes.
    for (int spectrum : {1, 3}) {
        SCOPED_TRACE(spectrum);
        drawable.DisplayPeak(&peak, spectrum);
        // The world is set before drawing, so that Draw and the MDC made afterwards place a time
        // in the same column.
        drawable.SetWorld(drawable.GetDefaultWorld());
        // Both passes share the image; without this the first marker line would still be there in
        // the second.
        image.fill(Qt::white);
        drawable.Draw(&dc);
        const MDC mdc = drawable.MakeMDC(nullptr);
        const int column = mdc.XToLogical(peak.times[std::size_t(spectrum)]);
        const int top = plottest::topmostPixel(image, column, qRgb(0, 200, 0));
        ASSERT_GE(top, 0);
        // The line may begin at most one pixel below the plot area's top edge.
        EXPECT_LE(top, mdc.GetPlotArea().top + 1);
        EXPECT_EQ(plottest::topmostPixel(image, mdc.XToLogical(1.2), qRgb(0, 200, 0)), -1);
    }
}

} // namespace
