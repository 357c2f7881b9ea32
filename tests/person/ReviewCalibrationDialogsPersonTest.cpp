// The dialogs review opens around the processing method and its calibration: a new method of the kind
// picked with the arrow keys, the processing-method wizard on the current method, the coefficients of a
// GPC calibration curve typed by hand, an older stored calibration chosen from the list, and the viscosity
// law of a GPC calibration in the calibration window, a standard clicked there and left out of the law.
//
// A project with an audit trail keeps new methods from those who may store methods (they make them in
// the method editor, where every change is recorded), so the new-method and wizard tests work in a
// project without one, set up behind the program's back before it starts.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <cmath>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>

namespace person {

namespace {

using namespace std::chrono_literals;

const QString kNewMethodTitle = QStringLiteral("New Processing Method");
const QString kHowTitle = QStringLiteral("How to Use the Wizard");
const QString kCoefficientsTitle = QStringLiteral("Manual Coefficients");
const QString kSelectCalibrationTitle = QStringLiteral("Select Calibration");
// The calibration window's Viscosity Law tab, second in the strip atop its plots, in the main window.
const QPoint kViscosityLawTab(795, 407);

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

    // The GPC injection and method "PS" with `versions` calibrations stored, the program started and
    // logged on, the injection in review with "PS" (the last method listed) opened and integrated: the
    // injection's result takes the method's newest calibration.
    void integrateTheGpcInjectionWithItsCalibration(int versions, bool standards = false)
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_NO_FATAL_FAILURE(storeGpcInjection(
            [versions, standards] { return storeGpcMethodAndCalibration(versions, standards); }));
        ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
        ASSERT_NO_FATAL_FAILURE(logOn());
        ASSERT_NO_FATAL_FAILURE(showMainWindow());
        EXPECT_TRUE(reviewTheSampleSet(kStoredSetRow)) << "the review window shows the GPC injection";
        ASSERT_NO_FATAL_FAILURE(openProcessingMethod("End"));
        chooseItem("alt+p", "i"); // Process > Integrate
    }

    // Method "PS" (a third-order polynomial, fit type 5) and its calibration for GPC1's RI channel; with
    // `versions` 2 an older calibration of the same method and channel besides. With `standards` the
    // curve holds four narrow standards with their intrinsic viscosities, the heaviest off the others'
    // viscosity law.
    static bool storeGpcMethodAndCalibration(int versions = 1, bool standards = false)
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
        if (standards)
            for (const double time : {10.0, 11.0, 12.0, 13.0}) {
                CalPoint point;
                point.amount = std::pow(10.0, 9.0 - 0.35 * time);
                point.response = time;
                point.viscosity = 0.01 * std::pow(point.amount, time == 10.0 ? 0.55 : 0.7);
                curve.points.push_back(point);
            }
        calib.curves.push_back(curve);
        for (int stored = 0; stored < versions; ++stored) {
            calib.id = GetNULL_IDENT();
            if (calib.Store() != 0)
                return false;
        }
        return true;
    }
};

