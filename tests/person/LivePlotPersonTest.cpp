// Watching a run as a person does: with system LC1 connected and a set running, View > Status Plots shows
// the plots, and the detectors' traces grow in them while the set injects. A plot's menu hides it, and
// ticking its trace in the channel choices brings it back.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// The plots fill the window between its bars: this part of it lies inside the first plot.
const QRect kLivePlotArea(200, 160, 600, 200);

// In the channel choices: the Shown cell of the second row, and OK.
const QPoint kLivePlotSecondRowShown(247, 123);
const QPoint kLivePlotSheetOk(233, 318);

// In the plot properties: the Y Scale tab.
const QPoint kPropertiesScaleTab(300, 40);

// The strip of the view where the plots' legends show their first curve's pen.
const QRect kLivePlotLegends(870, 60, 80, 290);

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

// How many legends show the first pen: runs of picture rows with its pixels.
int firstPenLegends(const QImage& strip)
{
    int legends = 0;
    bool inLegend = false;
    for (int y = 0; y < strip.height(); ++y) {
        bool pen = false;
        for (int x = 0; x < strip.width() && !pen; ++x) {
            const QColor c = strip.pixelColor(x, y);
            pen = c.blue() > 150 && c.red() < 80 && c.green() < 80;
        }
        legends += pen && !inLegend ? 1 : 0;
        inLegend = pen;
    }
    return legends;
}

// The topmost picture row holding the first pen, or -1 when none does.
int firstPenTop(const QImage& shot)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 80 && c.green() < 80)
                return y;
        }
    return -1;
}

class LivePlotPersonTest : public PersonTest
{
protected:
    // With LC1 connected and a set running, View > Status Plots; waits until the first plot draws a trace.
    // The part of the first plot watched, on the screen.
    QRect watchTheRunningSet(std::optional<ShownWindow>& main, QImage& drawn)
    {
        startAndLogOn();
        connectTheFirstSystem(main);
        if (!main)
            return {};
        typeAssayLine(*main);
        runSampleSetAs(QStringLiteral("Watched set"));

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
        drawn = first;
        while (!deadline.hasExpired() && firstPenPixels(drawn) <= legendOnly + 20) {
            QThread::msleep(1000);
            drawn = desktop->grab(plot);
        }
        screenshot(QStringLiteral("trace"));
        EXPECT_GT(firstPenPixels(drawn), legendOnly + 20)
            << "a trace is drawn: " << session.errors(*kestrawn).toStdString();
        return plot;
    }
};

TEST_F(LivePlotPersonTest, StatusPlotsShowTheTracesOfTheRunningSet)
{
    std::optional<ShownWindow> main;
    QImage drawn;
    const QRect plot = watchTheRunningSet(main, drawn);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(main);
    // Under load a status may take seconds; a new injection starts its trace again, so any change of
    // the trace shows the plot following the acquisition.
    const int drawnPixels = firstPenPixels(drawn);
    const QDeadlineTimer following(60s);
    QImage later = desktop->grab(plot);
    while (!following.hasExpired() && firstPenPixels(later) == drawnPixels) {
        QThread::msleep(1000);
        later = desktop->grab(plot);
    }
    EXPECT_NE(firstPenPixels(later), drawnPixels) << "the trace follows the set as it is acquired";
    screenshot(QStringLiteral("later"));

    // LC1's detectors, each in a plot of its own. A plot's menu hides it; the channel choices show its trace
    // again.
    EXPECT_EQ(firstPenLegends(desktop->grab(kLivePlotLegends.translated(main->rect.topLeft()))), 2);
    const QPoint firstPlot = plot.topLeft() + QPoint(300, 40);
    desktop->click(firstPlot, Desktop::Button::Right);
    QThread::msleep(700);
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("h"));
    waitForSettled(plot, later);
    screenshot(QStringLiteral("hidden"));
    const QImage hiddenLegends = desktop->grab(kLivePlotLegends.translated(main->rect.topLeft()));
    EXPECT_EQ(firstPenLegends(hiddenLegends), 1) << "one plot is left";
    desktop->click(firstPlot, Desktop::Button::Right);
    QThread::msleep(700);
    desktop->press(QStringLiteral("c"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Customize Channels")), 30s);
    ASSERT_TRUE(sheet) << "the channel choices open: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    screenshot(QStringLiteral("sheet"));
    // The hidden trace's Shown cell: a click takes it, F2 opens its check box, Space ticks it, Return keeps
    // it.
    desktop->click(sheet->rect.topLeft() + kLivePlotSecondRowShown);
    QThread::msleep(300);
    desktop->press(QStringLiteral("F2"));
    QThread::msleep(300);
    desktop->press(QStringLiteral("space"));
    QThread::msleep(300);
    screenshot(QStringLiteral("editing"));
    desktop->press(QStringLiteral("Return"));
    QThread::msleep(500);
    screenshot(QStringLiteral("ticked"));
    desktop->click(sheet->rect.topLeft() + kLivePlotSheetOk);
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Customize Channels")), 30s));
    const QRect legends = kLivePlotLegends.translated(main->rect.topLeft());
    const QImage shownAgain = waitForSettled(legends, hiddenLegends);
    EXPECT_EQ(firstPenLegends(shownAgain), 2) << "the trace ticked again is drawn in a plot of its own";
    screenshot(QStringLiteral("shown-again"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(LivePlotPersonTest, ThePlotPropertiesFixTheYScaleTypedOnTheirPage)
{
    std::optional<ShownWindow> main;
    QImage drawn;
    const QRect plot = watchTheRunningSet(main, drawn);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(main);
    // Autoscaled, the trace reaches well up into the plot.
    const int autoscaledTop = firstPenTop(drawn);

    // The plot's menu: Plot Properties.
    desktop->click(plot.topLeft() + QPoint(300, 40), Desktop::Button::Right);
    QThread::msleep(700);
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Plot Properties")), 30s);
    ASSERT_TRUE(sheet) << "the plot properties open: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    screenshot(QStringLiteral("sheet"));
    // The Y Scale tab, then the page by keyboard: autoscale off, limits far above the trace.
    desktop->click(sheet->rect.topLeft() + kPropertiesScaleTab);
    QThread::msleep(500);
    desktop->press(QStringLiteral("alt+t"));
    desktop->press(QStringLiteral("alt+u"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("100000"));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("-1"));
    QThread::msleep(300);
    screenshot(QStringLiteral("typed"));
    // Apply: the plot takes the scale while the properties stay open.
    desktop->press(QStringLiteral("alt+a"));
    const QImage applied = waitForSettled(plot, desktop->grab(plot));
    screenshot(QStringLiteral("applied"));
    EXPECT_TRUE(desktop->find(exactly(QStringLiteral("Plot Properties")))) << "Apply leaves the sheet open";
    const int appliedTop = firstPenTop(applied);
    EXPECT_GT(appliedTop, autoscaledTop + 40) << "the trace lies flat at the bottom of the fixed scale";
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Plot Properties")), 30s));
    QThread::msleep(4000);
    screenshot(QStringLiteral("fixed"));
    EXPECT_GE(firstPenTop(desktop->grab(plot)), appliedTop - 2) << "the next statuses keep the fixed scale";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
