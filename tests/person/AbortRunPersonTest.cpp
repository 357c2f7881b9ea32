// Aborting a run as a person does: while the set injects, Abort on the run-samples tool bar, Down to
// stop after the current line, Return, and the sign-off typed: the system stops the set.
#include "LabRows.h"
#include "PersonTest.h"

#include <QThread>
#include <optional>

namespace person {

namespace {

using AbortRunPersonTest = PersonTest;

TEST_F(AbortRunPersonTest, AbortOnTheToolBarDownReturnAndTheSignOffStopTheRun)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    typeAssayLine(*main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Stopped early")));

    // The button is enabled once a status says the set injects.
    const std::optional<QPoint> abort = waitForAbortButton(main->rect);
    ASSERT_TRUE(abort) << "Abort is enabled while the set injects";
    desktop->click(*abort);
    const auto choice = desktop->waitFor(exactly(QStringLiteral("Abort")), 30s);
    ASSERT_TRUE(choice) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*choice));
    screenshot(QStringLiteral("choice"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));

    const auto signOff = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(signOff) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->type(QStringLiteral("The vials were mixed up"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off")), 30s));

    // The system took the stop after the current line (its kind 2).
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 93 AND TEXT2 = ?",
                              QStringLiteral("2")))
        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("stopped"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
