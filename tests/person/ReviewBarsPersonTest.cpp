// The review window's tool bars by keyboard and mouse: with the demonstration sample set in review, the
// chromatogram display tool bar is hidden from View > Tool Bars and shown again the same way, and its
// Two Chromatogram Layout button, clicked, opens the tab row above the chromatogram.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// From the main window's top left corner: the display tool bar's Two Chromatogram Layout button, and the
// rows of the review window's tool bars.
const QPoint kReviewBarsTwoChromatogramsButton(268, 87);
const QRect kReviewBarsToolBarRows(210, 50, 780, 50);

class ReviewBarsPersonTest : public ReviewPersonTest
{
protected:
    // View > Tool Bars > Chromatogram Display Tool Bar, each menu opened by its access key.
    void toggleDisplayToolBar()
    {
        const QImage closed = waitForSettled(at(kMenuArea), QImage());
        desktop->press(QStringLiteral("alt+v"));
        const QImage view = waitForSettled(at(kMenuArea), closed);
        desktop->press(QStringLiteral("b"));
        const QImage bars = waitForSettled(at(kMenuArea), view);
        screenshot(QStringLiteral("tool-bars-menu"));
        desktop->press(QStringLiteral("c"));
        waitForSettled(at(kMenuArea), bars);
        waitForSettled(at(kReviewArea), QImage());
    }
};

TEST_F(ReviewBarsPersonTest, ADisplayToolBarHiddenAndShownFromTheViewMenuAndItsButtonClicked)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    const QImage review = showTheFirstSampleSetInReview();
    ASSERT_FALSE(review.isNull());
    const QImage bars = waitForSettled(at(kReviewBarsToolBarRows), QImage());
    screenshot(QStringLiteral("review"));

    toggleDisplayToolBar();
    const QImage hidden = waitForSettled(at(kReviewBarsToolBarRows), bars);
    screenshot(QStringLiteral("hidden"));
    EXPECT_NE(hidden, bars) << "the display tool bar leaves the window";

    toggleDisplayToolBar();
    EXPECT_EQ(waitForSettled(at(kReviewBarsToolBarRows), hidden), bars)
        << "the tool bar is back in its place";
    screenshot(QStringLiteral("shown"));

    const QImage before = waitForSettled(at(kReviewArea), QImage());
    desktop->click(at(kReviewBarsTwoChromatogramsButton));
    const QImage twoChromatograms = waitForSettled(at(kReviewArea), before);
    screenshot(QStringLiteral("two-chromatograms"));
    EXPECT_NE(twoChromatograms, before) << "the button opens the tab row above the chromatogram";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
