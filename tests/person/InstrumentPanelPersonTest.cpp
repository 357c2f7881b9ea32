// The instruments' own pages as a person meets them: with system LC2 connected (a detector and an
// autosampler driven through their own proxies), the run-samples window shows each instrument's control
// panel in a bar at its bottom and still takes the keyboard; a click on the detector panel's Lamp On button
// is sent to the instrument. A right click on a line of the sample table offers the instruments' parameter
// pages; the detector's opens in a dialog, a value typed into its page and OK keep it with the line, and
// the page shows it again when opened once more.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

const QString kLineEditorTitle = QStringLiteral("Instrument 7 - Line Parameters");
// Places in the main window as the run-samples window first shows on LC2: the two panel bars side by
// side at the bottom, and the detector panel's Lamp On button with the text beside it that says what was
// sent.
const QRect kPanelBars(160, 500, 780, 180);
const QPoint kLampOnButton(230, 600);
const QRect kSentText(330, 590, 150, 20);
// The first line's row heading.
const QPoint kFirstRowHeading(207, 127);
// Places in the line editor, from its top left corner: the wavelength field of the detector's page and
// the OK button.
const QRect kWavelengthField(200, 60, 80, 20);
const QPoint kEditorOk(160, 300);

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
    // Waits until the screen's rectangle shows text; false when the time is up.
    bool waitForText(const QRect& onScreen, std::chrono::milliseconds timeout = 30s) const
    {
        const QDeadlineTimer deadline(timeout);
        while (!showsText(desktop->grab(onScreen))) {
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

    // Right click on the first line, then the menu's parameter pages and the detector's by the keyboard.
    std::optional<ShownWindow> openTheDetectorsLineEditor(const ShownWindow& main)
    {
        desktop->click(main.rect.topLeft() + kFirstRowHeading);
        desktop->click(main.rect.topLeft() + kFirstRowHeading, Desktop::Button::Right);
        QThread::msleep(500);
        screenshot(QStringLiteral("menu"));
        desktop->press(QStringLiteral("Down"));
        desktop->press(QStringLiteral("Right"));
        QThread::msleep(300);
        desktop->press(QStringLiteral("Return"));
        return desktop->waitFor(exactly(kLineEditorTitle), 60s);
    }
};

TEST_F(InstrumentPanelPersonTest, PanelsShowInRunSamplesAndALinesParametersAreEditedInTheInstrumentsPage)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectThePanelSystem(main));
    const QRect bars = kPanelBars.translated(main->rect.topLeft());
    ASSERT_TRUE(waitForText(bars, 90s)) << "the panels show: " << session.errors(*kestrawn).toStdString();
    // The pages' buttons are enabled once each page has its instrument's context.
    QThread::sleep(3);
    screenshot(QStringLiteral("panels"));

    // The first page made Qt give the main window a new native window; the keyboard stays there.
    main = desktop->waitFor(exactly(kProgram), 30s, kMainWindowAtLeast);
    ASSERT_TRUE(main);
    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << "the main window keeps the keyboard beside its panels";
    const QRect menuArea = kMenuArea.translated(main->rect.topLeft());
    const QImage closed = desktop->grab(menuArea);
    desktop->press(QStringLiteral("alt+f"));
    EXPECT_NE(waitForSettled(menuArea, closed), closed) << "alt+f opens the File menu";
    desktop->press(QStringLiteral("Escape"));
    waitForPicture(menuArea, closed);

    // The detector's panel sends Lamp On to its instrument.
    const QRect sent = kSentText.translated(main->rect.topLeft());
    EXPECT_FALSE(showsText(desktop->grab(sent)));
    desktop->click(main->rect.topLeft() + kLampOnButton);
    EXPECT_TRUE(waitForText(sent)) << "the panel says Lamp On was sent";
    screenshot(QStringLiteral("lamp-on"));

    // A line, then its parameters in the detector's page: a value typed and OK.
    typeAssayLine(*main);
    auto editor = openTheDetectorsLineEditor(*main);
    ASSERT_TRUE(editor) << "the context menu opens the detector's parameter page: "
                        << session.errors(*kestrawn).toStdString();
    const QRect field = kWavelengthField.translated(editor->rect.topLeft());
    QThread::sleep(3); // the page loads
    screenshot(QStringLiteral("editor"));
    EXPECT_FALSE(showsText(desktop->grab(field))) << "a new line has no parameters";
    desktop->click(field.center());
    desktop->type(QStringLiteral("254"));
    QThread::msleep(300);
    screenshot(QStringLiteral("typed"));
    desktop->click(editor->rect.topLeft() + kEditorOk);
    ASSERT_TRUE(desktop->waitGone(exactly(kLineEditorTitle))) << "OK takes what the page answers";

    // Opened again, the page shows what the line keeps.
    editor = openTheDetectorsLineEditor(*main);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(waitForText(kWavelengthField.translated(editor->rect.topLeft())))
        << "the line keeps the typed wavelength";
    screenshot(QStringLiteral("kept"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(kLineEditorTitle)));
}

} // namespace

} // namespace person
