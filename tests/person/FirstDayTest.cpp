// A new user's first day with Kestrawn, by keyboard and mouse only: the demonstration database made as
// scripts/run makes it, the acquisition server and Kestrawn started from a fresh home; a wrong password
// is refused and the log-on dialog stays usable; the right one offers the systems, the demonstration system
// chosen by keyboard connects and the run-samples window opens in the main window, every mode is
// reached through the navigation bar, a preference is changed through the menu's access keys, the page
// setup opens by its access keys and closes with Cancel, and File > Exit ends the program.
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QPointF>
#include <QThread>

namespace person {

namespace {

// The middle of the page setup's Cancel button, as fractions of the dialog (its template: 260 × 104
// dialog units, the button at 203, 83, 50 × 14).
const QPointF kPageSetupCancel(228.0 / 260.0, 90.0 / 104.0);

// The navigation bar's mode links, at their place in the main window, and where the bar shows the
// current mode's marker beside each. A fresh user enters these two; Review waits for data, and the bar
// refuses it until then.
struct ModeLink
{
    const char* name;
    QPoint link;
    QRect marker;
};
// Where the bar marks Run Samples, the mode a connected system opens in.
const ModeLink kRunSamples = {"Run Samples", {}, {10, 20, 60, 70}};
const ModeLink kModes[] = {
    {"Edit Methods", {124, 328}, {20, 300, 40, 50}},
    {"Browse Project", {118, 201}, {20, 170, 40, 50}},
};

// The marker is the bar's one orange picture.
bool showsMarker(const QImage& area)
{
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QColor c = area.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 120 && c.green() < 210 && c.blue() < 110) {
                return true;
            }
        }
    }
    return false;
}

class FirstDayTest : public PersonTest
{
protected:
    // Waits until the screen shows something else in the rectangle.
    bool waitForChange(const QRect& area, const QImage& before) const
    {
        const QDeadlineTimer deadline(10s);
        while (desktop->grab(area) == before) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(50);
        }
        return true;
    }

    // Waits until the marker shows beside the mode's link.
    bool waitForMarker(const ShownWindow& main, const ModeLink& mode) const
    {
        const QDeadlineTimer deadline(10s);
        while (!showsMarker(desktop->grab(mode.marker.translated(main.rect.topLeft())))) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(50);
        }
        return true;
    }
};

TEST_F(FirstDayTest, ANewUserLogsOnVisitsEveryModeChangesAPreferenceAndExits)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    QProcess& kestrawn = session.start(kProgram);

    // A wrong password: the message, and the dialog takes the next try.
    const auto logOn = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOn) << session.errors(kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOn)) << "the log-on dialog takes the keyboard";
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("not-") + kPassword);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kProject);
    desktop->press(QStringLiteral("Return"));
    const auto refusal = desktop->waitFor(exactly(kProgram));
    ASSERT_TRUE(refusal) << "a wrong password is refused with a message";
    ASSERT_TRUE(desktop->waitForKeyboard(*refusal));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kProgram)));
    // The keyboard is back in the dialog, on the password, its text selected: the new one replaces it.
    ASSERT_TRUE(desktop->waitForKeyboard(*logOn));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s)) << "the right password logs on";
    const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
    ASSERT_TRUE(select) << "the run-samples window offers the systems at start-up";
    ASSERT_TRUE(desktop->waitForKeyboard(*select));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s))
        << "system LC1 connects: " << session.errors(kestrawn).toStdString();
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(kestrawn).toStdString();
    EXPECT_TRUE(waitForMarker(*main, kRunSamples)) << "the run-samples window opens on the connected system";
    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << "the main window takes the keyboard";

    for (const ModeLink& mode : kModes) {
        desktop->click(main->rect.topLeft() + mode.link);
        EXPECT_TRUE(waitForMarker(*main, mode))
            << mode.name << " is not the current mode after its link's click";
    }

    // Configure > Preferences by the access keys; the first page's check box changes by its own.
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << "Configure > Preferences opens the preferences";
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    const QImage before = desktop->grab(sheet->rect);
    desktop->press(QStringLiteral("alt+r"));
    EXPECT_TRUE(waitForChange(sheet->rect, before)) << "the check box's access key changes it";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences")))) << "OK closes the preferences";
    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << "the keyboard returns to the main window";

    // File > Page Setup by its access keys; a click on Cancel closes it.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("u"));
    const auto pageSetup = desktop->waitFor(exactly(QStringLiteral("Page Setup")));
    ASSERT_TRUE(pageSetup) << "File > Page Setup opens the page setup";
    ASSERT_TRUE(desktop->waitForKeyboard(*pageSetup));
    desktop->click(pageSetup->at(kPageSetupCancel.x(), kPageSetupCancel.y()));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Page Setup")))) << "Cancel closes the page setup";
    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << "the keyboard returns to the main window";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(kestrawn, 60s), 0) << session.errors(kestrawn).toStdString();
}

} // namespace

} // namespace person
