// Calibrating in review, by mouse and keyboard: with the demonstration calibration standards in review
// and their processing method opened, the person integrates and calibrates each injection through the
// Process menu, stepping to the next injection through the Display menu, and opens the calibration
// window from the View menu: it draws the standards' points and the line fitted through them. A point
// clicked in the plot and left out of the fit from its menu changes the fit the window shows. A point
// appended from the point table's menu and typed in changes it too, and the table's menu lists where each
// point came from.
#include "ReviewPersonTest.h"

#include <optional>

namespace person {

namespace {

// The middle of the lowest row drawn in the selection's highlight: the point table's selected row (the
// plot's blue marks have little green, the highlight has some).
std::optional<QPoint> selectedTableRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        int first = -1, count = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 150 && qGreen(p) > 100 && qGreen(p) < 190 && qRed(p) < 110) {
                if (first < 0)
                    first = x;
                ++count;
            }
        }
        if (count > image.width() / 3)
            return QPoint(first + count / 2, y);
    }
    return std::nullopt;
}

class ReviewCalibratePersonTest : public ReviewPersonTest
{
protected:
    // The three standards of the sample set at `row` in review with the assay opened, each integrated and
    // calibrated through the Process menu, then the calibration window by View > Calibration.
    void calibrateTheStandardsAndShowTheCalibration(int row, QImage& calibration)
    {
        ASSERT_NO_FATAL_FAILURE(startAndLogOn());
        ASSERT_NO_FATAL_FAILURE(showMainWindow());
        EXPECT_TRUE(reviewTheSampleSet(row)) << "the review window shows the standards";

        // File > Open Processing Method: the assay is the first method listed.
        ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());

        for (int injection = 0; injection < 3; ++injection) {
            SCOPED_TRACE(injection);
            if (injection > 0)
                chooseItem("alt+d", "x"); // Display > Next Injection
            chooseItem("alt+p", "i");     // Process > Integrate
            chooseItem("alt+p", "c");     // Process > Calibrate
            screenshot(QStringLiteral("calibrated-%1").arg(injection + 1));
        }

        const QImage before = desktop->grab(at(kReviewArea));
        desktop->press(QStringLiteral("alt+v"));
        waitForSettled(at(kMenuArea), QImage());
        desktop->press(QStringLiteral("l")); // View > Calibration
        calibration = waitForSettled(at(kReviewArea), before);
        screenshot(QStringLiteral("curve"));
        EXPECT_NE(calibration, before) << "the calibration window opens";
    }
};

TEST_F(ReviewCalibratePersonTest, CalibratingTheStandardsDrawsTheirCurve)
{
    QImage calibration;
    ASSERT_NO_FATAL_FAILURE(calibrateTheStandardsAndShowTheCalibration(0, calibration));
    EXPECT_GT(calibCurvePixels(calibration), 200) << "the calibration window draws the points and the line: "
                                                  << session.errors(*kestrawn).toStdString();

    // The results were not stored: the exit asks, and No leaves them.
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

// The check standards' last one was made up wrong: clicked in the plot and left out of the fit from its
// menu, the fit shown changes (R² and the points fitted) and the point is drawn hollow.
TEST_F(ReviewCalibratePersonTest, AStandardLeftOutOfTheFitChangesTheFit)
{
    QImage calibration;
    ASSERT_NO_FATAL_FAILURE(calibrateTheStandardsAndShowTheCalibration(3, calibration));

    const QImage window = desktop->grab(main.rect);
    const std::optional<QPoint> point = rightmostPointMarker(window);
    ASSERT_TRUE(point) << "the plot shows the standards' points: " << session.errors(*kestrawn).toStdString();
    const QPoint onScreen = main.rect.topLeft() + *point;
    desktop->click(onScreen);
    const QImage picked = waitForSettled(main.rect, window);
    screenshot(QStringLiteral("point-picked"));
    desktop->click(onScreen, Desktop::Button::Right);
    waitForSettled(main.rect, picked);
    screenshot(QStringLiteral("point-menu"));
    desktop->press(QStringLiteral("i")); // Include in the Fit, checked: the point leaves the fit
    const QImage excluded = waitForSettled(main.rect, picked);
    screenshot(QStringLiteral("point-excluded"));
    const QRect figures(0, 0, window.width(), point->y() - 40);
    EXPECT_NE(excluded.copy(figures), picked.copy(figures)) << "the fit shown changes: "
                                                            << session.errors(*kestrawn).toStdString();
    EXPECT_NE(rightmostPointMarker(excluded), point) << "the excluded point is no longer solid";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

// The check standards' curve gets a point typed by hand: appended from the point table's menu, its amount
// and response typed, the fit shown changes. The same menu's Point Information lists the points.
TEST_F(ReviewCalibratePersonTest, APointAppendedInThePointTableAndTypedChangesTheFit)
{
    QImage calibration;
    ASSERT_NO_FATAL_FAILURE(calibrateTheStandardsAndShowTheCalibration(3, calibration));

    // A point clicked in the plot is selected in the point table below it.
    const QImage window = desktop->grab(main.rect);
    const std::optional<QPoint> point = rightmostPointMarker(window);
    ASSERT_TRUE(point) << "the plot shows the standards' points: " << session.errors(*kestrawn).toStdString();
    desktop->click(main.rect.topLeft() + *point);
    const QImage picked = waitForSettled(main.rect, window);
    screenshot(QStringLiteral("point-picked"));
    const std::optional<QPoint> row = selectedTableRow(picked);
    ASSERT_TRUE(row) << "the point table selects the point's row";
    const QPoint rowOnScreen = main.rect.topLeft() + *row;

    desktop->click(rowOnScreen, Desktop::Button::Right);
    const QImage menu = waitForSettled(main.rect, picked);
    screenshot(QStringLiteral("table-menu"));
    desktop->press(QStringLiteral("a")); // Append Point: its amount is typed next
    waitForSettled(main.rect, menu);
    desktop->type(QStringLiteral("150"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("1500000"));
    desktop->press(QStringLiteral("Return"));
    const QImage typed = waitForSettled(main.rect, menu);
    screenshot(QStringLiteral("point-typed"));
    const QRect figures(0, 0, window.width(), point->y() - 40);
    EXPECT_NE(typed.copy(figures), picked.copy(figures))
        << "the fit shown changes: " << session.errors(*kestrawn).toStdString();

    desktop->click(rowOnScreen, Desktop::Button::Right);
    waitForSettled(main.rect, typed);
    desktop->press(QStringLiteral("i")); // Point Information...
    const auto information = desktop->waitFor(exactly(QStringLiteral("Calibration Point Information")), 30s);
    ASSERT_TRUE(information) << session.errors(*kestrawn).toStdString();
    waitForSettled(information->rect, QImage());
    screenshot(QStringLiteral("point-information"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Calibration Point Information")), 30s));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
