// The review window's integration bar, by mouse and keyboard only: with the demonstration sample set in
// review and its first channel integrated, the person clicks into the selected peak and then the bar's
// button that takes the minimum area from it; the minimum-area field shows the value. The project keeps
// no audit trail: with one, a user who may store processing methods edits them only in their own window,
// and the bar's fields are read-only.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The integration bar's minimum-area field and its button, as the review window first shows them.
const QRect kMinAreaField(608, 107, 86, 18);
const QPoint kMinAreaButton(714, 116);

class IntegrationBarPersonTest : public ReviewPersonTest
{
};

TEST_F(IntegrationBarPersonTest, APeakClickedThenTheMinimumAreaButtonFillsTheField)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                             kProject, false));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    chooseItem("alt+p", "i");
    const QImage integrated = waitForSettled(at(kReviewArea), QImage());
    const std::vector<QPoint> handles = chromHandles(integrated, at(kReviewArea).topLeft());
    screenshot(QStringLiteral("integrated"));
    ASSERT_EQ(handles.size(), 2u) << "the selected peak shows a handle at each baseline end: "
                                  << session.errors(*kestrawn).toStdString();

    // Into the peak just above its baseline, halfway between its ends.
    desktop->click(QPoint((handles[0].x() + handles[1].x()) / 2, handles[0].y() - 6));
    waitForSettled(at(kReviewArea), integrated);
    const QImage before = waitForSettled(at(kMinAreaField), QImage());
    desktop->click(at(kMinAreaButton));
    const QImage filled = waitForSettled(at(kMinAreaField), before);
    screenshot(QStringLiteral("minimum-area"));
    EXPECT_NE(filled, before) << "the minimum-area field shows the peak's minimum area: "
                              << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
