// The dialogs review opens around the processing method and its calibration, by keyboard: a new method
// of the kind picked with the arrow keys, the processing-method wizard on the current method, and the
// coefficients of a GPC calibration curve typed by hand.
//
// A project with an audit trail keeps new methods from those who may store methods (they make them in
// the method editor, where every change is recorded), so the first two tests work in a project without
// one, set up behind the program's back before it starts.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>

namespace person {

namespace {

const QString kNewMethodTitle = QStringLiteral("New Processing Method");
const QString kHowTitle = QStringLiteral("How to Use the Wizard");
const QString kMethodWizardTitle = QStringLiteral("Processing Method Wizard");
const QString kCoefficientsTitle = QStringLiteral("Manual Coefficients");

class ReviewCalibrationDialogsPersonTest : public ReviewPersonTest
{
protected:
    // The demonstration laboratory with its project's audit trail off, the program started and logged on.
    void startInAProjectWithoutAuditTrail()
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                                 kProject, false));
        ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
        ASSERT_NO_FATAL_FAILURE(logOn());
        ASSERT_NO_FATAL_FAILURE(showMainWindow());
    }

    // Method "PS" (a third-order polynomial, fit type 5) and its calibration for GPC1's RI channel.
    static bool storeGpcMethodAndCalibration()
    {
        ProcMethGPC method;
        method.SetName("PS");
        method.fitType = 5;
        ProcMethParams params;
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = 1.0e-7;
        params.Encode(method);
        if (method.Store("admin") != 0)
            return false;
        Calib calib;
        calib.procMethId = method.GetId();
        calib.procMethName = method.GetName();
        calib.systemName = "GPC1";
        calib.channel = "RI";
        CalCurve curve;
        curve.name = "GPC";
        curve.fitType = method.fitType;
        curve.coefficients = {9.0, -0.35, 0.0, 0.0};
        calib.curves.push_back(curve);
        return calib.Store() == 0;
    }
};

TEST_F(ReviewCalibrationDialogsPersonTest, ANewMethodsKindIsPickedWithTheArrowKeysAndReturnMakesItCurrent)
{
    ASSERT_NO_FATAL_FAILURE(startInAProjectWithoutAuditTrail());
    // "LC and GPC processing", so that a new method asks for its kind.
    ASSERT_NO_FATAL_FAILURE(chooseProcessing("alt+p"));
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());

    // File > New Processing Method: the kinds, LC first as the current method is one.
    chooseItem("alt+f", "g");
    const auto dialog = desktop->waitFor(exactly(kNewMethodTitle));
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    const QImage offered = waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("new-method-offered"));
    desktop->press(QStringLiteral("Down"));
    const QImage gpc = waitForSettled(dialog->rect, offered);
    EXPECT_NE(gpc, offered) << "Down moves to GPC";
    desktop->press(QStringLiteral("Up"));
    waitForSettled(dialog->rect, gpc);
    screenshot(QStringLiteral("lc-picked"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kNewMethodTitle))) << "Return makes the method";
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    // Display > Split Review and Method: the method pane names the untitled method.
    const QImage review = desktop->grab(at(kReviewArea));
    chooseItem("alt+d", "m");
    EXPECT_NE(waitForSettled(at(kReviewArea), review), review) << "the method pane shows";
    screenshot(QStringLiteral("untitled-method"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewCalibrationDialogsPersonTest, TheWizardKeepsTheCurrentMethodOnReturnAndFinishesOnReturn)
{
    ASSERT_NO_FATAL_FAILURE(startInAProjectWithoutAuditTrail());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    const QImage before = waitForSettled(at(kReviewArea), QImage());

    chooseItem("alt+p", "e"); // Process > Processing Method Wizard
    const auto how = desktop->waitFor(exactly(kHowTitle));
    ASSERT_TRUE(how) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*how));
    waitForSettled(how->rect, QImage());
    screenshot(QStringLiteral("how"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kHowTitle))) << "Return keeps the current method";

    const auto shown = desktop->waitFor(exactly(kMethodWizardTitle));
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*shown));
    waitForSettled(shown->rect, QImage());
    screenshot(QStringLiteral("wizard"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kMethodWizardTitle))) << "Return finishes the wizard";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    EXPECT_NE(waitForSettled(at(kReviewArea), before), before) << "the standard is processed with the method";
    screenshot(QStringLiteral("processed"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewCalibrationDialogsPersonTest, TypedCoefficientsChangeTheGpcCalibration)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(storeGpcInjection(storeGpcMethodAndCalibration));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheSampleSet(3)) << "the review window shows the GPC injection";

    // File > Open Processing Method: "PS" is the last method listed.
    ASSERT_NO_FATAL_FAILURE(openProcessingMethod("End"));

    // Process > Manual Coefficients: a0 has the keyboard; a0 to a3, then (Tab passing the fourth and fifth
    // orders' fields, which a third order disables) V0 and Vt.
    chooseItem("alt+p", "n");
    const auto shown = desktop->waitFor(exactly(kCoefficientsTitle));
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*shown));
    const ShownWindow dialog = *shown;
    waitForSettled(dialog.rect, QImage());
    for (const char* value : {"10.5", "-0.6", "0.01", "-0.0002", "6", "18"}) {
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(QString::fromLatin1(value));
        desktop->press(QStringLiteral("Tab"));
    }
    waitForSettled(dialog.rect, QImage());
    screenshot(QStringLiteral("typed"));
    desktop->press(QStringLiteral("Return"));

    // The typed coefficients replace the fitted curve: the question, answered OK with Shift+Tab to it
    // (Cancel has the keyboard) and Space.
    const auto question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("question"));
    desktop->press(QStringLiteral("shift+Tab"));
    desktop->press(QStringLiteral("space"));
    ASSERT_TRUE(desktop->waitGone(exactly(kCoefficientsTitle))) << "OK closes the dialog";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("coefficients-taken"));

    // The changed calibration is offered for saving on the way out; the person declines.
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
