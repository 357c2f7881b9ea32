// Calibrating standards one injection after the other in review, by mouse and keyboard: with the
// demonstration calibration standards in review and their processing method opened, the person integrates
// and calibrates the first standard, goes on to the next injection (Display > Next Injection), integrates
// and calibrates the second and comes back (Display > Previous Injection). The peaks sit on a flat baseline
// the axis hides, so the person reads them where the File menu shows them: Save Results is offered for the
// first standard again, as it was when it was calibrated. File > Save All Results stores both standards'
// results with the calibration, and the exit asks nothing more.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The File menu of the review, open down to its save items.
const QRect kFileMenuArea(0, 20, 400, 1000);

class ReviewSeriesPersonTest : public ReviewPersonTest
{
protected:
    // The File menu as it opens, closed again with Escape.
    QImage fileMenu()
    {
        const QImage closed = waitForSettled(at(kFileMenuArea), QImage());
        desktop->press(QStringLiteral("alt+f"));
        const QImage open = waitForSettled(at(kFileMenuArea), closed);
        desktop->press(QStringLiteral("Escape"));
        waitForSettled(at(kFileMenuArea), open);
        return open;
    }
};

TEST_F(ReviewSeriesPersonTest, TheFirstStandardKeepsItsPeaksAndSaveAllStoresBoth)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    const QImage untouched = fileMenu();

    chooseItem("alt+p", "i"); // Process > Integrate
    chooseItem("alt+p", "c"); // Process > Calibrate
    const QImage calibrated = fileMenu();
    screenshot(QStringLiteral("first-calibrated"));
    ASSERT_NE(calibrated, untouched) << "the first standard's results may be saved";

    chooseItem("alt+d", "x"); // Display > Next Injection
    chooseItem("alt+p", "i");
    chooseItem("alt+p", "c");
    screenshot(QStringLiteral("second-calibrated"));

    chooseItem("alt+d", "v"); // Display > Previous Injection
    const QImage back = fileMenu();
    screenshot(QStringLiteral("first-again"));
    EXPECT_EQ(back, calibrated) << "the first standard keeps the peaks it was given: "
                                << session.errors(*kestrawn).toStdString();

    // File > Save All Results.
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(at(kFileMenuArea), QImage());
    screenshot(QStringLiteral("file-menu"));
    desktop->press(QStringLiteral("l"));
    waitForSettled(at(kReviewArea), QImage());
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
