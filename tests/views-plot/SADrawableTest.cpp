// The spectra rows of the mass-analysis window: stepping runs through the peaks' rows, then on to the
// extractions' in time order; a moved extraction keeps its selection under a new id; the visible time
// range leaves the other rows out.
#include <gtest/gtest.h>
#include <views/GrStick.h>
#include <views/SADrawable.h>

namespace {

SADrawable::Spectra sticks()
{
    SADrawable::Spectra spectra;
    spectra.ms = std::make_unique<GrStick>();
    spectra.ms->Init({100.0, 150.0}, {1.0, 2.0});
    return spectra;
}

TEST(SADrawable, StepsThroughPeaksThenExtractionsInTimeOrder)
{
    SADrawable drawable;
    std::vector<std::pair<double, SADrawable::Spectra>> apex;
    apex.emplace_back(1.0, sticks());
    apex.emplace_back(2.0, sticks());
    drawable.SetPeakSpectra(std::move(apex));
    const int early = drawable.AddExtraction(0.5, sticks(), "MS", 0);
    const int late = drawable.AddExtraction(3.0, sticks(), "MS", 0);

    drawable.SelectViewportByRealPeakIndex(0);
    EXPECT_EQ(drawable.FindPreviousRealPeakIndex(), -1) << "the first peak has none before it";
    EXPECT_EQ(drawable.FindPreviousExtractionId(), early) << "so the step goes on to the extraction before";
    EXPECT_EQ(drawable.FindNextRealPeakIndex(), 1);

    drawable.SelectViewportByExtractionId(late);
    EXPECT_EQ(drawable.FindNextExtractionId(), -1);
    EXPECT_EQ(drawable.FindPreviousExtractionId(), early);

    const int moved = drawable.MoveExtraction(late, 0.2, sticks(), "MS", 0);
    EXPECT_NE(moved, late);
    EXPECT_EQ(drawable.GetSelectedExtractionId(), moved);
    EXPECT_EQ(drawable.FindNextExtractionId(), early) << "the moved one now comes first";
    EXPECT_EQ(drawable.MoveExtraction(late, 1.0, sticks(), "MS", 0), -1) << "the old id is gone";

    drawable.SetVisibleRange(0.8, 2.5);
    int shown = 0;
    for (int i = 0; i < drawable.GetGrobCount(); ++i)
        shown += drawable.GetGrob(i)->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "only the two peaks lie in the range";
    drawable.DeleteExtraction(early);
    EXPECT_EQ(drawable.GetExtractionCount(), 1);
}

} // namespace
