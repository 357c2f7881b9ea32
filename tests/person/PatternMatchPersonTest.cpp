// The pattern-match window by keyboard and mouse: with the demonstration sample set in review, the
// current channel becomes its method's pattern reference (Edit > Chromatogram Label, Return) and is
// integrated (Process > Integrate); View > Pattern Match then shows the channel over its alignment with
// the reference, the pattern region marked by two border lines in the upper plot. The person drags the
// region's end border one region width to the right, over the next peak (a region on the flat baseline
// alone cannot be aligned, and goes back): the line follows, the start border stays. Ctrl+2 then shows
// the residual, Ctrl+R the region across the whole upper plot.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The region's borders are drawn in the pattern plots' marker colour.
const QRgb kRegionColour = qRgb(0, 0, 255);

// The columns of the image's upper half that are drawn in the region's colour for at least a third of
// that height, left to right: the region's borders.
std::vector<int> regionBorders(const QImage& image)
{
    const int height = image.height() / 2;
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < height; ++y)
            count += image.pixel(x, y) == kRegionColour;
        if (count >= height / 3)
            columns.push_back(x);
    }
    return columns;
}

class PatternMatchPersonTest : public ReviewPersonTest
{
};

TEST_F(PatternMatchPersonTest, ARegionBorderIsDraggedByMouse)
{
    ASSERT_FALSE(reviewWithPatternMatching().isNull());

    // The current channel becomes the method's pattern reference and gets a result.
    const QRegularExpression title = exactly(QStringLiteral("Chromatogram Label"));
    chooseItem("alt+e", "l");
    auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title));
    chooseItem("alt+p", "i");

    // View > Pattern Match, third from the end of the menu.
    desktop->press(QStringLiteral("alt+v"));
    for (int i = 0; i < 3; ++i)
        desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    const QRect area = at(kReviewArea);
    const QImage shown = waitForSettled(area, QImage());
    screenshot(QStringLiteral("pattern-match"));
    const std::vector<int> before = regionBorders(shown);
    ASSERT_GE(before.size(), 2u) << "the region's two borders in the upper plot: "
                                 << session.errors(*kestrawn).toStdString();

    // Halfway down the review area: on the border lines, well below the region's bar, which would move
    // the whole region.
    const int start = before.front(), end = before.back();
    const int y = shown.height() / 2;
    const int target = end + (end - start);
    desktop->drag(area.topLeft() + QPoint(end, y), area.topLeft() + QPoint(target, y));
    const QImage dragged = waitForSettled(area, shown);
    screenshot(QStringLiteral("pattern-border-dragged"));
    const std::vector<int> after = regionBorders(dragged);
    ASSERT_GE(after.size(), 2u);
    EXPECT_NEAR(after.back(), target, 3) << "the end border follows the mouse";
    EXPECT_NEAR(after.front(), start, 1) << "the start border stays";

    // Ctrl+2 shows the residual below, Ctrl+R zooms the upper plot to the region.
    desktop->press(QStringLiteral("ctrl+2"));
    const QImage residual = waitForSettled(area, dragged);
    screenshot(QStringLiteral("pattern-residual"));
    EXPECT_NE(residual, dragged) << "the alignment shows the residual";
    EXPECT_EQ(regionBorders(residual), after) << "the upper plot stays as it was";
    desktop->press(QStringLiteral("ctrl+r"));
    const QImage zoomed = waitForSettled(area, residual);
    screenshot(QStringLiteral("pattern-zoomed"));
    // The region now spans the plot: its start near the left edge, its end past the area looked at.
    const std::vector<int> wide = regionBorders(zoomed);
    ASSERT_FALSE(wide.empty());
    EXPECT_LT(wide.front(), after.front() - (after.back() - after.front()) / 2) << "the region fills the plot";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
