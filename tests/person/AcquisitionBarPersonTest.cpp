// The acquisition bar in the project window by mouse and keyboard: the person switches the live plot's
// scrolling window on, right-clicks the plot, types a width of 20 minutes and presses Return; the plot
// then spans 20 minutes, and the program keeps the width when it exits.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

// The bar's time-window check box and its live plot, from the bottom left corner of the main window as
// it first shows the project window.
const QPoint kTimeWindowCheckFromBottomLeft(629, -34);
const QPoint kPlotFromBottomLeft(729, -81);
const QSize kPlotSize(120, 52);
// The width the person types, as the little-endian double the bar's record keeps it in (hex).
const QString kTwentyMinutesStored = QStringLiteral("0000000000003440");

class AcquisitionBarPersonTest : public PersonTest
{
protected:
    static QPoint at(const ShownWindow& main, QPoint fromBottomLeft)
    {
        return QPoint(main.rect.left(), main.rect.bottom()) + fromBottomLeft;
    }
};

TEST_F(AcquisitionBarPersonTest, ARightClickOnThePlotSetsTheWidthOfItsTimeWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(showSampleSets(main, kProjectTable));
    // Without a system the acquisition bars start hidden; Configure shows them again.
    const QImage hidden = desktop->grab(main->rect);
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("a"));
    waitForSettled(main->rect, hidden);
    screenshot(QStringLiteral("project-window"));

    // The scrolling window on: with nothing acquired yet the plot still shows its first minute.
    const QRect plot(at(*main, kPlotFromBottomLeft), kPlotSize);
    const QRect check(at(*main, kTimeWindowCheckFromBottomLeft) - QPoint(8, 8), QSize(16, 16));
    const QImage unchecked = desktop->grab(check);
    desktop->click(check.center());
    EXPECT_NE(waitForSettled(check, unchecked), unchecked) << "the time-window check box takes the click";
    const QImage oneMinute = desktop->grab(plot);

    desktop->click(plot.center(), Desktop::Button::Right);
    const auto edit = desktop->waitFor(exactly(QStringLiteral("Time Window")));
    ASSERT_TRUE(edit) << "a right click on the plot asks for the width";
    ASSERT_TRUE(desktop->waitForKeyboard(*edit));
    screenshot(QStringLiteral("time-window"));
    desktop->type(QStringLiteral("20"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Time Window"))));
    const QImage twentyMinutes = waitForSettled(plot, oneMinute);
    EXPECT_NE(twentyMinutes, oneMinute) << "the plot spans the new width";
    screenshot(QStringLiteral("twenty-minutes"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(
        labHasRow(session.labFolder(),
                  "SELECT 1 FROM PREFERENCES WHERE OWNER = 'KestrawnAcquisitionBar' AND NAME = 'V5.0' "
                  "AND instr(hex(CONTENT), ?) > 0",
                  kTwentyMinutesStored))
        << "the bar keeps the width the person typed";
}

} // namespace

} // namespace person
