// The project's properties by the keyboard: Configure > Project Properties, Tab to the comment setting,
// Space, OK; the setting is stored and audited, and the dialog shows it when opened again.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

const QString kPropertiesTitle = QStringLiteral("Properties of Project \"DEMO\"");

class ProjectPropertiesPersonTest : public PersonTest
{
protected:
    // Configure > Project Properties from the project window; the dialog, with the keyboard.
    std::optional<ShownWindow> openProperties()
    {
        desktop->press(QStringLiteral("alt+c"));
        desktop->press(QStringLiteral("r"));
        auto dialog = desktop->waitFor(exactly(kPropertiesTitle));
        if (dialog) {
            EXPECT_TRUE(desktop->waitForKeyboard(*dialog));
        }
        return dialog;
    }
};

TEST_F(ProjectPropertiesPersonTest, ACommentSettingChangedByTheKeyboardIsStoredAndShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, QRect(200, 120, 300, 200));
    ASSERT_TRUE(main);
    ASSERT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM PROJECTINFO WHERE NAME = ? AND COMMENTMODE = 0",
                          QStringLiteral("DEMO")));

    auto dialog = openProperties();
    ASSERT_TRUE(dialog) << "Configure > Project Properties opens the dialog; "
                        << session.errors(*kestrawn).toStdString();
    // The description has the keyboard first; Tab goes on to the first comment setting.
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("space"));
    screenshot(QStringLiteral("changed"));
    const QImage changed = desktop->grab(dialog->rect);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kPropertiesTitle))) << "OK closes the dialog";
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM PROJECTINFO WHERE NAME = ? AND COMMENTMODE <> 0",
                              QStringLiteral("DEMO")))
        << "the comment setting is stored";
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 31 AND TEXT1 = ?",
                          QStringLiteral("DEMO")))
        << "the change is audited";
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    dialog = openProperties();
    ASSERT_TRUE(dialog) << "the dialog opens again";
    desktop->press(QStringLiteral("Tab"));
    screenshot(QStringLiteral("reopened"));
    EXPECT_EQ(waitForSettled(dialog->rect, QImage()), changed) << "the reopened dialog shows the setting";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(kPropertiesTitle))) << "Escape closes the dialog";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
