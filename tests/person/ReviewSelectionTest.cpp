// Reviewing stored data, by mouse and keyboard only: in the demonstration project the navigation bar
// refuses Review while nothing is selected; the person selects the demonstration sample set in the project
// window's table and clicks Review, the review window lists its injections in the navigator and draws the
// first injection's channel, and Display > Next and Previous Injection by their access keys draw the next
// one's and the first one's again; the method-set option is changed by keyboard and kept. A channel
// selected in the channels table opens in review by Go > Review as by the bar's Review link.
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// Places in the main window as it first shows: the navigation bar's links with the marker the bar shows
// beside the current mode's, the first row of the project window's table, and the part of the window the
// current mode's window fills.
struct ReviewModeLink
{
    QPoint link;
    QRect marker;
};
const ReviewModeLink kProjectLink = {{118, 201}, {20, 170, 40, 50}};
const ReviewModeLink kReviewLink = {{118, 265}, {20, 240, 40, 50}};
const QPoint kFirstRow(330, 162);
const QPoint kChannelsTab(429, 121);
const QRect kModeWindow(220, 140, 700, 400);

// The marker is the bar's one orange picture.
bool showsModeMarker(const QImage& area)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QColor c = area.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 120 && c.green() < 210 && c.blue() < 110)
                return true;
        }
    return false;
}

class ReviewSelectionTest : public PersonTest
{
protected:
    bool waitForMarker(const ReviewModeLink& mode, bool shown) const
    {
        const QDeadlineTimer deadline(10s);
        while (showsModeMarker(desktop->grab(mode.marker.translated(main.rect.topLeft()))) != shown) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    QPoint inMain(QPoint p) const { return main.rect.topLeft() + p; }
    QRect inMain(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    ShownWindow main;
};

TEST_F(ReviewSelectionTest,
       ASelectedSampleSetOpensInReviewOnItsFirstInjectionAndTheKeyboardMovesFromInjectionToInjection)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    desktop->click(inMain(kProjectLink.link));
    ASSERT_TRUE(waitForMarker(kProjectLink, true)) << "the project link opens the project window";
    const QImage sampleSets = waitForSettled(inMain(kModeWindow), QImage());
    desktop->click(inMain(kReviewLink.link));
    QThread::msleep(1000);
    EXPECT_TRUE(waitForMarker(kProjectLink, true)) << "without a selection Review is refused";
    EXPECT_FALSE(showsModeMarker(desktop->grab(inMain(kReviewLink.marker))));

    desktop->click(inMain(kFirstRow));
    const QImage selected = waitForSettled(inMain(kModeWindow), sampleSets);
    EXPECT_NE(selected, sampleSets) << "the sample set's row shows selected";

    desktop->click(inMain(kReviewLink.link));
    ASSERT_TRUE(waitForMarker(kReviewLink, true))
        << "Review opens the selection: " << session.errors(*kestrawn).toStdString();
    const QImage arrival = waitForSettled(inMain(kModeWindow), selected);
    screenshot(QStringLiteral("arrival"));
    EXPECT_NE(arrival, selected) << "the review window shows the sample set in its navigator";

    desktop->press(QStringLiteral("alt+d"));
    desktop->press(QStringLiteral("x"));
    const QImage second = waitForSettled(inMain(kModeWindow), arrival);
    screenshot(QStringLiteral("second"));
    EXPECT_NE(second, arrival) << "Display > Next Injection draws the second injection";

    desktop->press(QStringLiteral("alt+d"));
    desktop->press(QStringLiteral("v"));
    const QImage back = waitForSettled(inMain(kModeWindow), second);
    EXPECT_EQ(back, arrival) << "Display > Previous Injection draws the first injection as the review "
                                "showed it on arrival";

    // Configure > Method Set Options: the choice's access key checks it; OK keeps the review's own set.
    const QRegularExpression optionsTitle = exactly(QStringLiteral("Method Set Options"));
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("o"));
    auto options = desktop->waitFor(optionsTitle);
    ASSERT_TRUE(options) << "Configure > Method Set Options opens the dialog";
    ASSERT_TRUE(desktop->waitForKeyboard(*options));
    const QImage asStored = waitForSettled(options->rect, QImage());
    desktop->press(QStringLiteral("alt+k"));
    EXPECT_NE(waitForSettled(options->rect, asStored), asStored) << "the access key checks its choice";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(optionsTitle)) << "OK takes the choice";
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("o"));
    options = desktop->waitFor(optionsTitle);
    ASSERT_TRUE(options);
    ASSERT_TRUE(desktop->waitForKeyboard(*options));
    const QImage reopened = waitForSettled(options->rect, QImage());
    screenshot(QStringLiteral("option"));
    EXPECT_NE(reopened, asStored) << "the dialog opens again on the stored choice";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(optionsTitle));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewSelectionTest, ASelectedChannelOpensInReviewByGoReviewAndByTheBarsReviewLink)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << programErrors();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "Go > Review" : "the Review link");
        desktop->click(inMain(kProjectLink.link));
        ASSERT_TRUE(waitForMarker(kProjectLink, true));
        const QImage project = waitForSettled(inMain(kModeWindow), QImage());
        desktop->click(inMain(kChannelsTab));
        const QImage channels = waitForSettled(inMain(kModeWindow), project);
        desktop->click(inMain(kFirstRow));
        waitForSettled(inMain(kModeWindow), channels);
        if (byMenu) {
            desktop->press(QStringLiteral("alt+g"));
            waitForSettled(QRect(), QImage());
            desktop->press(QStringLiteral("r"));
        } else {
            desktop->click(inMain(kReviewLink.link));
        }
        EXPECT_TRUE(waitForMarker(kReviewLink, true)) << "the channel opens in review: " << programErrors();
        screenshot(byMenu ? QStringLiteral("by-menu") : QStringLiteral("by-link"));
    }
}

} // namespace

} // namespace person
