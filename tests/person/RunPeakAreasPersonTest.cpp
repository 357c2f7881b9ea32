// A typed set's peaks as a chromatographer checks them: with LC1 connected, one line typed (vial 3, method
// set "Assay") runs to its end on the acquisition server's clock; in review its channel is integrated with
// the first stored processing method, and Return on the question that leaving review asks stores the
// results. The project window's Peaks tab then lists the peaks review showed, under "Area (µV*sec)": each
// stored area over its height is the peak's width in seconds, as the heading's unit says, not in minutes.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

const QString kSetName = QStringLiteral("Area check");
// The run's three peaks (the set's channel holds three of tens of thousands of µV over a noise of tens),
// stored from review, each as wide as a real peak when its area is read in µV·s: an area over a height of
// a second to a few minutes, where minutes would give hundredths.
constexpr const char* kAreasInSeconds =
    "SELECT 1 FROM PEAK p JOIN RESULT r ON r.ID = p.RES_ID JOIN CHROMATOGRAM c ON c.ID = r.CHROM_ID JOIN "
    "SAMPLESET s ON s.ID = c.SAMPLESET_ID WHERE s.NAME = ? AND p.HEIGHT > 1000 GROUP BY s.ID HAVING "
    "COUNT(*) = 3 AND MIN(p.AREA / p.HEIGHT) > 1 AND MAX(p.AREA / p.HEIGHT) < 300";

class RunPeakAreasPersonTest : public ReviewPersonTest
{
};

TEST_F(RunPeakAreasPersonTest, ARunSetsPeaksStoredFromReviewAreListedInTheUnitOfTheirHeading)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn(true));
    std::optional<ShownWindow> connected;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(connected));
    main = *connected;
    typeAssayLine(main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(kSetName));
    ASSERT_NO_FATAL_FAILURE(runToItsEnd(kSetName, 1, 30));

    // The set is listed after the demonstration's sets.
    EXPECT_TRUE(reviewTheSampleSet(kStoredSetRow)) << "the review window shows the run";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    chooseItem("alt+p", "i"); // Process > Integrate
    screenshot(QStringLiteral("review"));

    // Leaving review asks whether to store the results; Return keeps them.
    desktop->click(at(kProjectLinkPlace));
    const auto question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << "leaving review asks to save the results" << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    desktop->press(QStringLiteral("Return"));
    const QImage project = waitForSettled(at(kReviewArea), QImage());
    EXPECT_TRUE(waitForLabRow(session.labFolder(), kAreasInSeconds, kSetName))
        << "the peaks are stored in µV·s: " << programErrors();

    desktop->click(at(kPeaksTab));
    const QImage peaks = waitForSettled(at(kReviewArea), project);
    screenshot(QStringLiteral("project-peaks"));
    // The result's type and the set's method as a chromatographer reads them.
    desktop->click(at(kResultsTab));
    const QImage results = waitForSettled(at(kReviewArea), peaks);
    screenshot(QStringLiteral("project-results"));
    desktop->click(at(kSampleSetsTab));
    waitForSettled(at(kReviewArea), results);
    screenshot(QStringLiteral("project-sample-sets"));
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
}

} // namespace

} // namespace person
