// Every top-level menu of the project window (the start without a system), opened by its access key as a
// person opens it, one screenshot each, so that the menus can be looked at in <build>/person-screens.
#include "PersonTest.h"

namespace person {

namespace {

class MenuGalleryPersonTest : public PersonTest
{
protected:
    // Opens each menu by Alt and its key, looks that the screen changed, saves it and closes the menu.
    void openEachMenu(const ShownWindow& main, const QString& mode,
                      const QList<QPair<QString, QString>>& menus)
    {
        for (const auto& [key, title] : menus) {
            const QImage closed = desktop->grab(main.rect);
            desktop->press(QStringLiteral("alt+") + key);
            const QImage open = waitForSettled(main.rect, closed);
            EXPECT_NE(open, closed) << qPrintable(mode) << ": Alt+" << qPrintable(key) << " opens no menu";
            screenshot(mode + u'-' + title);
            desktop->press(QStringLiteral("Escape"));
            waitForPicture(main.rect, closed);
        }
    }
};

TEST_F(MenuGalleryPersonTest, EveryMenuOfTheProjectWindowOpensByItsAccessKey)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    openEachMenu(*main, QStringLiteral("project"),
                 {{"f", "File"},
                  {"e", "Edit"},
                  {"v", "View"},
                  {"p", "Process"},
                  {"g", "Go"},
                  {"c", "Configure"},
                  {"w", "Window"},
                  {"h", "Help"}});
}

} // namespace

} // namespace person
