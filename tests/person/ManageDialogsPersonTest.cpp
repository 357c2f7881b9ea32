// The laboratory administrator's manage dialogs, reached from the project window's Configure menu and
// worked with the keyboard: a project, a user and a system added from their lists, and the new user's
// account disabled again. Each change is stored and audited.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

class ManageDialogsPersonTest : public PersonTest
{
protected:
    // From the list, Tab to New and Space: the dialog of `title` once it has the keyboard.
    std::optional<ShownWindow> pressNew(const QString& title)
    {
        desktop->press(QStringLiteral("Tab"));
        desktop->press(QStringLiteral("space"));
        return waitForWindow(exactly(title));
    }

    // Looks at the list once the new row shows, then closes it with Escape.
    void closeList(const ShownWindow& list, const QImage& before, const QString& name,
                   const ShownWindow& main)
    {
        waitForSettled(list.rect, before);
        screenshot(name);
        desktop->press(QStringLiteral("Escape"));
        ASSERT_TRUE(desktop->waitGone(exactly(list.title)));
        ASSERT_TRUE(desktop->waitForKeyboard(main));
    }
};

TEST_F(ManageDialogsPersonTest, AProjectAUserAndASystemAddedFromTheirListsAndTheUserDisabled)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, QRect(200, 120, 300, 200));
    ASSERT_TRUE(main);

    // Projects: New, the name, Return.
    auto list = openFromMenu(QStringLiteral("alt+c"), QStringLiteral("o"),
                             exactly(QStringLiteral("Manage Projects")));
    ASSERT_TRUE(list) << "Configure > Manage Projects opens the list; "
                      << session.errors(*kestrawn).toStdString();
    QImage before = waitForSettled(list->rect, QImage());
    screenshot(QStringLiteral("projects"));
    auto dialog = pressNew(QStringLiteral("New Project"));
    ASSERT_TRUE(dialog);
    desktop->type(QStringLiteral("ASSAY"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *list, QStringLiteral("project-made")));
    ASSERT_NO_FATAL_FAILURE(closeList(*list, before, QStringLiteral("projects-after"), *main));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 30 AND TEXT1 = ?",
                          QStringLiteral("ASSAY")));

    // Users: New, name, full name, the user type (Down to the next), the password twice, the project
    // (Down to the first), Return; then Tab from New to Disable and Space.
    list =
        openFromMenu(QStringLiteral("alt+c"), QStringLiteral("c"), exactly(QStringLiteral("Manage Users")));
    ASSERT_TRUE(list) << "Configure > Manage User Accounts opens the list";
    before = waitForSettled(list->rect, QImage());
    dialog = pressNew(QStringLiteral("New User"));
    ASSERT_TRUE(dialog);
    const QImage empty = waitForSettled(dialog->rect, QImage());
    desktop->type(QStringLiteral("anna"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("Anna Berg"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("heron42x"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("heron42x"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Down"));
    waitForSettled(dialog->rect, empty);
    screenshot(QStringLiteral("new-user"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *list, QStringLiteral("user-made")));
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM USERS U JOIN USERTYPES T ON T.ID = U.USERTYPE_ID "
                          "WHERE U.FULLNAME = 'Anna Berg' AND T.NAME = 'Chemist' AND U.NAME = ?",
                          QStringLiteral("anna")));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("space"));
    ASSERT_NO_FATAL_FAILURE(closeList(*list, before, QStringLiteral("users-after"), *main));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM USERS WHERE DISABLED = 1 AND NAME = ?",
                          QStringLiteral("anna")));
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 37 AND TEXT2 = 'disabled=1' AND TEXT1 = ?",
                          QStringLiteral("anna")));

    // Systems: New, the name, Return.
    list =
        openFromMenu(QStringLiteral("alt+c"), QStringLiteral("h"), exactly(QStringLiteral("Manage Systems")));
    ASSERT_TRUE(list) << "Configure > Manage Chromatographic Systems opens the list";
    before = waitForSettled(list->rect, QImage());
    dialog = pressNew(QStringLiteral("New System"));
    ASSERT_TRUE(dialog);
    desktop->type(QStringLiteral("LC 3"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *list, QStringLiteral("system-made")));
    ASSERT_NO_FATAL_FAILURE(closeList(*list, before, QStringLiteral("systems-after"), *main));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 34 AND TEXT2 = ?",
                          QStringLiteral("LC 3")));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
