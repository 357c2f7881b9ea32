// Calibrating in review, by mouse and keyboard: with the demonstration calibration standards in review
// and their processing method opened, the person integrates and calibrates each injection through the
// Process menu, stepping to the next injection through the Display menu, and opens the calibration
// window from the View menu: it draws the standards' points and the line fitted through them.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

// The part below the menu bar where the menus open.
const QRect kCalibrateMenuArea(20, 20, 400, 300);

// How many pixels of the area are drawn in the plot's curve colour (blue): the axes are black, so an
// empty plot has none.
int calibCurvePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100 ? 1 : 0;
        }
    return count;
}

class ReviewCalibratePersonTest : public PersonTest
{
protected:
    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    // A menu item by the menu's and the item's access keys; waits until the menu closed and the command's
    // drawing settled.
    void choose(const char* menu, const char* item)
    {
        const QImage closed = waitForSettled(at(kCalibrateMenuArea), QImage());
        desktop->press(QString::fromLatin1(menu));
        const QImage open = waitForSettled(at(kCalibrateMenuArea), closed);
        desktop->press(QString::fromLatin1(item));
        waitForSettled(at(kCalibrateMenuArea), open);
        waitForSettled(at(kReviewArea), QImage());
    }

    ShownWindow main;
};

TEST_F(ReviewCalibratePersonTest, CalibratingTheStandardsDrawsTheirCurve)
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
    EXPECT_NE(waitForSettled(at(kReviewArea), selected), selected) << "the review window shows the standards";

    // File > Open Processing Method: the assay is the first method listed.
    const QRegularExpression title = exactly(QStringLiteral("Processing Method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    const auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Home"));
    waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return opens the method";
    waitForSettled(at(kReviewArea), QImage());

    for (int injection = 0; injection < 3; ++injection) {
        SCOPED_TRACE(injection);
        if (injection > 0)
            choose("alt+d", "x"); // Display > Next Injection
        choose("alt+p", "i");     // Process > Integrate
        choose("alt+p", "c");     // Process > Calibrate
        screenshot(QStringLiteral("calibrated-%1").arg(injection + 1));
    }

    const QImage before = desktop->grab(at(kReviewArea));
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(at(kCalibrateMenuArea), QImage());
    desktop->press(QStringLiteral("l")); // View > Calibration
    const QImage calibration = waitForSettled(at(kReviewArea), before);
    screenshot(QStringLiteral("curve"));
    EXPECT_NE(calibration, before) << "the calibration window opens";
    EXPECT_GT(calibCurvePixels(calibration), 200) << "the calibration window draws the points and the line: "
                                                  << session.errors(*kestrawn).toStdString();

    // The results were not stored: the exit asks, and No leaves them.
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
