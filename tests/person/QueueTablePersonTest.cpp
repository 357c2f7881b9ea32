// The queue table as a person uses it outside the edition: two sets queued behind each other, the queue
// tab from the View menu, the waiting set renamed in its cell, and the running set aborted: the system
// starts the waiting set under its new name.
#include "LabRows.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

// The name cell of the queue's second row: the set waiting behind the running one.
const QPoint kWaitingNameCell(241, 148);
// Abort on the run-samples tool bar.
const QPoint kAbortButton(362, 58);

class QueueTablePersonTest : public PersonTest
{
};

TEST_F(QueueTablePersonTest, AWaitingSetRenamedInTheQueueRunsUnderItsNewName)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    typeAssayLine(*main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("First")));
    // The system stores the set as it starts it; the same lines then go into the queue behind it.
    ASSERT_TRUE(
        waitForLabRow(session.labFolder(), "SELECT 1 FROM SAMPLESET WHERE NAME = ?", QStringLiteral("First")))
        << session.errors(*kestrawn).toStdString();
    QThread::sleep(3);
    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("m"));
    QThread::sleep(1);
    typeAssayLine(*main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Second")));

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("q"));
    QThread::sleep(12);
    screenshot(QStringLiteral("queue"));

    // Typing into the waiting set's name replaces it; Return sends it to the system.
    desktop->click(main->rect.topLeft() + kWaitingNameCell);
    QThread::msleep(500);
    desktop->type(QStringLiteral("Renamed"));
    desktop->press(QStringLiteral("Return"));
    QThread::sleep(3);
    screenshot(QStringLiteral("renamed"));

    // The running set stops at once; the system starts the waiting one under its new name.
    desktop->click(main->rect.topLeft() + kAbortButton);
    const auto choice = desktop->waitFor(exactly(QStringLiteral("Abort")), 30s);
    ASSERT_TRUE(choice) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*choice));
    desktop->press(QStringLiteral("Return"));
    const auto signOff = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(signOff) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->type(QStringLiteral("Wrong vials"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off")), 30s));
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM SAMPLESET WHERE NAME = ?",
                              QStringLiteral("Renamed")))
        << session.errors(*kestrawn).toStdString();
    QThread::sleep(12);
    screenshot(QStringLiteral("next"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
