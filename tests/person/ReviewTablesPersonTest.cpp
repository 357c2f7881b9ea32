// The review window's 2D channel table by mouse and keyboard: with the demonstration sample set in
// review, the 2D channels tab is clicked, its first line clicked, and Del takes that channel out of the
// review, from the table and from the chromatogram.
#include "ReviewPersonTest.h"

namespace person {

namespace {

class ReviewTablesPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewTablesPersonTest, AChannelLineDeletedByKeyboardLeavesTheTableAndThePlot)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    desktop->click(at(kReview2DChannelsTab));
    waitForSettled(at(kReviewTabsArea), QImage());
    desktop->click(at(kReviewFirstChannelLine));
    const QImage lines = waitForSettled(at(kReviewTabsArea), QImage());
    const QImage drawn = waitForSettled(at(kReviewChromArea), QImage());
    screenshot(QStringLiteral("chosen-line"));

    desktop->press(QStringLiteral("Delete"));
    // Whatever the review asks on the way (changes to keep) is answered with its default button.
    if (const auto box = messageBox(3s)) {
        screenshot(QStringLiteral("question"));
        desktop->press(QStringLiteral("Return"));
    }
    const QImage fewer = waitForSettled(at(kReviewTabsArea), lines);
    screenshot(QStringLiteral("line-deleted"));
    EXPECT_NE(fewer, lines) << "the line has left the table";
    EXPECT_NE(waitForSettled(at(kReviewChromArea), drawn), drawn) << "its channel is no longer drawn";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
