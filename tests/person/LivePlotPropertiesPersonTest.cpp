// A plot's properties as a person uses them while a set runs: the plot's menu opens them, the Y Scale
// page switches the autoscale off and fixes the limits; equal limits are refused with a message, and a
// range that leaves room is taken.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// The plots fill the window between its bars: this part of it lies inside the first plot.
const QRect kPropertiesPlotArea(200, 160, 600, 200);
// In the properties: the Y Scale tab (the third), the upper and lower limits, OK.
const QPoint kPropertiesScaleTab(150, 18);
const QPoint kPropertiesUpperLimit(160, 78);
const QPoint kPropertiesLowerLimit(160, 106);

using LivePlotPropertiesPersonTest = PersonTest;

TEST_F(LivePlotPropertiesPersonTest, TheYScalePageFixesThePlotsLimits)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    typeAssayLine(*main);
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Scaled set")));

    // View > Status Plots, and wait for the plots to come up with the first acquiring status.
    desktop->press(QStringLiteral("alt+v"));
    QThread::msleep(500);
    desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    const QRect plot = kPropertiesPlotArea.translated(main->rect.topLeft());
    const QImage empty = desktop->grab(plot);
    waitForSettled(plot, empty);
    const QDeadlineTimer plotsUp(90s);
    while (!plotsUp.hasExpired() && desktop->grab(plot) == empty)
        QThread::msleep(1000);
    screenshot(QStringLiteral("plots"));

    desktop->click(plot.topLeft() + QPoint(300, 40), Desktop::Button::Right);
    QThread::msleep(700);
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Plot Properties")), 30s);
    ASSERT_TRUE(sheet) << "the plot's properties open: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->click(sheet->rect.topLeft() + kPropertiesScaleTab);
    QThread::msleep(500);
    screenshot(QStringLiteral("scale-page"));
    // Alt+A takes the autoscale off: the limits can be typed.
    desktop->press(QStringLiteral("alt+a"));
    QThread::msleep(300);
    desktop->click(sheet->rect.topLeft() + kPropertiesUpperLimit);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("5"));
    desktop->click(sheet->rect.topLeft() + kPropertiesLowerLimit);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("5"));
    screenshot(QStringLiteral("equal-limits"));
    desktop->press(QStringLiteral("Return"));
    const auto refusal = desktop->waitFor(exactly(kProgram), 30s);
    ASSERT_TRUE(refusal) << "equal limits are refused: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*refusal));
    screenshot(QStringLiteral("refused"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kProgram), 30s));
    desktop->click(sheet->rect.topLeft() + kPropertiesLowerLimit);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("-5"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Plot Properties")), 30s))
        << "a range that leaves room is taken";
    QThread::msleep(1000);
    screenshot(QStringLiteral("fixed-scale"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
