// The review's label correction and the pattern-match window, by keyboard: with the demonstration sample
// set in review, Edit > Chromatogram Label opens the label of the current chromatogram's vial; the person
// types a new label and presses Return. View > Pattern Match then shows the pattern-match window with the
// review's tool bars above it.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// From the main window's top left corner: the rows of a review-side window's tool bars.
const QRect kHandOffsToolBarRows(210, 50, 780, 50);

class ReviewHandOffsPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewHandOffsPersonTest, TheLabelIsTypedAndThePatternMatchWindowShowsItsBars)
{
    const QImage review = reviewWithPatternMatching();
    ASSERT_FALSE(review.isNull());
    screenshot(QStringLiteral("review"));

    const QRegularExpression title = exactly(QStringLiteral("Chromatogram Label"));
    chooseItem("alt+e", "l");
    auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << "Edit > Chromatogram Label opens the vial's label: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Checked"));
    waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("label"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return takes the label";
    if (auto box = messageBox(2s)) {
        screenshot(QStringLiteral("label-message"));
        desktop->press(QStringLiteral("Return"));
    }

    const QImage reviewBars = waitForSettled(at(kHandOffsToolBarRows), QImage());
    // View > Pattern Match, third from the end of the menu (its access key is shared).
    desktop->press(QStringLiteral("alt+v"));
    for (int i = 0; i < 3; ++i)
        desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(at(kReviewArea), QImage());
    const QImage patternBars = waitForSettled(at(kHandOffsToolBarRows), reviewBars);
    screenshot(QStringLiteral("pattern-match"));
    EXPECT_NE(patternBars, reviewBars) << "the pattern-match window shows its own row of bars";

    // The reference changed the untitled processing method: its save question is declined.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    if (messageBox(30s)) {
        screenshot(QStringLiteral("save-question"));
        desktop->press(QStringLiteral("alt+n"));
    }
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
