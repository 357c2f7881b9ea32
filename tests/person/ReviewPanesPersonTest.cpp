// The review window's panes kept per user: with the demonstration sample set in review, the person picks
// Display > Two Chromatogram Layout, which opens the tab row above the chromatogram, exits, and finds the
// review laid out the same way after the next log-on.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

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

} // namespace

} // namespace person
