// The pattern-match window by keyboard and mouse: with the demonstration sample set in review, the
// current channel becomes its method's pattern reference (Edit > Chromatogram Label, Return) and is
// integrated (Process > Integrate); View > Pattern Match then shows the channel over its alignment with
// the reference, the pattern region marked by two border lines in the upper plot. The person drags the
// region's start border to the right: the line follows, the end border stays.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>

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
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(storeInDemoProject(session.labFolder(), [] { return true; }, [](SqlConnection& shared) {
        SqlCursor project(false, &shared);
        return ProjectBase::SetOption(shared, "DEMO", 13, true) == 0 &&
               project.Execute(QStringLiteral("UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = 'DEMO'")) == 0 &&
               shared.Commit() == 0;
    }));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_FALSE(showTheFirstSampleSetInReview().isNull());

    // A channel of its own becomes current and the method's pattern reference, and gets a result.
    chooseItem("alt+d", "c");
    const QRegularExpression title = exactly(QStringLiteral("Chromatogram Label"));
    desktop->press(QStringLiteral("alt+e"));
    desktop->press(QStringLiteral("l"));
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

    const int start = before.front(), end = before.back();
    const int y = shown.height() / 4;
    desktop->drag(area.topLeft() + QPoint(start, y), area.topLeft() + QPoint(start + (end - start) / 2, y));
    const QImage dragged = waitForSettled(area, shown);
    screenshot(QStringLiteral("pattern-border-dragged"));
    const std::vector<int> after = regionBorders(dragged);
    ASSERT_GE(after.size(), 2u);
    EXPECT_NEAR(after.front(), start + (end - start) / 2, 3) << "the start border follows the mouse";
    EXPECT_NEAR(after.back(), end, 1) << "the end border stays";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
