// Typing the coefficients of a GPC calibration curve in review, by keyboard: with a GPC injection and a
// GPC method "PS" of a third-order fit whose calibration for the injection's system and channel is
// stored, the person opens the method, chooses Process > Manual Coefficients, types a0 to a3 and the
// column's limits, confirms the question, and the calibration is changed: the exit asks to save it.
#include "ReviewPersonTest.h"

#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>

namespace person {

namespace {

const QString kCoefficients = QStringLiteral("Manual Coefficients");

class ReviewGpcCoefficientsPersonTest : public ReviewPersonTest
{
protected:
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

TEST_F(ReviewGpcCoefficientsPersonTest, TypedCoefficientsChangeTheCalibration)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(storeGpcInjection(storeGpcMethodAndCalibration));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheSampleSet(3)) << "the review window shows the GPC injection";

    // File > Open Processing Method: "PS" is the last method listed.
    const QRegularExpression methods = exactly(QStringLiteral("Processing Method"));
    chooseItem("alt+f", "o");
    const auto opened = desktop->waitFor(methods);
    ASSERT_TRUE(opened) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*opened));
    waitForSettled(opened->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("End"));
    waitForSettled(opened->rect, QImage());
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(methods)) << "Return opens the method";
    waitForSettled(at(kReviewArea), QImage());

    // Process > Manual Coefficients: a0 has the keyboard; a0 to a3, then Tab past the fourth and fifth
    // orders' fields, which a third order leaves empty, to V0 and Vt.
    chooseItem("alt+p", "n");
    const auto shown = desktop->waitFor(exactly(kCoefficients));
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*shown));
    const ShownWindow dialog = *shown;
    waitForSettled(dialog.rect, QImage());
    for (const char* value : {"10.5", "-0.6", "0.01", "-0.0002"}) {
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(QString::fromLatin1(value));
        desktop->press(QStringLiteral("Tab"));
    }
    for (const char* value : {"6", "18"}) {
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
    ASSERT_TRUE(desktop->waitGone(exactly(kCoefficients))) << "OK closes the dialog";
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("coefficients-taken"));

    // The changed calibration is offered for saving on the way out; the person declines.
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
