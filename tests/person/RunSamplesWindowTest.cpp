// The run-samples window as a person meets it: after the log-on Kestrawn offers the systems to connect
// (the run-samples window's start-up); a person who cancels reaches the main window all the same and
// ends the program from its File menu.
#include "PersonTest.h"

namespace person {

namespace {

class RunSamplesWindowTest : public PersonTest
{
};

TEST_F(RunSamplesWindowTest, TheStartUpOffersTheSystemsAndTheWindowOpensWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());

    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());

    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

// With LC1 connected, the status plots and the preferences open by their access keys alone.
TEST_F(RunSamplesWindowTest, StatusPlotsAndPreferencesOpenByTheirAccessKeys)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    ASSERT_TRUE(main);
    const QRect table(main->rect.topLeft() + QPoint(200, 160), QSize(600, 200));
    const QImage samples = waitForSettled(table, QImage());

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("s"));
    EXPECT_NE(waitForSettled(table, samples), samples) << "View > Status Plots shows the plots";
    screenshot(QStringLiteral("status-plots"));

    const auto preferences =
        openFromMenu(QStringLiteral("alt+c"), QStringLiteral("p"), exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(preferences) << "Configure > Preferences opens from the run-samples window";
    screenshot(QStringLiteral("preferences"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));

    EXPECT_EQ(exitDeclining(main->rect), 0) << programErrors();
}

} // namespace

} // namespace person
