// The project window by keyboard and mouse: Go > Browse Project by its access keys opens the
// demonstration project's window, and clicks on two of its tabs show their tables.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// Where the project window's tab strip lies in the main window, and two of its tabs in it (the window as
// the main window first shows it).
const QRect kTabStrip(150, 40, 900, 120);
const QPoint kInjectionsTabInStrip(300, 100);
const QPoint kMethodsTabInStrip(500, 100);

class ProjectWindowPersonTest : public PersonTest
{
protected:
    // Waits until the screen shows something else in the rectangle; the new picture.
    QImage waitForChange(const QRect& area, const QImage& before) const
    {
        const QDeadlineTimer deadline(10s);
        QImage now = desktop->grab(area);
        while (now == before && !deadline.hasExpired()) {
            QThread::msleep(50);
            now = desktop->grab(area);
        }
        return now;
    }
};

TEST_F(ProjectWindowPersonTest, GoBrowseProjectOpensTheProjectAndTabClicksSwitchTheTable)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    const QRect strip = kTabStrip.translated(main->rect.topLeft());
    const QImage beforeWindow = desktop->grab(strip);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("p"));
    const QImage sampleSets = waitForChange(strip, beforeWindow);
    ASSERT_NE(sampleSets, beforeWindow) << "Go > Browse Project shows the project window's tabs";
    screenshot(QStringLiteral("project-window"));

    desktop->click(main->rect.topLeft() + kInjectionsTabInStrip);
    const QImage injections = waitForChange(strip, sampleSets);
    EXPECT_NE(injections, sampleSets) << "a click on the injections tab shows it";
    desktop->click(main->rect.topLeft() + kMethodsTabInStrip);
    const QImage methods = waitForChange(strip, injections);
    EXPECT_NE(methods, injections) << "a click on the methods tab shows it";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
