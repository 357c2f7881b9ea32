// Changing the project or the system by the keyboard: Configure > Change Project or System, the current
// project and system as the dialog offers them, Return. Nothing changes, so the window stays.
#include "PersonTest.h"

namespace person {

namespace {

const QString kChangeTitle = QStringLiteral("Change Project or System");

class SwitchProjectPersonTest : public PersonTest
{
};

TEST_F(SwitchProjectPersonTest, TheCurrentProjectAndSystemKeepTheWindow)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    // The project window holds the administration menu.
    showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("y"));
    auto dialog = desktop->waitFor(exactly(kChangeTitle));
    ASSERT_TRUE(dialog) << "Configure > Change Project or System opens the dialog; "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    // The tree has the keyboard on the current project, the system list shows the current system.
    desktop->press(QStringLiteral("Tab"));
    waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("chosen"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kChangeTitle))) << "OK closes the dialog";
    main = desktop->waitFor(exactly(kProgram), 10s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << "the window stays";
    EXPECT_EQ(kestrawn->state(), QProcess::Running);
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    screenshot(QStringLiteral("stays"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
