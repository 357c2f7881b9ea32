// A new user's first day with Kestrawn, by keyboard and mouse only: the demonstration database made as
// scripts/run makes it, the acquisition server and Kestrawn started from a fresh home; a wrong password
// is refused and the log-on dialog stays usable; the right one opens the main window, every mode is
// reached through the navigation bar, a preference is changed through the menu's access keys, and
// File > Exit ends the program.
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

const QString kUser = QStringLiteral("analyst");
const QString kPassword = QStringLiteral("kestrel7");
const QString kProject = QStringLiteral("DEMO");
const QString kProgram = QStringLiteral("Kestrawn"); // the main window's and the message boxes' title
const QSize kMainWindowAtLeast(600, 400);

// The navigation bar's mode links, at their place in the main window, and where the bar shows the
// current mode's marker beside each.
struct ModeLink
{
    const char* name;
    QPoint link;
    QRect marker;
};
const ModeLink kModes[] = {
    {"Run Samples", {124, 70}, {20, 40, 40, 50}},
    {"Browse Project", {118, 201}, {20, 170, 40, 50}},
    {"Review", {116, 265}, {20, 240, 40, 50}},
    {"Edit Methods", {124, 328}, {20, 300, 40, 50}},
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
    ASSERT_TRUE(desktop->waitFor(exactly(QStringLiteral("Log On")), 90s))
        << session.errors(kestrawn).toStdString();
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("not-") + kPassword);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kProject);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitFor(exactly(kProgram))) << "a wrong password is refused with a message";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kProgram)));
    // The focus is back on the password, its text selected: the new one replaces it.
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s)) << "the right password logs on";
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(kestrawn).toStdString();

    for (const ModeLink& mode : kModes) {
        desktop->click(main->rect.topLeft() + mode.link);
        EXPECT_TRUE(waitForMarker(*main, mode))
            << mode.name << " is not the current mode after its link's click";
    }

    // Configure > Preferences by the access keys; the first page's check box changes.
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << "Configure > Preferences opens the preferences";
    const QImage before = desktop->grab(sheet->rect);
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences")))) << "OK closes the preferences";
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto again = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(again);
    EXPECT_NE(desktop->grab(again->rect), before) << "the changed preference is kept";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(kestrawn, 60s), 0) << session.errors(kestrawn).toStdString();
}

} // namespace

} // namespace person
