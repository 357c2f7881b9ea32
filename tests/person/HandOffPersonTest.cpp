// Handing a selection on, by mouse and keyboard only: in the project window the person Shift+clicks two
// sample sets and clicks Review on the tool bar; the program says only the first is reviewed, Return
// closes the message and the review window shows the first set.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows: the first two rows of the sample-set table, the tool
// bar's Review button, and the part of the window the current mode's window fills.
const QPoint kFirstSetRow(330, 162);
const QPoint kSecondSetRow(330, 178);
const QPoint kReviewButton(240, 58);
const QRect kHandOffModeWindow(220, 140, 700, 400);

class HandOffPersonTest : public PersonTest
{
};

TEST_F(HandOffPersonTest, TwoSampleSetsShiftClickedAndReviewedLoadTheFirstAfterTheMessage)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kHandOffModeWindow);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    const QRect window = kHandOffModeWindow.translated(origin);
    screenshot(QStringLiteral("sample-sets"));

    desktop->click(origin + kFirstSetRow);
    desktop->shiftClick(origin + kSecondSetRow);
    const QImage selected = waitForSettled(window, sampleSets);
    EXPECT_NE(selected, sampleSets) << "the two rows show selected";
    screenshot(QStringLiteral("two-selected"));

    desktop->click(origin + kReviewButton);
    // The message box carries the program's title too, beside the main window.
    const auto message = waitForMessageBox(main->rect);
    ASSERT_TRUE(message) << "Review says only the first sample set is reviewed";
    ASSERT_TRUE(desktop->waitForKeyboard(*message));
    screenshot(QStringLiteral("only-the-first"));
    desktop->press(QStringLiteral("Return"));
    const QImage review = waitForSettled(window, selected);
    screenshot(QStringLiteral("review"));
    EXPECT_NE(review, selected) << "the review window shows the first sample set";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
