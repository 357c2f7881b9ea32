// The instruments' own pages as a person meets them: with system LC2 chosen in Select System by the
// keyboard, the run-samples window comes forward with each instrument's control panel in a bar of its
// own, and a click on the detector panel's Lamp On button is sent to the simulated instrument.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// Places in the main window as the run-samples window first shows on LC2: the two panel bars side by
// side, and the detector panel's Lamp On button with the text beside it that says what was sent.
const QRect kPanelBars(211, 227, 696, 156);
const QPoint kLampOnButton(255, 312);
const QRect kSentText(382, 300, 150, 22);

bool showsText(const QImage& area)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (QColor(area.pixelColor(x, y)).lightness() < 90)
                return true;
    return false;
}

class InstrumentPanelPersonTest : public PersonTest
{
protected:
    // Waits until the screen's rectangle shows text (or, with `shown` false, none); false when the time
    // is up.
    bool waitForText(const QRect& onScreen, std::chrono::milliseconds timeout = 30s, bool shown = true) const
    {
        const QDeadlineTimer deadline(timeout);
        while (showsText(desktop->grab(onScreen)) != shown) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // The second system offered, LC2, by the keyboard; `main` is the main window once it shows.
    void connectThePanelSystem(std::optional<ShownWindow>& main)
    {
        const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
        ASSERT_TRUE(select) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*select));
        desktop->press(QStringLiteral("Home"));
        desktop->press(QStringLiteral("Down"));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s))
            << "system LC2 connects: " << session.errors(*kestrawn).toStdString();
        main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    }
};

TEST_F(InstrumentPanelPersonTest, PanelsShowInRunSamplesAndAPageButtonReachesItsInstrument)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectThePanelSystem(main));
    const QRect bars = kPanelBars.translated(main->rect.topLeft());
    const QRect lampOn(main->rect.topLeft() + kLampOnButton - QPoint(30, 6), QSize(60, 12));
    const QRect sent = kSentText.translated(main->rect.topLeft());
    // The bars beneath the table take their places while the pages load; the panels have theirs once
    // the Lamp On button shows and nothing has been sent yet.
    ASSERT_TRUE(waitForText(bars, 90s)) << "the panels show: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(waitForText(lampOn, 60s)) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(waitForText(sent, 30s, false)) << "nothing is sent before the button is clicked";
    // The pages' buttons are enabled once each page has its instrument's context.
    QThread::sleep(3);
    screenshot(QStringLiteral("panels"));

    // The detector's panel sends Lamp On to its simulated instrument and says so once it took it.
    desktop->click(main->rect.topLeft() + kLampOnButton);
    EXPECT_TRUE(waitForText(sent)) << "the panel says Lamp On was sent";
    screenshot(QStringLiteral("lamp-on"));
}

} // namespace

} // namespace person
