// The purity of a PDA result, by keyboard and mouse only: the PDA samples' result set chosen on the project
// window's Result Sets tab and reviewed by Process > Review; View > Results opens the result window, whose
// Purity tab is clicked; the peak selector is opened by a click and the second peak chosen with the
// keyboard; a click on a purity row makes its spectrum the current one.
#include "MainWindowPlaces.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The project window's Result Sets tab.
const QPoint kResultSetsTab(591, 121);
// In the result window (maximised in the main window): the upper tabs' area, its Purity tab, the peak
// selector and a row of the purity table.
const QRect kResultUpperArea(198, 107, 790, 245);
const QRect kResultLowerArea(198, 385, 790, 240);
const QPoint kPurityTab(494, 118);
const QPoint kPurityPlotTab(374, 375);
const QPoint kPuritySelector(387, 152);
const QPoint kPuritySecondRow(324, 252);

class ResultPurityPersonTest : public ReviewPersonTest
{
};

TEST_F(ResultPurityPersonTest, APeakAndASpectrumAreChosenOnThePurityTabOfAPdaResult)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(showMainWindow());

    // The PDA samples' result set, the second listed, reviewed by Process > Review.
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage sets = waitForSettled(at(kProjectTable), QImage());
    desktop->click(at(kResultSetsTab));
    const QImage resultSets = waitForSettled(at(kProjectTable), sets);
    desktop->click(at(kFirstSampleSetPlace));
    waitForSettled(at(kProjectTable), resultSets);
    desktop->press(QStringLiteral("Down"));
    waitForSettled(at(kProjectTable), QImage());
    screenshot(QStringLiteral("purity-result-sets"));
    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("r"));
    waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("purity-review"));

    chooseItem("alt+v", "e"); // View > Results
    const QImage peaks = waitForSettled(at(kResultUpperArea), QImage());
    screenshot(QStringLiteral("purity-result-window"));

    desktop->click(at(kPurityTab));
    const QImage purity = waitForSettled(at(kResultUpperArea), peaks);
    screenshot(QStringLiteral("purity-tab"));
    EXPECT_NE(purity, peaks) << "the Purity tab shows: " << programErrors();
    const QImage lower = desktop->grab(at(kResultLowerArea));
    desktop->click(at(kPurityPlotTab));
    const QImage plot = waitForSettled(at(kResultLowerArea), lower);
    screenshot(QStringLiteral("purity-plot"));
    EXPECT_NE(plot, lower) << "the Purity Plot tab shows";

    // The second peak from the selector, opened by a click and chosen with the keyboard: its purity
    // entries fill the table and the plot.
    desktop->click(at(kPuritySelector));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage chosen = waitForSettled(at(kResultUpperArea), purity);
    const QImage drawn = waitForSettled(at(kResultLowerArea), plot);
    screenshot(QStringLiteral("purity-peak"));
    EXPECT_NE(chosen, purity) << "the peak's purity entries are listed";
    EXPECT_NE(drawn, plot) << "the plot draws the peak's purity";

    // A click on the second entry makes its spectrum the current one: the row and the plot's mark move.
    desktop->click(at(kPuritySecondRow));
    const QImage row = waitForSettled(at(kResultUpperArea), chosen);
    const QImage marked = waitForSettled(at(kResultLowerArea), drawn);
    screenshot(QStringLiteral("purity-row"));
    EXPECT_NE(row, chosen) << "the entry's row is chosen";
    EXPECT_NE(marked, drawn) << "the plot marks the entry's spectrum";
}

} // namespace

} // namespace person
