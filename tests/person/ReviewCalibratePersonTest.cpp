// Calibrating in review, by mouse and keyboard: with the demonstration calibration standards in review
// and their processing method opened, the person integrates and calibrates each injection through the
// Process menu, stepping to the next injection through the Display menu, and opens the calibration
// window from the View menu: it draws the standards' points and the line fitted through them. A point
// clicked in the plot and left out of the fit from its menu changes the fit the window shows.
#include "ReviewPersonTest.h"

#include <optional>

namespace person {

namespace {

// The centre of the right-most point marker of the calibration plot in the image: a solid square of the
// plot's blue, which the one-pixel fitted line never makes.
std::optional<QPoint> rightmostPointMarker(const QImage& image)
{
    const auto blue = [&image](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
    };
    std::optional<QPoint> found;
    for (int y = 2; y + 2 < image.height(); ++y)
        for (int x = 2; x + 2 < image.width(); ++x) {
            bool solid = true;
            for (int dy = -2; dy <= 2 && solid; ++dy)
                for (int dx = -2; dx <= 2 && solid; ++dx)
                    solid = blue(x + dx, y + dy);
            if (solid && (!found || x > found->x()))
                found = QPoint(x, y);
        }
    return found;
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

} // namespace

} // namespace person
