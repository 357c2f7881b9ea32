// The instruments' own pages as a person meets them: with system LC2 chosen in Select System by the
// keyboard, the run-samples window comes forward with each instrument's control panel in a bar of its
// own, the keys typed still reach the window once the pages show, and a click on the detector panel's
// Lamp On button is sent to the simulated instrument. The sample table's context menu opens the
// detector's line-parameter page, where a value typed and OK stay with the line.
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
// The detector's line-parameter editor, titled after its instrument: places from its top left corner
// (the page's title and its wavelength field) and its OK button from its bottom right corner.
const QString kLineEditorTitle = QStringLiteral("Instrument 7 - Line Parameters");
const QRect kPageTitle(14, 12, 80, 24);
const QRect kWavelengthField(133, 49, 84, 12);
const QPoint kOkFromBottomRight(-243, -25);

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

    // The bars beneath the table take their places while the pages load; the panels have theirs once
    // the Lamp On button shows and nothing has been sent yet.
    void waitForPanels(const ShownWindow& main) const
    {
        const QRect lampOn(main.rect.topLeft() + kLampOnButton - QPoint(30, 6), QSize(60, 12));
        ASSERT_TRUE(waitForText(kPanelBars.translated(main.rect.topLeft()), 90s))
            << "the panels show: " << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(waitForText(lampOn, 60s)) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(waitForText(kSentText.translated(main.rect.topLeft()), 30s, false))
            << "nothing is sent before the button is clicked";
        // The pages' buttons are enabled once each page has its instrument's context.
        QThread::sleep(3);
    }
};

TEST_F(InstrumentPanelPersonTest, PanelsShowInRunSamplesAndAPageButtonReachesItsInstrument)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectThePanelSystem(main));
    ASSERT_NO_FATAL_FAILURE(waitForPanels(*main));
    screenshot(QStringLiteral("panels"));

    // The pages came into a window already shown and having the keyboard: it keeps it, so Alt+F opens
    // the File menu with no click first. The window is looked up again, since its X window may be new.
    const auto shown = desktop->waitFor(exactly(kProgram), 10s, kMainWindowAtLeast);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(desktop->waitForKeyboard(*shown)) << "the main window still has the keyboard";
    const QRect menu = kMenuArea.translated(main->rect.topLeft());
    const QImage closed = desktop->grab(menu);
    desktop->press(QStringLiteral("alt+f"));
    EXPECT_TRUE(waitForSettled(menu, closed) != closed) << "Alt+F opens the File menu";
    screenshot(QStringLiteral("file-menu"));
    // Escape closes the menu and leaves the menu bar.
    desktop->press(QStringLiteral("Escape"));
    desktop->press(QStringLiteral("Escape"));
    waitForSettled(menu, QImage());

    // The detector's panel sends Lamp On to its simulated instrument and says so once it took it.
    desktop->click(main->rect.topLeft() + kLampOnButton);
    EXPECT_TRUE(waitForText(kSentText.translated(main->rect.topLeft()))) << "the panel says Lamp On was sent";
    screenshot(QStringLiteral("lamp-on"));
}

TEST_F(InstrumentPanelPersonTest, AValueTypedIntoTheDetectorsLinePageStaysWithTheLine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectThePanelSystem(main));
    ASSERT_NO_FATAL_FAILURE(waitForPanels(*main));
    typeAssayLine(*main);
    const QRect firstLine = kFirstMethodSetCell.translated(main->rect.topLeft());
    ASSERT_TRUE(waitForText(firstLine, 10s)) << "the line is typed";

    // The first line's menu, the instruments' parameters, the detector: its page opens on the line.
    const auto openTheEditor = [&]() -> std::optional<ShownWindow> {
        desktop->click(firstLine.center(), Desktop::Button::Right);
        QThread::msleep(500);
        desktop->press(QStringLiteral("Down"));
        desktop->press(QStringLiteral("Right"));
        desktop->press(QStringLiteral("Return"));
        return desktop->waitFor(exactly(kLineEditorTitle), 30s);
    };
    auto editor = openTheEditor();
    ASSERT_TRUE(editor) << "the line editor opens: " << session.errors(*kestrawn).toStdString();
    const QRect wavelength = kWavelengthField.translated(editor->rect.topLeft());
    ASSERT_TRUE(waitForText(kPageTitle.translated(editor->rect.topLeft()), 60s)) << "the page shows";
    EXPECT_TRUE(waitForText(wavelength, 5s, false)) << "a line without parameters shows none";
    ASSERT_TRUE(desktop->waitForKeyboard(*editor));
    // The engine shows the page a moment before it takes clicks into it.
    QThread::sleep(3);
    desktop->click(wavelength.center());
    desktop->type(QStringLiteral("254"));
    ASSERT_TRUE(waitForText(wavelength, 10s)) << "the value typed shows";
    screenshot(QStringLiteral("line-typed"));
    desktop->click(editor->rect.bottomRight() + kOkFromBottomRight);
    ASSERT_TRUE(desktop->waitGone(exactly(kLineEditorTitle), 30s)) << "OK takes the page's answer";

    // Opened again, the page shows the value the line now holds; Cancel leaves it.
    editor = openTheEditor();
    ASSERT_TRUE(editor) << "the line editor opens again: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(waitForText(kPageTitle.translated(editor->rect.topLeft()), 60s)) << "the page shows";
    EXPECT_TRUE(waitForText(kWavelengthField.translated(editor->rect.topLeft()), 30s))
        << "the line keeps the wavelength typed";
    screenshot(QStringLiteral("line-again"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(kLineEditorTitle), 30s)) << "Escape cancels the editor";
}

} // namespace

} // namespace person
