// A single injection as a person makes one: with LC1 connected, the project window's acquisition bar,
// a click on its Inject button, the sample name typed, Tab, vial 2, Tab, the method set chosen by its
// first letter, and Return: the system injects the sample.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

// The bar's Inject button, from the bottom left corner of the main window as it shows the project
// window.
const QPoint kInjectFromBottomLeft(489, -80);

using SingleInjectionPersonTest = PersonTest;

TEST_F(SingleInjectionPersonTest, TheBarsInjectButtonOpensTheDialogAndReturnInjectsTheVialTyped)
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

    // The button lights up at the system's first status in this window; the person waits for it.
    const QPoint inject = QPoint(main->rect.left(), main->rect.bottom()) + kInjectFromBottomLeft;
    const QRect button(inject - QPoint(30, 10), QSize(60, 20));
    waitForSettled(button, desktop->grab(button));
    desktop->click(inject);
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Single Injection")), 30s);
    ASSERT_TRUE(dialog) << "the bar's Inject button opens the dialog: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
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

} // namespace

} // namespace person
