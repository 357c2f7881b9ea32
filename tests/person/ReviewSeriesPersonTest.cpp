// Calibrating standards one injection after the other in review, by mouse and keyboard: with the
// demonstration calibration standards in review and their processing method opened, the person integrates
// and calibrates the first standard, goes on to the next injection (Display > Next Injection), integrates
// and calibrates the second and comes back (Display > Previous Injection): the first standard shows the
// peaks it was given. File > Save All Results stores both standards' results with the calibration, and the
// exit asks nothing more.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

class ReviewSeriesPersonTest : public ReviewPersonTest
{
protected:
    // How many pixels two pictures of one area differ in.
    static int differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }
};

TEST_F(ReviewSeriesPersonTest, TheFirstStandardKeepsItsPeaksAndSaveAllStoresBoth)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    const QImage raw = waitForSettled(at(kReviewArea), QImage());

    chooseItem("alt+p", "i"); // Process > Integrate
    chooseItem("alt+p", "c"); // Process > Calibrate
    const QImage calibrated = desktop->grab(at(kReviewArea));
    screenshot(QStringLiteral("first-calibrated"));
    ASSERT_NE(calibrated, raw) << "the first standard's peaks are drawn";

    chooseItem("alt+d", "x"); // Display > Next Injection
    chooseItem("alt+p", "i");
    chooseItem("alt+p", "c");
    screenshot(QStringLiteral("second-calibrated"));

    chooseItem("alt+d", "v"); // Display > Previous Injection
    const QImage back = desktop->grab(at(kReviewArea));
    screenshot(QStringLiteral("first-again"));
    const int pixels = raw.width() * raw.height();
    EXPECT_LT(differing(back, calibrated), pixels / 100)
        << "the first standard shows the peaks it was given: " << session.errors(*kestrawn).toStdString();
    EXPECT_GT(differing(back, raw), differing(back, calibrated));

    chooseItem("alt+f", "u"); // File > Save All Results
    screenshot(QStringLiteral("saved"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM RESULT WHERE KIND = 2 GROUP BY KIND HAVING COUNT(*) = 2",
                              QString()))
        << "both standards' results are stored: " << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM CALIB", QString())) << "with their calibration";

    // Nothing is left to save: the exit asks nothing.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    const std::optional<int> code = Session::waitForExit(*kestrawn, 60s);
    if (!code)
        screenshot(QStringLiteral("exit-asked"));
    EXPECT_EQ(code, 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
