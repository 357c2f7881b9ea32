// Opening a processing method in review, by keyboard only: with the demonstration sample set in review,
// File > Open Processing Method lists the stored methods; the person moves to the list, picks the second
// method with the Down arrow and presses Return. Opening the dialog again offers that method as the
// current one: the dialog looks as it did when the person picked it.
#include "ReviewPersonTest.h"

namespace person {

namespace {

class OpenProcMethodPersonTest : public ReviewPersonTest
{
};

TEST_F(OpenProcMethodPersonTest, AMethodPickedWithTheArrowKeysBecomesTheCurrentMethod)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";
    screenshot(QStringLiteral("review"));

    const QRegularExpression title = exactly(QStringLiteral("Processing Method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << "File > Open Processing Method lists the stored methods: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    const QImage offered = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Down"));
    const QImage picked = waitForSettled(dialog->rect, offered);
    screenshot(QStringLiteral("picked"));
    EXPECT_NE(picked, offered) << "the Down arrow picks the next method";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return opens the method";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << "the dialog opens again";
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    const QImage again = waitForSettled(dialog->rect, offered);
    screenshot(QStringLiteral("again"));
    EXPECT_EQ(again, picked) << "the dialog offers the method picked before: it is the current one";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(title));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
