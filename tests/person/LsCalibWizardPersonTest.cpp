// The light-scattering calibration wizard, by keyboard: in a project that allows GPC, viscometry and light
// scattering, with a GPC injection of a narrow standard in review, the person opens the wizard from the
// Process menu, types what is known of the standard and its peak into each page, steps on with Return and
// cancels on the last page with Escape, which stores nothing.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <tests/review/GpcInjection.h>

namespace person {

namespace {

const QString kWizard = QStringLiteral("Light-Scattering Calibration");

class LsCalibWizardPersonTest : public ReviewPersonTest
{
protected:
    // Types the values into the page's fields from the one that has the keyboard on, replacing what each
    // held, with Tab between them: Return then presses the wizard's default button, not a focused one.
    void typeFields(const QStringList& values)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                desktop->press(QStringLiteral("Tab"));
            desktop->press(QStringLiteral("ctrl+a"));
            desktop->type(values[i]);
        }
    }
};

TEST_F(LsCalibWizardPersonTest, ReturnStepsThroughTheWizardAndEscapeCancelsIt)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(storeGpcInjection());
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());

    // New methods are GPC methods once the preferences offer GPC processing: Configure > Preferences, its
    // Processing tab, GPC by its access key; the program says the choice changed.
    ASSERT_NO_FATAL_FAILURE(chooseProcessing("alt+g"));

    // The GPC standard is listed after the demonstration's sets.
    EXPECT_TRUE(reviewTheSampleSet(kStoredSetRow)) << "the review window shows the injection";
    screenshot(QStringLiteral("review"));

    chooseItem("alt+p", "z"); // Process > Light-Scattering Calibration Wizard
    // The review's method is an LC method: the GPC method the wizard needs is made and named first, and
    // the method set made for it then, each in a name dialog whose name field has the keyboard. Processing
    // the injection with the new method, which knows no peak window yet, says so in message boxes, which
    // the person closes with Return as they come.
    const QStringList names{QStringLiteral("GPC standard method"), QStringLiteral("GPC standard set")};
    int named = 0;
    const QDeadlineTimer deadline(180s);
    while (!deadline.hasExpired()) {
        waitForSettled(at(kReviewArea), QImage());
        if (desktop->find(exactly(kWizard)))
            break;
        const std::vector<ShownWindow> shown = desktop->windows();
        const bool messageBox = std::any_of(shown.begin(), shown.end(), [this](const ShownWindow& w) {
            return w.title == kProgram && w.rect != main.rect;
        });
        if (!messageBox && named < int(names.size())) {
            desktop->press(QStringLiteral("ctrl+a"));
            desktop->type(names[named]);
            screenshot(QString(names[named]).replace(u' ', u'-'));
            ++named;
        }
        desktop->press(QStringLiteral("Return"));
    }
    const auto shown = desktop->waitFor(exactly(kWizard));
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*shown));
    const ShownWindow wizard = *shown;
    waitForSettled(wizard.rect, QImage());

    // The standard: molar mass, radius of gyration, dn/dc, injected mass, the solvent's refractive index.
    const kw::proc::PolymerSample& standard = gpcdata::kStandard;
    QStringList values;
    for (double value : {standard.mw(), standard.radiusNm(standard.mw()), standard.dndc, gpcdata::kInjectedG * 1000.0,
                         gpcdata::kOptics.solventIndex})
        values << QString::number(value, 'g', 6);
    typeFields(values);
    const QImage standardPage = waitForSettled(wizard.rect, QImage());
    screenshot(QStringLiteral("standard"));
    desktop->press(QStringLiteral("Return"));

    // The peak window and the flow; Return computes the calibration.
    const QImage windowPage = waitForSettled(wizard.rect, standardPage);
    EXPECT_NE(windowPage, standardPage) << "Return moves to the peak window";
    typeFields({QStringLiteral("11"), QStringLiteral("11.9"), QStringLiteral("1")});
    const QImage typedWindow = waitForSettled(wizard.rect, QImage());
    screenshot(QStringLiteral("window"));
    desktop->press(QStringLiteral("Return"));

    const QImage resultPage = waitForSettled(wizard.rect, typedWindow);
    EXPECT_NE(resultPage, typedWindow) << "Return computes the calibration";
    const std::vector<ShownWindow> windows = desktop->windows();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](const ShownWindow& w) { return w.title == kProgram; }),
              1)
        << "no message says it could not be computed";
    screenshot(QStringLiteral("result"));

    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(kWizard))) << "Escape cancels the wizard";
    EXPECT_FALSE(labHasRow(session.labFolder(), "SELECT 1 FROM LSCALIB_DEF", {})) << "nothing was stored";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
