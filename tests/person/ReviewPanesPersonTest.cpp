// The review window's panes kept per user: with the demonstration sample set in review, the person picks
// Display > Two Chromatogram Layout, which opens the tab row above the chromatogram, exits, and finds the
// review laid out the same way after the next log-on. Dragging the review window's title bar leaves the
// window where it is.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The middle of the review window's title bar, under the main window's menu bar.
const QPoint kReviewTitlePlace(577, 29);
// With the project window and the review tiled (Window > Tile): the project's second sample set, and the
// review's chromatogram.
const QPoint kTiledSecondSampleSet(290, 183);
const QPoint kTiledReviewChromatogram(907, 567);
const QRect kTiledReviewArea(605, 360, 390, 330);

constexpr const char* kSplittersStored =
    "SELECT 1 FROM PREFERENCES WHERE OWNER = 'ReviewSplitters' AND NAME = ?";

class ReviewPanesPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewPanesPersonTest, TheTwoChromatogramLayoutComesBackAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    const QImage review = showTheFirstSampleSetInReview();
    ASSERT_FALSE(review.isNull());
    screenshot(QStringLiteral("review"));

    // The window's title bar does not move the review window.
    desktop->drag(at(kReviewTitlePlace), at(kReviewTitlePlace + QPoint(120, 150)));
    EXPECT_EQ(waitForSettled(at(kReviewArea), review), review) << "the review window stays where it is";

    chooseItem("alt+d", "w");
    const QImage twoChromatograms = waitForSettled(at(kReviewArea), review);
    EXPECT_NE(twoChromatograms, review) << "the tab row opens above the chromatogram";
    screenshot(QStringLiteral("two-chromatograms"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), kSplittersStored, QStringLiteral("V3.0")))
        << "the pane sizes are kept at exit";

    ASSERT_NO_FATAL_FAILURE(logOn(true));
    const QImage again = showTheFirstSampleSetInReview();
    screenshot(QStringLiteral("restarted"));
    EXPECT_EQ(again, twoChromatograms) << "the panes are as the person left them";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewPanesPersonTest, ASampleSetDraggedFromTheProjectTableLoadsInReview)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    const QImage review = showTheFirstSampleSetInReview();
    ASSERT_FALSE(review.isNull());
    desktop->click(at(kProjectLinkPlace));
    waitForSettled(at(kReviewArea), review);
    chooseItem("alt+w", "t");
    const QImage tiled = waitForSettled(at(kTiledReviewArea), QImage());
    screenshot(QStringLiteral("tiled"));

    desktop->drag(at(kTiledSecondSampleSet), at(kTiledReviewChromatogram));
    // Review holds one set at a time: it asks before it replaces the first one.
    const auto question = desktop->waitFor(exactly(QStringLiteral("Load Set")));
    ASSERT_TRUE(question) << "the drop reaches the review: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    screenshot(QStringLiteral("dropped"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Load Set"))));
    const QImage loaded = waitForSettled(at(kTiledReviewArea), tiled);
    screenshot(QStringLiteral("loaded"));
    EXPECT_NE(loaded, tiled) << "the dropped sample set shows in review";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
