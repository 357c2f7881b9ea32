// An account an administrator marked for a new password, logged on by the keyboard: the log-on asks for
// the new password before the session opens; Cancel there logs nothing on and leaves the log-on dialog
// to try again; the new password typed twice and OK open the session, stored and audited.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

const QString kForcedNewPassword = QStringLiteral("plover58");

class ForcedPasswordPersonTest : public PersonTest
{
protected:
    // Waits for the new password's dialog and gives it the keyboard.
    std::optional<ShownWindow> newPasswordDialog()
    {
        const auto dialog = desktop->waitFor(exactly(QStringLiteral("New Password")), 60s);
        EXPECT_TRUE(dialog) << "the log-on asks for a new password: " << programErrors();
        if (dialog)
            EXPECT_TRUE(desktop->waitForKeyboard(*dialog));
        return dialog;
    }
};

TEST_F(ForcedPasswordPersonTest, TheMarkedAccountChoosesANewPasswordBeforeItsSessionOpens)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_TRUE(
        labStatement(session.labFolder(), "UPDATE USERS SET FORCENEWPW = 1 WHERE NAME = ?", kUser, false));
    ASSERT_NO_FATAL_FAILURE(logOn());

    // Cancel: back in the log-on dialog, nobody logged on.
    auto dialog = newPasswordDialog();
    ASSERT_TRUE(dialog);
    screenshot(QStringLiteral("new-password-asked"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("New Password"))));
    const auto logOnDialog = desktop->waitFor(exactly(QStringLiteral("Log On")));
    ASSERT_TRUE(logOnDialog) << "the log-on dialog stays after the new password was cancelled";
    ASSERT_TRUE(desktop->waitForKeyboard(*logOnDialog));
    EXPECT_FALSE(
        labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 154 AND USR = ?", kUser))
        << "nothing was logged on";

    // The password again, then the new one twice and Return.
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    dialog = newPasswordDialog();
    ASSERT_TRUE(dialog);
    const QImage empty = waitForSettled(dialog->rect, QImage());
    desktop->type(kForcedNewPassword);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kForcedNewPassword);
    waitForSettled(dialog->rect, empty);
    screenshot(QStringLiteral("new-password-typed"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("New Password"))));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s)) << "the session opens";
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << programErrors();
    waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("logged-on"));

    EXPECT_TRUE(
        labHasRow(session.labFolder(), "SELECT 1 FROM USERS WHERE FORCENEWPW = 0 AND NAME = ?", kUser));
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 37 AND TEXT2 = 'password' AND TEXT1 = ?",
                          kUser));
    EXPECT_TRUE(
        labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 154 AND USR = ?", kUser));

    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << programErrors();
}

} // namespace

} // namespace person
