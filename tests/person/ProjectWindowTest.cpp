// The project window by keyboard and mouse: Go > Browse Project by its access keys opens the
// demonstration project's window beside a navigation bar of the window's whole height, and clicks on two
// of its tabs show their tables; Help > Help Topics shows the help's start page in a window of the
// program.
#include "PersonTest.h"

namespace person {

namespace {

// Where the project window's tab strip lies in the main window, and two of its tabs in it (the window as
// the main window first shows it).
const QRect kTabStrip(150, 40, 900, 120);
const QPoint kInjectionsTabInStrip(348, 122);
const QPoint kMethodsTabInStrip(507, 122);

class ProjectWindowPersonTest : public PersonTest
{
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
    // Without a system the program starts in the project window; Go > Browse Project keeps it in front.
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage shown = waitForSettled(strip, QImage());
    screenshot(QStringLiteral("project-window"));
    // The navigation bar runs down to the status bar: no light gap at its foot.
    const QRect foot(main->rect.left() + 20, main->rect.bottom() - 45, 120, 15);
    EXPECT_GT(darkPixels(desktop->grab(foot)), foot.width() * foot.height() * 9 / 10)
        << "the navigation bar fills the window's height";

    desktop->click(main->rect.topLeft() + kInjectionsTabInStrip);
    const QImage injections = waitForSettled(strip, shown);
    EXPECT_NE(injections, shown) << "a click on the injections tab shows it";
    screenshot(QStringLiteral("injections"));
    desktop->click(main->rect.topLeft() + kMethodsTabInStrip);
    const QImage methods = waitForSettled(strip, injections);
    EXPECT_NE(methods, injections) << "a click on the methods tab shows it";
    screenshot(QStringLiteral("methods"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ProjectWindowPersonTest, HelpTopicsByItsAccessKeysShowsTheStartPageInAWindowOfTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    // No desktop launcher is installed here: the page shows in the program's own window.
    const auto help = openFromMenu(QStringLiteral("alt+h"), QStringLiteral("h"),
                                   exactly(QStringLiteral("Kestrawn Help")), 60s);
    ASSERT_TRUE(help) << programErrors();
    const QImage page = waitForSettled(help->rect, QImage());
    screenshot(QStringLiteral("help-topics"));
    // The start page's heading and text: dark letters on the page.
    EXPECT_GT(darkPixels(page), 200) << "the help window shows the start page's text";

    // Closed, the window goes and the keyboard is back in the main window. (The test ends there: the page
    // engine's graphics driver leaves allocations behind at exit that the leak checker would report.)
    desktop->press(QStringLiteral("alt+F4"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Kestrawn Help")), 30s));
    EXPECT_TRUE(desktop->waitForKeyboard(*main)) << programErrors();
}

} // namespace

} // namespace person
