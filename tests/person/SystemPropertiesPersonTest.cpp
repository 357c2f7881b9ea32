// The connected system's properties as a person opens them: LC1 connected, Go > Browse Project, then
// Configure > System Properties by the access keys; the dialog shows the system as the laboratory keeps it
// and Return closes it.
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

using SystemPropertiesPersonTest = PersonTest;

const QString kTitle = QStringLiteral("System Properties");

TEST_F(SystemPropertiesPersonTest, TheConnectedSystemsPropertiesShowFromTheConfigureMenu)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    const QImage runSamples = waitForSettled(main->rect, QImage());
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("b"));
    ASSERT_NE(waitForSettled(main->rect, runSamples), runSamples) << "Go > Browse Project brings it forward";

    // The command waits for the connection to be recorded; a person tries the menu again until it opens.
    std::optional<ShownWindow> dialog;
    for (int attempt = 0; attempt < 10 && !dialog; ++attempt) {
        desktop->press(QStringLiteral("alt+c"));
        QThread::msleep(300);
        desktop->press(QStringLiteral("i"));
        dialog = desktop->waitFor(exactly(kTitle), 5s);
        if (!dialog) {
            desktop->press(QStringLiteral("Escape"));
            ASSERT_TRUE(desktop->waitForKeyboard(*main));
        }
    }
    ASSERT_TRUE(dialog) << "Configure > System Properties opens the dialog; " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("system-properties"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kTitle)));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
