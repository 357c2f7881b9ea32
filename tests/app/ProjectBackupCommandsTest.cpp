// The main frame's back-up and restore: the files come from the file dialog, a file that is no back-up
// is refused when chosen, a name in use is refused, and the restored project is made and audited.
#include "AppTestSupport.h"

#include <QFile>
#include <app/BackupProjectDlg.h>
#include <app/RestoreProjectDlg.h>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/backup_ids.h>
#include <tests/base-data/TestDatabase.h>

// Drives the back-up and restore commands through the main frame, with a modal hook acting as the
// user. SetUp logs on, creates the shell and clears the back-up file. Each test sets chosen,
// passes answer() a script for the back-up or restore dialog and sends the command to the frame.
// The hook collects message texts in messages, which the test then compares, along with the file,
// the audit trail or the stored projects.
class ProjectBackupCommandsTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
        file = kwtest::scratchDir() + QStringLiteral("/demo.kwb");
        // A file left by an earlier run would let the check that the back-up wrote it pass by
        // itself.
        QFile::remove(file);
    }

    // Answers message boxes (recording them) and file dialogs (with `chosen`); other dialogs go to `dialog`.
    void answer(std::function<void(CWnd&)> dialog)
    {
        // A message box or file dialog raised by the script's own SendMessage comes back into this
        // hook before that call returns. The member chosen is read at that moment, while dialog is
        // held as a copy.
        AfxSetModalHook([this, dialog](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
            } else if (auto* files = dynamic_cast<CFileDialog*>(&modal)) {
                EXPECT_TRUE(files->Choose(CString(chosen)));
            } else {
                dialog(modal);
            }
        });
    }

    bool projectExists(const char* name)
    {
        ProjectBase project;
        return ProjectBase::Fetch(*context->Shared(), name, project) == 0;
    }

    QString file;
    QString chosen;
    std::vector<CString> messages;
};

TEST_F(ProjectBackupCommandsTest, TheCurrentProjectIsBackedUpAndRestoredUnderAFreeName)
{
    chosen = file;
    answer([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<BackupProjectDlg*>(&modal), nullptr);
        // OK without a file gives the first expected message and leaves the dialog open; browsing
        // then supplies the file for the second OK.
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SendMessage(WM_COMMAND, IDC_BACKUP_BROWSE, 0);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_BACKUP_PROJECT);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_BACKUP_NO_FILE),
                                              Resources::format(IDS_BACKUP_DONE, CString("DEMO"))}));
    EXPECT_EQ(AuditCount(AuditorBase::FileWritten), 1);

    messages.clear();
    answer([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<RestoreProjectDlg*>(&modal), nullptr);
        modal.SendMessage(WM_COMMAND, IDC_RESTORE_BROWSE, 0);
        // The existing project is DEMO, so this refusal shows that names are compared without
        // regard to case. The message repeats the name as it was typed.
        modal.SetDlgItemText(IDC_RESTORE_NAME, "demo");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SetDlgItemText(IDC_RESTORE_NAME, "DEMO_COPY");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_RESTORE_PROJECT);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_RESTORE_NAME_IN_USE, CString("demo")),
                                              Resources::format(IDS_RESTORE_DONE, CString("DEMO_COPY"))}));
    EXPECT_TRUE(projectExists("DEMO_COPY"));
}

TEST_F(ProjectBackupCommandsTest, AFileThatIsNoBackupIsRefusedWhenChosen)
{
    {
        // The inner scope closes the file, so its text is written out before the dialog reads it.
        QFile foreign(file);
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("a list of samples, not a back-up");
    }
    chosen = file;
    answer([&](CWnd& modal) {
        modal.SendMessage(WM_COMMAND, IDC_RESTORE_BROWSE, 0);
        CString shown;
        modal.GetDlgItemText(IDC_RESTORE_FILE, shown);
        EXPECT_TRUE(shown.IsEmpty());
        modal.SetDlgItemText(IDC_RESTORE_NAME, "OTHER");
        // The refused file left the field empty, so OK gives the second message and restores
        // nothing; Cancel then ends the dialog.
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_RESTORE_PROJECT);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].toQString().contains(QStringLiteral("not a project back-up")));
    EXPECT_EQ(messages[1], Resources::string(IDS_RESTORE_NO_FILE));
    EXPECT_FALSE(projectExists("OTHER"));
}
