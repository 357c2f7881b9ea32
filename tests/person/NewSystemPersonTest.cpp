// A new chromatographic system as the laboratory administrator defines it from the project window's
// Configure menu: its name and description typed into the dialog, stored and audited.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

// Defines one system by keyboard alone, then looks for the outcome in the laboratory's tables
// instead of on the screen. Keystrokes go to the window that has the keyboard, so each window is
// waited for before the test types into it.
class NewSystemPersonTest : public PersonTest
{
};

TEST_F(NewSystemPersonTest, ANameAndDescriptionTypedIntoTheDialogDefineTheSystem)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, QRect(200, 120, 300, 200));
    ASSERT_TRUE(main);

    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("m"));
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("New System")), 30s);
    ASSERT_TRUE(dialog) << "Configure > New System opens the dialog; " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    const QImage before = waitForSettled(dialog->rect, QImage());
    // No click or Tab comes first: the name field has to hold the keyboard when the dialog opens,
    // and one Tab has to lead to the description.
    desktop->type(QStringLiteral("LC 2"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("Second LC"));
    waitForSettled(dialog->rect, before);
    screenshot(QStringLiteral("new-system"));
    desktop->press(QStringLiteral("Return"));

    // The box has to be answered before the main window can take the menu keys that end the
    // program.
    const auto box = waitForMessageBox(main->rect);
    ASSERT_TRUE(box) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*box));
    screenshot(QStringLiteral("new-system-defined"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    // Name and description must match in the same row, so swapped fields fail here. A failed
    // EXPECT still lets the program be closed below.
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM SYSTEMS WHERE NAME = ? AND DESCRIPTION = 'Second LC'",
                          QStringLiteral("LC 2")));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 34 AND TEXT2 = ?",
                          QStringLiteral("LC 2")));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
