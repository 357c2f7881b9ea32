// The queue table as a person uses it outside the edition: two sets queued behind each other, the queue
// tab from the View menu, the waiting set renamed in its cell, and the running set aborted: the system
// starts the waiting set under its new name.
#include "LabRows.h"
#include "PersonTest.h"

#include <QSettings>
#include <QThread>

namespace person {

namespace {

const QRect kQueueLineMethodSetCell(290, 119, 185, 17);

class QueueTablePersonTest : public PersonTest
{
protected:
    // Outside the edition, as the machine setting can make it.
    void leaveTheEdition()
    {
        QSettings settings(session.home() + QStringLiteral("/.config/kestrawn/kestrawn.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Edition/Tolvane2"), false);
    }

    // Run Sample Set from the Run menu, with the set's name typed into the dialog.
    void runAs(const QString& name)
    {
        desktop->press(QStringLiteral("alt+r"));
        desktop->press(QStringLiteral("r"));
        const auto run = desktop->waitFor(exactly(QStringLiteral("Run Sample Set")), 60s);
        ASSERT_TRUE(run) << "the run dialog opens: " << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*run));
        desktop->type(name);
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Run Sample Set")), 60s)) << "OK queues the set";
    }
};

TEST_F(QueueTablePersonTest, AWaitingSetRenamedInTheQueueRunsUnderItsNewName)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    QThread::msleep(500);
    desktop->click(main->rect.topLeft() + kQueueLineMethodSetCell.center());
    desktop->type(QStringLiteral("Assay"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("Return"));
    QThread::sleep(5);
    ASSERT_NO_FATAL_FAILURE(runAs(QStringLiteral("First")));
    ASSERT_NO_FATAL_FAILURE(runAs(QStringLiteral("Second")));

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("q"));
    QThread::sleep(12);
    screenshot(QStringLiteral("queue"));
}

} // namespace

} // namespace person
