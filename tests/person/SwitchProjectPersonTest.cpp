// Changing the project or the system by the keyboard: Configure > Change Project or System, the arrow
// keys away from the current project and system and back to them, Return. Nothing changes, so the window
// stays.
#include "PersonTest.h"

#include <QThread>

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
    // The tree has the keyboard on the current project: the arrow keys move away from it and back.
    waitForSettled(dialog->rect, QImage());
    const QImage atCurrent = desktop->grab(dialog->rect);
    const auto pressAndSee = [&](const QString& key, const QString& name) {
        const QImage before = desktop->grab(dialog->rect);
        desktop->press(key);
        const QImage after = waitForSettled(dialog->rect, before);
        screenshot(name);
        return after;
    };
    EXPECT_NE(pressAndSee(QStringLiteral("Down"), QStringLiteral("next-project")), atCurrent)
        << "Down selects the next project";
    EXPECT_EQ(pressAndSee(QStringLiteral("Up"), QStringLiteral("current-project")), atCurrent)
        << "Up selects the current project again";
    // The system list by its access key, then the arrow keys away from the current system and back.
    desktop->press(QStringLiteral("alt+s"));
    const QImage atSystem = waitForSettled(dialog->rect, atCurrent);
    EXPECT_NE(pressAndSee(QStringLiteral("Down"), QStringLiteral("next-system")), atSystem)
        << "Down shows the next system";
    // Up shows the current system again (the screenshot); that nothing changed shows in the window staying.
    pressAndSee(QStringLiteral("Up"), QStringLiteral("chosen"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kChangeTitle))) << "OK closes the dialog";
    main = desktop->waitFor(exactly(kProgram), 10s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << "the window stays";
    // A hand-over would close this window after a few seconds; the person waits longer than that.
    QThread::sleep(7);
    EXPECT_EQ(kestrawn->state(), QProcess::Running);
    EXPECT_TRUE(desktop->find(exactly(kProgram))) << "the window stays";
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    screenshot(QStringLiteral("stays"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
