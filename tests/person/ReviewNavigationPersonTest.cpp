// Moving through a sample set in review and choosing the method-set option, by keyboard only: with the
// demonstration sample set in review, Display > Next Injection (Alt+D, X) draws the second injection;
// Configure > Method Set Options opens on the stored choice, the Down arrow walks the choices to "Keep the
// review's own method set", and OK keeps it: the dialog opens on it again.
#include "ReviewPersonTest.h"

namespace person {

namespace {

class ReviewNavigationPersonTest : public ReviewPersonTest
{
protected:
    // Configure > Method Set Options, waited for until it has the keyboard and its drawing settled.
    std::optional<ShownWindow> openOptions(QImage* shown)
    {
        desktop->press(QStringLiteral("alt+c"));
        desktop->press(QStringLiteral("o"));
        auto options = desktop->waitFor(kOptionsTitle);
        if (!options || !desktop->waitForKeyboard(*options))
            return std::nullopt;
        *shown = waitForSettled(options->rect, QImage());
        return options;
    }

    const QRegularExpression kOptionsTitle = exactly(QStringLiteral("Method Set Options"));
};

TEST_F(ReviewNavigationPersonTest, NextInjectionByItsAccessKeysAndTheOptionChosenWithTheArrowKeys)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage first;
    EXPECT_TRUE(reviewTheFirstSampleSet(&first)) << "the review window shows the sample set";

    desktop->press(QStringLiteral("alt+d"));
    desktop->press(QStringLiteral("x"));
    const QImage second = waitForSettled(at(kReviewArea), first);
    screenshot(QStringLiteral("next-injection"));
    EXPECT_NE(second, first) << "Display > Next Injection draws the second injection";

    QImage asStored;
    auto options = openOptions(&asStored);
    ASSERT_TRUE(options) << "Configure > Method Set Options opens the dialog: "
                         << session.errors(*kestrawn).toStdString();
    desktop->press(QStringLiteral("Down"));
    const QImage named = waitForSettled(options->rect, asStored);
    screenshot(QStringLiteral("named"));
    EXPECT_NE(named, asStored) << "Down checks the named method set and enables its name";
    desktop->press(QStringLiteral("Down"));
    const QImage keep = waitForSettled(options->rect, named);
    screenshot(QStringLiteral("keep"));
    EXPECT_NE(keep, named) << "Down again checks the review's own method set";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(kOptionsTitle)) << "OK takes the choice";

    QImage reopened;
    options = openOptions(&reopened);
    ASSERT_TRUE(options) << "the dialog opens again";
    EXPECT_EQ(reopened, keep) << "it opens on the choice OK kept";
    EXPECT_NE(reopened, asStored);
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(kOptionsTitle));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
