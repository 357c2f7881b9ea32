// A single injection as a person makes one: with LC1 connected, the project window's acquisition bar,
// a click on its Inject button, the sample name typed, Tab, vial 2, Tab, the method set chosen by its
// first letter, and Return: the system injects the sample. And a new method set made from the dialog by
// keyboard alone, which the dialog then offers. The calibration window carries the same bar.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

// The bar's Inject button, from the bottom left corner of the main window as it shows the project
// window.
const QPoint kInjectFromBottomLeft(489, -80);

class SingleInjectionPersonTest : public PersonTest
{
protected:
    // LC1 connected, the project window shown, and the single-injection dialog opened from its bar.
    void openTheDialog()
    {
        ASSERT_NO_FATAL_FAILURE(startAndLogOn());
        std::optional<ShownWindow> main;
        ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
        // The navigation bar's link to the project window.
        const QRect table = kProjectTable.translated(main->rect.topLeft());
        const QImage before = desktop->grab(table);
        desktop->click(main->rect.topLeft() + kProjectLinkPlace);
        waitForSettled(table, before);
        screenshot(QStringLiteral("project-window"));

        ASSERT_NO_FATAL_FAILURE(clickInject(*main));
    }

    // A click on the Inject button of the bar of the window shown opens the dialog.
    void clickInject(const ShownWindow& main)
    {
        // The button lights up at the system's first status in this window; the person waits for it.
        const QPoint inject = QPoint(main.rect.left(), main.rect.bottom()) + kInjectFromBottomLeft;
        const QRect button(inject - QPoint(30, 10), QSize(60, 20));
        waitForSettled(button, desktop->grab(button));
        desktop->click(inject);
        const auto dialog = desktop->waitFor(exactly(QStringLiteral("Single Injection")), 30s);
        ASSERT_TRUE(dialog) << "the bar's Inject button opens the dialog: "
                            << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    }
};

TEST_F(SingleInjectionPersonTest, TheBarsInjectButtonOpensTheDialogAndReturnInjectsTheVialTyped)
{
    ASSERT_NO_FATAL_FAILURE(openTheDialog());
    desktop->type(QStringLiteral("Mix A"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("2"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("A"));
    QThread::msleep(300);
    screenshot(QStringLiteral("filled"));
    desktop->press(QStringLiteral("Return"));

    const auto signOff = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(signOff) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->type(QStringLiteral("A test injection"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off")), 30s));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Single Injection")), 30s))
        << "the dialog closes after the injection";
    screenshot(QStringLiteral("injecting"));

    // The server stores the injection's sample set under the sample's name.
    EXPECT_TRUE(
        waitForLabRow(session.labFolder(), "SELECT 1 FROM SAMPLESET WHERE NAME = ?", QStringLiteral("Mix A")))
        << session.errors(*kestrawn).toStdString();
}

TEST_F(SingleInjectionPersonTest, TheDialogsNewButtonMakesAMethodSetByKeyboardThatTheDialogChooses)
{
    ASSERT_NO_FATAL_FAILURE(openTheDialog());
    // Sample name, vial, method set, then the New button beside it.
    for (int i = 0; i < 3; ++i)
        desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("space"));
    const auto wizard = desktop->waitFor(exactly(QStringLiteral("New Method Set")), 30s);
    ASSERT_TRUE(wizard) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*wizard));
    screenshot(QStringLiteral("wizard-instrument-method"));
    desktop->press(QStringLiteral("Return")); // the first instrument method the system runs
    QThread::msleep(300);
    screenshot(QStringLiteral("wizard-processing"));
    desktop->press(QStringLiteral("Return")); // the default processing method for every channel
    QThread::msleep(300);
    desktop->type(QStringLiteral("Person set"));
    screenshot(QStringLiteral("wizard-name"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("New Method Set")), 30s))
        << "Finish stores the set and closes the wizard: " << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 4 AND NAME = ?",
                              QStringLiteral("Person set")))
        << session.errors(*kestrawn).toStdString();
    QThread::msleep(300);
    screenshot(QStringLiteral("new-set-chosen"));
}

TEST_F(SingleInjectionPersonTest, TheCalibrationWindowCarriesTheBarWhoseInjectButtonOpensTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    // The first sample set of the project window into review.
    const QRect area = kReviewArea.translated(main->rect.topLeft());
    QImage before = desktop->grab(area);
    desktop->click(main->rect.topLeft() + kProjectLinkPlace);
    before = waitForSettled(area, before);
    desktop->click(main->rect.topLeft() + kFirstSampleSetPlace);
    before = waitForSettled(area, before);
    desktop->click(main->rect.topLeft() + kReviewLinkPlace);
    before = waitForSettled(area, before);
    // View > Calibration.
    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("l"));
    waitForSettled(area, before);
    screenshot(QStringLiteral("calibration-window"));

    ASSERT_NO_FATAL_FAILURE(clickInject(*main));
    screenshot(QStringLiteral("calibration-window-dialog"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Single Injection")), 30s));
}

} // namespace

} // namespace person
