// After a modal dialog closes, the main window shows what it showed before: the window the person was
// in stays the active one, as it does when a dialog closes under Win32. While the dialog is open the
// window behind it keeps showing its content.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

using ModalReturnTest = PersonTest;

// Whether every pixel of the picture has one colour: a window that was never painted.
bool oneColour(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != pixels.pixel(0, 0))
                return false;
    return true;
}

TEST_F(ModalReturnTest, ClosingThePreferencesKeepsTheWindowThePersonWasIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(showSampleSets(main, kProjectTable));
    ASSERT_TRUE(main);
    // The Go menu can come up again after the switch; Escape closes it.
    desktop->press(QStringLiteral("Escape"));
    const QImage before = waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("before"));

    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << "Configure > Preferences opens the preferences";
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    EXPECT_TRUE(desktop->find(exactly(kProgram))) << "the main window keeps its title";
    EXPECT_EQ(waitForPicture(main->rect, before), before) << "the main window shows what it showed before";
    screenshot(QStringLiteral("after"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ModalReturnTest, TheRunSamplesWindowStaysPaintedBehindThePreferences)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    ASSERT_TRUE(main);
    // The tool bar, the tabs and the table's headings of the run-samples window, above where the sheet
    // opens.
    const QRect behind(main->rect.topLeft() + QPoint(210, 45), QSize(400, 110));
    // Back to the run-samples window from another mode, as a person goes between them.
    desktop->click(main->rect.topLeft() + kProjectLinkPlace);
    const QImage project = waitForSettled(behind, QImage());
    desktop->click(main->rect.topLeft() + kRunSamplesLinkPlace);
    waitForSettled(behind, project);

    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << "Configure > Preferences opens the preferences";
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    ASSERT_FALSE(sheet->rect.intersects(behind)) << "the sheet covers the place looked at";
    const QImage shown = waitForSettled(behind, QImage());
    screenshot(QStringLiteral("behind-the-sheet"));
    EXPECT_FALSE(oneColour(shown)) << "the run-samples window behind the sheet is blank";

    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
