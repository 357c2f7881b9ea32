// The review navigator and the channel tabs by mouse and keyboard: with the demonstration sample set in
// review, the set's second injection is clicked in the navigator and drawn, Down moves on to the next
// injection, a line of the 2D channel table is clicked, and the fraction tab is clicked.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// From the main window's top left corner: the navigator's node of the set's second injection (the
// injection of the second vial).
const QPoint kNavigatorSecondInjection(322, 188);

class ReviewNavigatorPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewNavigatorPersonTest, AnInjectionClickedThenDownThenAChannelLineAndTheFractionTab)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage first;
    EXPECT_TRUE(reviewTheFirstSampleSet(&first)) << "the review window shows the sample set";
    screenshot(QStringLiteral("review"));

    desktop->click(at(kNavigatorSecondInjection));
    const QImage second = waitForSettled(at(kReviewArea), first);
    screenshot(QStringLiteral("second-injection"));
    EXPECT_NE(second, first) << "the second injection clicked in the navigator is drawn";

    desktop->press(QStringLiteral("Down"));
    const QImage third = waitForSettled(at(kReviewArea), second);
    screenshot(QStringLiteral("down"));
    EXPECT_NE(third, second) << "Down draws the next injection";

    desktop->click(at(kReview2DChannelsTab));
    const QImage channels = waitForSettled(at(kReviewTabsArea), QImage());
    screenshot(QStringLiteral("channels"));

    const QImage drawn = desktop->grab(at(kReviewChromArea));
    desktop->click(at(kReviewFirstChannelLine));
    waitForSettled(at(kReviewTabsArea), QImage());
    screenshot(QStringLiteral("channel-line"));
    EXPECT_EQ(waitForSettled(at(kReviewChromArea), QImage()), drawn)
        << "the clicked line's channel stays drawn";

    desktop->click(at(kReviewFractionsTab));
    const QImage fractions = waitForSettled(at(kReviewTabsArea), channels);
    screenshot(QStringLiteral("fractions"));
    EXPECT_NE(fractions, channels) << "the fraction tab shows its table";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
