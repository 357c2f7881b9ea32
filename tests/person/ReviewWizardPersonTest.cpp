// The processing-method wizard from review, by keyboard: with the demonstration calibration standards in
// review and their method opened, the person chooses Process > Processing Method Wizard, keeps the offered
// choice (the current method) with Return and finishes the wizard with Return; the review then processes
// the standard with the method.
#include "ReviewPersonTest.h"

namespace person {

namespace {

const QString kHow = QStringLiteral("How to Use the Wizard");
const QString kWizard = QStringLiteral("Processing Method Wizard");

class ReviewWizardPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewWizardPersonTest, ReturnKeepsTheCurrentMethodAndFinishesTheWizard)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    const QImage before = waitForSettled(at(kReviewArea), QImage());

    chooseItem("alt+p", "e"); // Process > Processing Method Wizard
    const auto how = desktop->waitFor(exactly(kHow));
    ASSERT_TRUE(how) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*how));
    waitForSettled(how->rect, QImage());
    screenshot(QStringLiteral("how"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kHow))) << "Return keeps the current method";

    const auto shown = desktop->waitFor(exactly(kWizard));
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*shown));
    waitForSettled(shown->rect, QImage());
    screenshot(QStringLiteral("wizard"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kWizard))) << "Return finishes the wizard";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    EXPECT_NE(waitForSettled(at(kReviewArea), before), before) << "the standard is processed with the method";
    screenshot(QStringLiteral("processed"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
