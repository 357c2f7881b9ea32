// A new processing method in review, by the keyboard: once the preferences offer LC and GPC processing,
// File > New Processing Method asks for the kind of method; the person moves between the kinds with the
// arrow keys, leaves LC picked and presses Return, and the method pane shows the new, untitled method.
#include "ReviewPersonTest.h"

namespace person {

namespace {

const QString kNewMethod = QStringLiteral("New Processing Method");

class ReviewNewMethodPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewNewMethodPersonTest, TheKindIsPickedWithTheArrowKeysAndReturnMakesItCurrent)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());

    // Configure > Preferences, its Processing tab: "LC and GPC processing" by its access key.
    chooseItem("alt+c", "p");
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->click(at(kProcessingTab));
    waitForSettled(sheet->rect, QImage());
    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(sheet->rect, QImage());
    desktop->press(QStringLiteral("Return"));
    const QImage chosen = desktop->grab(sheet->rect);
    EXPECT_NE(waitForSettled(sheet->rect, chosen), chosen) << "the program says the processing choice changed";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());

    // File > New Processing Method: the kinds, LC first as the current method is one.
    chooseItem("alt+f", "g");
    const auto dialog = desktop->waitFor(exactly(kNewMethod));
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    const QImage offered = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Down"));
    const QImage gpc = waitForSettled(dialog->rect, offered);
    EXPECT_NE(gpc, offered) << "Down moves to GPC";
    desktop->press(QStringLiteral("Up"));
    waitForSettled(dialog->rect, gpc);
    screenshot(QStringLiteral("lc-picked"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kNewMethod))) << "Return makes the method";
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    // Display > Split Review and Method: the method pane names the untitled method.
    const QImage review = desktop->grab(at(kReviewArea));
    chooseItem("alt+d", "m");
    EXPECT_NE(waitForSettled(at(kReviewArea), review), review) << "the method pane shows";
    screenshot(QStringLiteral("untitled-method"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
