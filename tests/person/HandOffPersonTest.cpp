// Handing a selection on, by mouse and keyboard only: in the project window the person Shift+clicks two
// sample sets and clicks Review on the tool bar; the program says only the first is reviewed, Return
// closes the message and the review window shows the first set.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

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
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect window = kHandOffModeWindow.translated(origin);

    const QImage before = desktop->grab(window);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("b"));
    const QImage sampleSets = waitForSettled(window, before);
    ASSERT_NE(sampleSets, before) << "the project window lists the demonstration project's sample sets";
    screenshot(QStringLiteral("sample-sets"));

    desktop->click(origin + kFirstSetRow);
    desktop->shiftClick(origin + kSecondSetRow);
    const QImage selected = waitForSettled(window, sampleSets);
    EXPECT_NE(selected, sampleSets) << "the two rows show selected";
    screenshot(QStringLiteral("two-selected"));

    desktop->click(origin + kReviewButton);
    // The message box carries the program's title too, beside the main window.
    std::optional<ShownWindow> message;
    const QDeadlineTimer deadline(30s);
    while (!message && !deadline.hasExpired()) {
        for (const ShownWindow& shown : desktop->windows())
            if (shown.title == kProgram && shown.rect != main->rect)
                message = shown;
        QThread::msleep(50);
    }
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
