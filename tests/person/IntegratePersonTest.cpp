// Integrating in review, by mouse and keyboard only: with the demonstration sample set in review, the
// person integrates the first injection's channel with Process > Integrate, takes the method over into it
// with Process > Apply Method, which clears its peaks from the plot, and integrates again, which draws
// the same peaks as the first time.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows: the navigation bar's project and review links, the first
// row of the project window's table, and the part of the window the current mode's window fills.
const QPoint kProjectLinkPlace(118, 201);
const QPoint kReviewLinkPlace(118, 265);
const QPoint kFirstSampleSetPlace(330, 162);
const QRect kReviewArea(220, 140, 700, 400);

class IntegratePersonTest : public PersonTest
{
protected:
    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    // Process > item by its access key; the picture of the review once the command's drawing settled.
    QImage process(const char* key, const QImage& before)
    {
        desktop->press(QStringLiteral("alt+p"));
        desktop->press(QString::fromLatin1(key));
        return waitForSettled(at(kReviewArea), before);
    }

    ShownWindow main;
};

TEST_F(IntegratePersonTest, ApplyingTheMethodClearsThePeaksAndIntegratingDrawsThemAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    const QImage start = desktop->grab(at(kReviewArea));
    desktop->click(at(kProjectLinkPlace));
    const QImage sampleSets = waitForSettled(at(kReviewArea), start);
    desktop->click(at(kFirstSampleSetPlace));
    const QImage selected = waitForSettled(at(kReviewArea), sampleSets);
    desktop->click(at(kReviewLinkPlace));
    const QImage review = waitForSettled(at(kReviewArea), selected);
    EXPECT_NE(review, selected) << "the review window shows the sample set";
    screenshot(QStringLiteral("review"));

    const QImage integrated = process("i", review);
    screenshot(QStringLiteral("integrated"));
    const QImage applied = process("a", integrated);
    screenshot(QStringLiteral("applied"));
    EXPECT_NE(applied, integrated) << "Process > Apply Method clears the channel's peaks";
    const QImage again = process("i", applied);
    screenshot(QStringLiteral("again"));
    EXPECT_EQ(again, integrated) << "Process > Integrate draws the peaks of the first integration again";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
