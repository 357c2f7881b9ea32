// The spectra rows of the mass-analysis window: stepping runs through the peaks' rows, then on to the
// extractions' in time order; a moved extraction keeps its selection under a new id; the visible time
// range leaves the other rows out; the rows show a group at a time, the selected row's group.
#include <gtest/gtest.h>
#include <views/GrCurve.h>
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
    const int early = drawable.AddExtraction(0.5, sticks(), "MS");
    const int late = drawable.AddExtraction(3.0, sticks(), "MS");

    drawable.SelectViewportByRealPeakIndex(0);
    EXPECT_EQ(drawable.FindPreviousRealPeakIndex(), -1) << "the first peak has none before it";
    EXPECT_EQ(drawable.FindPreviousExtractionId(), early) << "so the step goes on to the extraction before";
    EXPECT_EQ(drawable.FindNextRealPeakIndex(), 1);

    drawable.SelectViewportByExtractionId(late);
    EXPECT_EQ(drawable.FindNextExtractionId(), -1);
    EXPECT_EQ(drawable.FindPreviousExtractionId(), early);

    const int moved = drawable.MoveExtraction(late, 0.2, sticks(), "MS");
    EXPECT_NE(moved, late);
    EXPECT_EQ(drawable.GetSelectedExtractionId(), moved);
    EXPECT_EQ(drawable.FindNextExtractionId(), early) << "the moved one now comes first";
    EXPECT_EQ(drawable.MoveExtraction(late, 1.0, sticks(), "MS"), -1) << "the old id is gone";

    drawable.SetVisibleRange(0.8, 2.5);
    int shown = 0;
    for (int i = 0; i < drawable.GetGrobCount(); ++i)
        shown += drawable.GetGrob(i)->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "only the two peaks lie in the range";
    drawable.DeleteExtraction(early);
    EXPECT_EQ(drawable.GetExtractionCount(), 1);
}

// The peaks (times 1..n) whose mass rows show.
std::vector<int> shownPeaks(const SADrawable& drawable)
{
    std::vector<int> peaks;
    for (int i = 0; i < drawable.GetGrobCount(); ++i)
        if (drawable.GetGrob(i)->IsVisible())
            peaks.push_back(int(drawable.GetGrob(i)->GetTitle().toQString().section('.', 0, 0).toInt()));
    return peaks;
}

TEST(SADrawable, ShowsOneGroupOfSpectraAtATimeAndTheSelectedRowsGroup)
{
    SADrawable drawable;
    std::vector<std::pair<double, SADrawable::Spectra>> apex;
    for (int t = 1; t <= 9; ++t) {
        SADrawable::Spectra both = sticks();
        both.uv = std::make_unique<GrCurve>();
        both.uv->Init({200.0, 300.0}, {1.0, 2.0});
        apex.emplace_back(double(t), std::move(both));
    }
    drawable.SetPeakSpectra(std::move(apex));
    ASSERT_EQ(SADrawable::kGroupSize, 4);
    EXPECT_EQ(drawable.GetSpectraGroupCount(), 3)
        << "nine peaks in groups of four; a UV and a mass row are one";
    EXPECT_EQ(shownPeaks(drawable), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_FALSE(drawable.HasPreviousSpectraGroup());

    drawable.NextSpectraGroup();
    drawable.NextSpectraGroup();
    EXPECT_EQ(shownPeaks(drawable), (std::vector<int>{9, 9}));
    EXPECT_FALSE(drawable.HasNextSpectraGroup());
    drawable.NextSpectraGroup();
    EXPECT_EQ(drawable.GetSpectraGroup(), 2) << "no group after the last";

    drawable.SelectViewportByRealPeakIndex(5);
    EXPECT_EQ(drawable.GetSpectraGroup(), 1) << "the selected peak's group shows";
    drawable.SetShown(false, true, true, false);
    EXPECT_EQ(shownPeaks(drawable), (std::vector<int>{5, 6, 7, 8}));

    // The time range counts only the rows inside it.
    drawable.SetVisibleRange(6.5, 20.0);
    EXPECT_EQ(drawable.GetSpectraGroupCount(), 1);
    EXPECT_EQ(shownPeaks(drawable), (std::vector<int>{7, 8, 9}));

    // Showing the selected spectra alone leaves nothing to page.
    drawable.SetVisibleRange(0.0, 0.0);
    drawable.SetShown(false, true, true, true);
    EXPECT_EQ(shownPeaks(drawable), (std::vector<int>{6}));
    EXPECT_FALSE(drawable.HasNextSpectraGroup());
    EXPECT_FALSE(drawable.HasPreviousSpectraGroup());
}

} // namespace
