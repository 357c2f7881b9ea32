// After a modal dialog closes, the main window shows what it showed before: the window the person was
// in stays the active one, as it does when a dialog closes under Win32.
#include "PersonTest.h"

#include "MainWindowPlaces.h"

namespace person {

namespace {

using ModalReturnTest = PersonTest;

TEST_F(ModalReturnTest, ClosingThePreferencesKeepsTheWindowThePersonWasIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(showSampleSets(main, kProjectTable));
    ASSERT_TRUE(main);
    // The Go menu can come up again after the switch; Escape closes it.
    desktop->press(QStringLiteral("Escape"));
    const QImage before = waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("before"));

    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << "Configure > Preferences opens the preferences";
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    EXPECT_TRUE(desktop->find(exactly(kProgram))) << "the main window keeps its title";
    EXPECT_EQ(waitForPicture(main->rect, before), before) << "the main window shows what it showed before";
    screenshot(QStringLiteral("after"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
