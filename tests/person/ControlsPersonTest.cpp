// The controls as a person works them with the keyboard and the mouse, in a small program of their own
// (kw-person-controls): a tree item's label edited in place with F2, typing and Return; a check list
// box's item ticked with Space; a tool bar dragged off its row, where it floats in a small frame of its
// own, and dragged back by that frame's caption onto the top of the window, where it docks again. The
// program writes what became of them to a state file, which the test reads.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace person {

namespace {

// Where the controls lie in the program's window: the tool bar's grip at the left end of its row, the
// tree's first item and the check list box's first item.
const QPoint kBarGrip(3, 12);
const QPoint kFirstTreeItem(60, 20);
const QPoint kFirstCheckItem(380, 40);

class ControlsPersonTest : public PersonTest
{
protected:
    QString statePath() const { return session.home() + QStringLiteral("/controls-state.txt"); }

    // Waits until the state file holds `line`; what it held last.
    QString waitForState(const QString& line, std::chrono::milliseconds timeout = 10s) const
    {
        QString state;
        const QDeadlineTimer deadline(timeout);
        do {
            QFile file(statePath());
            if (file.open(QIODevice::ReadOnly)) {
                state = QString::fromUtf8(file.readAll());
                if (state.split('\n').contains(line)) {
                    break;
                }
            }
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return state;
    }
};

TEST_F(ControlsPersonTest, ALabelEditedWithF2ATickWithSpaceAndAToolBarFloatedAndDockedAgain)
{
    QProcess& program = session.start(QStringLiteral("kw-person-controls"), {statePath()});
    const auto window = desktop->waitFor(exactly(QStringLiteral("Controls")), 60s);
    ASSERT_TRUE(window) << session.errors(program).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*window));
    ASSERT_TRUE(waitForState(QStringLiteral("bar docked")).contains(QStringLiteral("label Injection 1")));
    const QPoint origin = window->rect.topLeft();

    // The tree has the keyboard with its first item selected: F2 opens the label for typing.
    desktop->press(QStringLiteral("F2"));
    QThread::msleep(300);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Renamed"));
    screenshot(QStringLiteral("label-typed"));
    desktop->press(QStringLiteral("Return"));
    const QString renamed = waitForState(QStringLiteral("label Renamed"));
    EXPECT_TRUE(renamed.startsWith(QStringLiteral("label Renamed\nlabel Injection 2\n")))
        << renamed.toStdString();

    // A click on the first field's name selects it; Space ticks it.
    desktop->click(origin + kFirstCheckItem);
    desktop->press(QStringLiteral("space"));
    const QString ticked = waitForState(QStringLiteral("check 1"));
    EXPECT_TRUE(ticked.contains(QStringLiteral("check 1\ncheck 0\ncheck 0\n"))) << ticked.toStdString();
    screenshot(QStringLiteral("ticked"));

    // The bar dragged by its grip into the middle of the window floats in a frame titled with its name.
    desktop->drag(origin + kBarGrip, origin + QPoint(300, 250));
    const auto floating = desktop->waitFor(exactly(QStringLiteral("Standard")), 10s);
    ASSERT_TRUE(floating) << "the bar floats in a frame of its own";
    EXPECT_TRUE(waitForState(QStringLiteral("bar floating")).contains(QStringLiteral("bar floating")));
    screenshot(QStringLiteral("bar-floating"));

    // Its caption dragged onto the top of the window docks it again.
    desktop->drag(floating->rect.topLeft() + QPoint(20, 6), origin + QPoint(120, 8));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Standard")), 10s));
    EXPECT_TRUE(waitForState(QStringLiteral("bar docked")).contains(QStringLiteral("bar docked")));
    screenshot(QStringLiteral("bar-docked"));

    program.terminate();
    Session::waitForExit(program);
}

} // namespace

} // namespace person
