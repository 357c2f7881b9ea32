// The laboratory's administration as a person does it from the project window's Configure menu: a new
// project typed into its dialog; the current project backed up to a file typed into the file dialog and
// restored from it under a new name; the person's own password changed in the user properties. Each
// is stored and audited.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDir>
#include <QFile>

namespace person {

namespace {

class AdministrationPersonTest : public PersonTest
{
protected:
    // The file dialog of `title`: the path typed over the proposed name, then Return.
    void chooseFile(const QString& title, const QString& path)
    {
        const auto files = desktop->waitFor(exactly(title), 30s);
        ASSERT_TRUE(files) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*files));
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(path);
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(title)));
    }
};

TEST_F(AdministrationPersonTest, ANewProjectABackUpRestoredUnderANewNameAndTheOwnPassword)
{
    const QString file = QDir(session.home()).filePath(QStringLiteral("demo-backup.kwb"));
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, QRect(200, 120, 300, 200));
    ASSERT_TRUE(main);

    // A new project: its name, Tab, its description, Return.
    auto dialog =
        openFromMenu(QStringLiteral("alt+c"), QStringLiteral("j"), exactly(QStringLiteral("New Project")));
    ASSERT_TRUE(dialog) << "Configure > New Project opens the dialog; "
                        << session.errors(*kestrawn).toStdString();
    QImage before = waitForSettled(dialog->rect, QImage());
    desktop->type(QStringLiteral("ASSAY"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("Stability study"));
    waitForSettled(dialog->rect, before);
    screenshot(QStringLiteral("new-project"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *main, QStringLiteral("new-project-made")));
    EXPECT_TRUE(
        labHasRow(session.labFolder(), "SELECT 1 FROM PROJECTINFO WHERE NAME = ?", QStringLiteral("ASSAY")));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 30 AND TEXT1 = ?",
                          QStringLiteral("ASSAY")));

    // The back-up: Browse (the keyboard starts there), the file, Tab to OK, Return.
    dialog = openFromMenu(QStringLiteral("alt+c"), QStringLiteral("k"),
                          exactly(QStringLiteral("Back Up Project")));
    ASSERT_TRUE(dialog) << "Configure > Back Up Project opens the dialog";
    before = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("space"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("Save As"), file));
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    // As a person, looks for the chosen file in the dialog before going on.
    waitForSettled(dialog->rect, before);
    screenshot(QStringLiteral("backup"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *main, QStringLiteral("backup-written")));
    EXPECT_TRUE(QFile::exists(file));

    // The restore: Browse, the file, Tab to the new name, Return.
    dialog = openFromMenu(QStringLiteral("alt+c"), QStringLiteral("t"),
                          exactly(QStringLiteral("Restore Project")));
    ASSERT_TRUE(dialog) << "Configure > Restore Project opens the dialog";
    before = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("space"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("Open"), file));
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    // As a person, looks for the chosen file in the dialog before going on.
    before = waitForSettled(dialog->rect, before);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("DEMO_COPY"));
    waitForSettled(dialog->rect, before);
    screenshot(QStringLiteral("restore"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *main, QStringLiteral("restored")));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM PROJECTINFO WHERE NAME = ?",
                          QStringLiteral("DEMO_COPY")));

    // The own password: the current one, the new one twice, Return.
    dialog = openFromMenu(QStringLiteral("alt+c"), QStringLiteral("s"),
                          exactly(QStringLiteral("User Properties")));
    ASSERT_TRUE(dialog) << "Configure > User Properties opens the dialog";
    before = waitForSettled(dialog->rect, QImage());
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("heron42x"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("heron42x"));
    waitForSettled(dialog->rect, before);
    screenshot(QStringLiteral("user-properties"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *main, QStringLiteral("password-changed")));
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 37 AND TEXT2 = 'password' AND TEXT1 = ?",
                          kUser));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
