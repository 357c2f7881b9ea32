// Watching a run as a person does: with system LC1 connected and a set running, View > Status Plots shows
// the plots, and the detectors' traces grow in them while the set injects. A plot's menu hides it, and
// ticking its trace in the channel choices brings it back.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>
#include <utility>

namespace person {

namespace {

// The plots fill the window between its bars: this part of it lies inside the first plot.
const QRect kLivePlotArea(200, 160, 600, 200);

// In the channel choices: the Shown cell of the second row, and OK.
const QPoint kLivePlotSecondRowShown(247, 123);
const QPoint kLivePlotSheetOk(233, 318);

// The first plot's drawing area left of its legend; the plot properties' Y Scale tab and upper limit.
const QRect kFirstPlotData(200, 78, 680, 64);
const QPoint kPropertiesScaleTab(165, 20);
const QPoint kPropertiesUpperLimit(180, 90);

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

// The first and last picture rows holding the first pen; (-1, -1) when none does.
std::pair<int, int> firstPenRows(const QImage& shot)
{
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 80 && c.green() < 80) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
            }
        }
    return rows;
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

        // View > Status Plots by its access keys.
        desktop->press(QStringLiteral("alt+v"));
        desktop->press(QStringLiteral("s"));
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
    // Autoscaled, the first plot's trace rises from its foot to its top.
    const QRect firstPlot = kFirstPlotData.translated(main->rect.topLeft());
    const auto autoscaled = firstPenRows(desktop->grab(firstPlot));
    EXPECT_GT(autoscaled.second - autoscaled.first, 30) << "the trace spans the plot";

    // The plot's menu: Plot Properties.
    desktop->click(firstPlot.center(), Desktop::Button::Right);
    QThread::msleep(700);
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Plot Properties")), 30s);
    ASSERT_TRUE(sheet) << "the plot properties open: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    screenshot(QStringLiteral("sheet"));
    // The Y Scale tab, then the page by keyboard: autoscale off, a scale far wider than the trace.
    desktop->click(sheet->rect.topLeft() + kPropertiesScaleTab);
    QThread::msleep(500);
    // The limits' labels have no access key (their fields are off while the box is ticked): a click takes
    // the upper one, Tab the lower.
    desktop->press(QStringLiteral("alt+t"));
    QThread::msleep(300);
    desktop->click(sheet->rect.topLeft() + kPropertiesUpperLimit);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("100000"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("-100000"));
    QThread::msleep(300);
    screenshot(QStringLiteral("typed"));
    // Apply: the plot takes the scale while the properties stay open; the trace lies flat at zero.
    const QImage before = desktop->grab(firstPlot);
    desktop->press(QStringLiteral("alt+a"));
    const auto applied = firstPenRows(waitForSettled(firstPlot, before));
    screenshot(QStringLiteral("applied"));
    EXPECT_TRUE(desktop->find(exactly(QStringLiteral("Plot Properties")))) << "Apply leaves the sheet open";
    EXPECT_GE(applied.first, 0) << "the trace is still drawn";
    EXPECT_LE(applied.second - applied.first, 3) << "flat at zero, halfway up the fixed scale";
    EXPECT_GT(applied.first, autoscaled.first + 15);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Plot Properties")), 30s));
    QThread::msleep(4000);
    screenshot(QStringLiteral("fixed"));
    const auto kept = firstPenRows(desktop->grab(firstPlot));
    EXPECT_LE(kept.second - kept.first, 3) << "the next statuses keep the fixed scale";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
