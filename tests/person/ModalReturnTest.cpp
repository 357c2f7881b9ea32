// After a modal dialog closes, the main window shows what it showed before: the window the person was
// in stays the active one, as it does when a dialog closes under Win32.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

class ModalReturnTest : public PersonTest
{
protected:
    // Waits until the rectangle shows the picture again; false when it still differs at the end.
    bool waitForPicture(const QRect& area, const QImage& picture) const
    {
        const QDeadlineTimer deadline(10s);
        while (desktop->grab(area) != picture) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(50);
        }
        return true;
    }
};

TEST_F(ModalReturnTest, ClosingThePreferencesKeepsTheWindowThePersonWasIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    // Let the first painting settle before taking the picture to compare with.
    QThread::msleep(1000);
    const QImage before = desktop->grab(main->rect);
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
    EXPECT_TRUE(waitForPicture(main->rect, before)) << "the main window shows what it showed before";
    screenshot(QStringLiteral("after"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
