// Calibrating in review, by mouse and keyboard: with the demonstration calibration standards in review
// and their processing method opened, the person integrates and calibrates each injection through the
// Process menu, stepping to the next injection through the Display menu, and opens the calibration
// window from the View menu: it draws the standards' points and the line fitted through them.
#include "ReviewPersonTest.h"

namespace person {

namespace {

class ReviewCalibratePersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewCalibratePersonTest, CalibratingTheStandardsDrawsTheirCurve)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";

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