TEST_F(ReviewCalibrationDialogsPersonTest, ANewMethodsKindIsPickedWithTheArrowKeysAndReturnMakesItCurrent)
{
    ASSERT_NO_FATAL_FAILURE(startInAProjectWithoutAuditTrail());
    // "LC and GPC processing", so that a new method asks for its kind.
    ASSERT_NO_FATAL_FAILURE(chooseProcessing("alt+p"));
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());

    // The status bar names the current processing method.
    const QRect statusBar(main.rect.left(), main.rect.bottom() - 20, main.rect.width(), 20);
    const QImage assay = waitForSettled(statusBar, QImage());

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
    EXPECT_NE(waitForSettled(statusBar, assay), assay) << "the untitled method is the current one";

    // Display > Split Review and Method: the method pane opens beside the review.
    const QImage review = desktop->grab(at(kReviewArea));
    chooseItem("alt+d", "m");
    EXPECT_NE(waitForSettled(at(kReviewArea), review), review) << "the method pane shows";
    screenshot(QStringLiteral("untitled-method"));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewCalibrationDialogsPersonTest, TheWizardOnTheCurrentMethodCalibratesTheIntegratedStandard)
{
    ASSERT_NO_FATAL_FAILURE(startInAProjectWithoutAuditTrail());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the standards";
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    chooseItem("alt+p", "i"); // Process > Integrate

    // Process > Processing Method Wizard: How offers the current method, which Return keeps.
    chooseItem("alt+p", "e");
    const auto how = desktop->waitFor(exactly(kHowTitle));
    ASSERT_TRUE(how) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*how));
    waitForSettled(how->rect, QImage());
    screenshot(QStringLiteral("how"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kHowTitle))) << "Return keeps the current method";

    // Editing a method starts on where integration starts and ends; Next walks the found width and
    // threshold, the minimum size, the quantitation, the components (whose automatic names ask whether
    // they carry the channel: No by Return), the default amounts, the internal standards and the
    // mass-spectral libraries (the demonstration project matches mass spectra) to the name, kept, where
    // the password signs the method and Return finishes.
    const auto startEnd = waitForWindow(QRegularExpression(QStringLiteral("Integration Start and End - .*")));
    ASSERT_TRUE(startEnd) << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("wizard"));
    for (const char* page :
         {"Peak Width and Threshold", "Minimum Area and Height", "Quantitation", "Components",
          "Default Amounts", "Internal Standards", "Mass Spectral Libraries", "Name"}) {
        desktop->press(QStringLiteral("alt+n"));
        if (QByteArray(page) == "Components" && waitForMessageBox(main.rect, 5s))
            desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(waitForWindow(QRegularExpression(QString::fromLatin1(page) + QStringLiteral(" - .*"))))
            << page << ": " << session.errors(*kestrawn).toStdString();
    }
    desktop->type(kPassword);
    screenshot(QStringLiteral("wizard-name"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("Name - .*")))) << "Return finishes the wizard";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    const QImage processed = waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("processed"));

    // The finished method processed the standard again and calibrated it: View > Calibration draws its
    // point.
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("l"));
    const QImage calibration = waitForSettled(at(kReviewArea), processed);
    screenshot(QStringLiteral("calibration"));
    EXPECT_NE(calibration, processed) << "the calibration window opens";
    EXPECT_GT(calibCurvePixels(calibration), 0)
        << "the standard's point is drawn: " << session.errors(*kestrawn).toStdString();

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewCalibrationDialogsPersonTest, TypedCoefficientsChangeTheGpcCalibration)
{
    ASSERT_NO_FATAL_FAILURE(integrateTheGpcInjectionWithItsCalibration(1));

    // Process > Manual Coefficients: a0 has the keyboard; a0 to a3, then (Tab passing the fourth and fifth
    // orders' fields, which a third order disables) V0 and Vt.
    chooseItem("alt+p", "n");
    const auto shown = waitForWindow(exactly(kCoefficientsTitle));
    ASSERT_TRUE(shown);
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

TEST_F(ReviewCalibrationDialogsPersonTest, AnOlderStoredCalibrationIsChosenFromTheList)
{
    ASSERT_NO_FATAL_FAILURE(integrateTheGpcInjectionWithItsCalibration(2));

    // Process > Select Calibration: the two stored calibrations, newest first and selected as the current
    // one, the list having the keyboard. The person moves down to the older one and presses Return (OK).
    // Cancel is clicked: the buttons sit centred under the table, a fifth of a button's width apart.
    chooseItem("alt+p", "t");
    const auto shown = waitForWindow(exactly(kSelectCalibrationTitle));
    ASSERT_TRUE(shown);
    const ShownWindow dialog = *shown;
    const QPoint cancel(dialog.rect.center().x(), dialog.rect.bottom() - 24);
    const QImage offered = waitForSettled(dialog.rect, QImage());
    screenshot(QStringLiteral("calibrations-offered"));
    desktop->press(QStringLiteral("Down"));
    EXPECT_NE(waitForSettled(dialog.rect, offered), offered) << "Down selects the older calibration";
    screenshot(QStringLiteral("older-selected"));
    desktop->press(QStringLiteral("Return"));

    // It is not the newest: the question, under the dialog's own caption, whose OK has the keyboard.
    std::optional<ShownWindow> question;
    for (const QDeadlineTimer deadline(30s); !question && !deadline.hasExpired(); QThread::msleep(50))
        for (const ShownWindow& window : desktop->windows())
            if (window.title == kSelectCalibrationTitle && window.rect != dialog.rect)
                question = window;
    ASSERT_TRUE(question) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("older-question"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kSelectCalibrationTitle))) << "OK takes the older calibration";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    waitForSettled(at(kReviewArea), QImage());

    // Asked again, the list shows the older calibration selected as the current one; Cancel.
    chooseItem("alt+p", "t");
    const auto again = desktop->waitFor(exactly(kSelectCalibrationTitle));
    ASSERT_TRUE(again) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*again));
    const QImage current = waitForSettled(again->rect, QImage());
    screenshot(QStringLiteral("older-current"));
    EXPECT_NE(current, offered) << "the older calibration is the current one";
    desktop->click(cancel);
    ASSERT_TRUE(desktop->waitGone(exactly(kSelectCalibrationTitle))) << "Cancel closes the dialog";
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

// The calibration window of a GPC calibration by View > Calibration; its Viscosity Law tab, clicked,
// plots the standards' intrinsic viscosities against their molar masses. The heaviest standard, off the
// others' law, is clicked and left out of the law from its menu: the line drawn through the rest moves.
TEST_F(ReviewCalibrationDialogsPersonTest, AStandardLeftOutOfTheViscosityLawMovesItsLine)
{
    ASSERT_NO_FATAL_FAILURE(integrateTheGpcInjectionWithItsCalibration(1, true));
    const QImage before = desktop->grab(at(kReviewArea));
    chooseItem("alt+v", "l"); // View > Calibration
    const QImage curve = waitForSettled(at(kReviewArea), before);
    screenshot(QStringLiteral("gpc-calibration"));
    EXPECT_NE(curve, before) << "the calibration window opens: " << session.errors(*kestrawn).toStdString();

    const QImage window = desktop->grab(main.rect);
    desktop->click(at(kViscosityLawTab));
    const QImage law = waitForSettled(main.rect, window);
    screenshot(QStringLiteral("viscosity-law"));
    EXPECT_NE(law, window) << "the tab shows the viscosity law";
    const std::optional<QPoint> point = rightmostPointMarker(law);
    ASSERT_TRUE(point) << "the law plots the standards: " << session.errors(*kestrawn).toStdString();

    const QPoint onScreen = main.rect.topLeft() + *point;
    desktop->click(onScreen);
    const QImage picked = waitForSettled(main.rect, law);
    desktop->click(onScreen, Desktop::Button::Right);
    waitForSettled(main.rect, picked);
    screenshot(QStringLiteral("law-point-menu"));
    desktop->press(QStringLiteral("i")); // Include in the Fit, checked: the standard leaves the law
    const QImage excluded = waitForSettled(main.rect, picked);
    screenshot(QStringLiteral("law-point-excluded"));
    EXPECT_NE(rightmostPointMarker(excluded), point) << "the standard left out is no longer solid";
    EXPECT_NE(excluded, picked) << "the law is drawn without it: " << session.errors(*kestrawn).toStdString();

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
