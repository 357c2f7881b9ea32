// Editing the running set as a person does: while the set injects, Run > Pause and Edit and OK; the polls
// go on while the person looks at the lines; then Run > New Sample Set Method asks how the set goes on,
// "Run the Edited Sample Set" and OK in the run dialog: the system runs the edited set in its place.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <optional>

namespace person {

namespace {

// A message box of the program: a window of its title smaller than the main window.
std::optional<ShownWindow> waitForProgramMessage(const Desktop& desktop, const ShownWindow& main)
{
    const QDeadlineTimer deadline(30s);
    while (!deadline.hasExpired()) {
        for (const ShownWindow& shown : desktop.windows())
            if (shown.title == kProgram && shown.id != main.id && shown.rect.width() < main.rect.width())
                return shown;
        QThread::msleep(200);
    }
    return std::nullopt;
}

using PauseEditRunPersonTest = PersonTest;

TEST_F(PauseEditRunPersonTest, PauseAndEditThenRunTheEditedSetReplacesTheRunningOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    typeAssayLine(*main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Edited on the way")));
    ASSERT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM SAMPLESET WHERE NAME = ?",
                              QStringLiteral("Edited on the way")))
        << "the set runs: " << session.errors(*kestrawn).toStdString();

    // Pause and Edit is offered once the program has read the queue with the running set in it.
    QThread::sleep(12);
    // Run > Pause and Edit.
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("p"));
    const auto ask = waitForProgramMessage(*desktop, *main);
    ASSERT_TRUE(ask) << "Pause and Edit asks first: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*ask));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(
        waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = ?", QStringLiteral("94")))
        << "the system pauses the set: " << session.errors(*kestrawn).toStdString();
    // The person reads the lines for a while; the status polls meanwhile leave the edit as it is.
    QThread::sleep(12);
    screenshot(QStringLiteral("editing"));

    // File > New Sample Set Method leaves the edit.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("n"));
    const auto exit = desktop->waitFor(exactly(QStringLiteral("Running Sample Set Edited")), 30s);
    ASSERT_TRUE(exit) << "leaving the edit asks how the set goes on: "
                      << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*exit));
    QThread::msleep(500); // painted
    screenshot(QStringLiteral("how-it-goes-on"));
    desktop->press(QStringLiteral("alt+r"));
    const auto replace = desktop->waitFor(exactly(QStringLiteral("Run Sample Set")), 60s);
    ASSERT_TRUE(replace) << "the run dialog opens for the edited set: "
                         << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*replace));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Run Sample Set")), 60s));

    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 91 AND TEXT2 = ?",
                              QStringLiteral("Edited on the way")))
        << "the system runs the edited set in place of the running one: "
        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("replaced"));

    // The edited set is stopped from the tool bar before the program ends; between injections the
    // stop asks for no kind.
    const std::optional<QPoint> abort = waitForAbortButton(main->rect);
    ASSERT_TRUE(abort) << "Abort is enabled while the set runs";
    desktop->click(*abort);
    const auto asked = desktop->waitFor(QRegularExpression(QStringLiteral("Abort|Sign Off")), 30s);
    ASSERT_TRUE(asked) << session.errors(*kestrawn).toStdString();
    if (asked->title == QStringLiteral("Abort")) {
        ASSERT_TRUE(desktop->waitForKeyboard(*asked));
        desktop->press(QStringLiteral("Return"));
    }
    const auto signOff = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(signOff) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->type(QStringLiteral("Edit tried out"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off")), 30s));
    EXPECT_TRUE(
        waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = ?", QStringLiteral("93")))
        << "the system stops the set: " << session.errors(*kestrawn).toStdString();
    QThread::sleep(12);

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
