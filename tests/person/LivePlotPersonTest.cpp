// Watching a run as a person does: with system LC1 connected and a set running, View > Status Plots shows
// the plots, and the detector's trace grows in them while the set injects.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

const QRect kLivePlotLineMethodSetCell(290, 119, 185, 17);
// The plots fill the window between its bars: this part of it lies inside the first plot.
const QRect kLivePlotArea(200, 160, 600, 200);

// The first curve's pen is blue (0, 0, 192): the pixels of the picture drawn with it (the trace and its
// line in the legend).
int firstPenPixels(const QImage& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.blue() > 150 && c.red() < 80 && c.green() < 80 ? 1 : 0;
        }
    return count;
}

using LivePlotPersonTest = PersonTest;

TEST_F(LivePlotPersonTest, StatusPlotsShowTheTracesOfTheRunningSet)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    QThread::msleep(500);
    desktop->click(main->rect.topLeft() + kLivePlotLineMethodSetCell.center());
    desktop->type(QStringLiteral("Assay"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("Return"));

    QThread::sleep(5);
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("r"));
    const auto run = desktop->waitFor(exactly(QStringLiteral("Run Sample Set")), 60s);
    ASSERT_TRUE(run) << "the run dialog opens: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*run));
    desktop->type(QStringLiteral("Watched set"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Run Sample Set")), 60s)) << "OK queues the set";

    // View > Status Plots: the last item of the View menu.
    desktop->press(QStringLiteral("alt+v"));
    QThread::msleep(500);
    desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    QThread::msleep(500);
    const QRect plot = kLivePlotArea.translated(main->rect.topLeft());
    const QImage first = desktop->grab(plot);
    screenshot(QStringLiteral("plots"));

    // The trace grows with every status while the set injects.
    const int legendOnly = firstPenPixels(first);
    const QDeadlineTimer deadline(90s);
    QImage drawn = first;
    while (!deadline.hasExpired() && firstPenPixels(drawn) <= legendOnly + 20) {
        QThread::msleep(1000);
        drawn = desktop->grab(plot);
    }
    screenshot(QStringLiteral("trace"));
    EXPECT_GT(firstPenPixels(drawn), legendOnly + 20)
        << "a trace is drawn: " << session.errors(*kestrawn).toStdString();
    QThread::sleep(7);
    const QImage later = desktop->grab(plot);
    EXPECT_GT(firstPenPixels(later), firstPenPixels(drawn)) << "the trace grows as the set is acquired";
    screenshot(QStringLiteral("later"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
