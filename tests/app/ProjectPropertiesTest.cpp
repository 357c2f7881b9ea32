// The main frame's project properties: the dialog stores what the administrator changed and audits it;
// a user without the privilege is told so and nothing changes; a locked project shows no dialog.
#include "AppTestSupport.h"

#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/admin_ids.h>
#include <tests/base-data/TestDatabase.h>

// Checks who may change a project's properties and what reaches the database when they do. Each
// test logs on to a fresh SQLite database through logOnAs, installs a modal hook that plays the
// user, and sends the properties command to the frame. The outcome is read back through the shared
// connection, with stored() for the project row and sharedAudits() for the audit trail, so it does
// not depend on what the dialog shows.
class ProjectPropertiesTest : public apptest::AppTest
{
protected:
    void logOnAs(const char* user, const char* password)
    {
        location = testdb::Fresh(testdb::Backend::SQLite);
        context = std::make_unique<ProjectContext>(location);
        const Password credential(password);
        // A failed assertion returns from this helper alone: the shell is not created, but the
        // calling test goes on.
        ASSERT_EQ(context->LogOn("testnode", "DEMO", user, &credential), 0);
        ProjectContext::SetCurrent(context.get());
        CreateShell();
    }
    ProjectBase stored()
    {
        ProjectBase project;
        EXPECT_EQ(ProjectBase::Fetch(*context->Shared(), "DEMO", project), 0);
        return project;
    }
    int sharedAudits(int action)
    {
        SqlCursor cursor(false, context->Shared());
        // COUNT gives one row even when nothing matches, so the fetch has to succeed for an
        // expected 0 too. The count covers the action in the whole table, not one project.
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a", {{"a", action}}), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return int(cursor.Int(0));
    }
    std::vector<CString> messages;
};

TEST_F(ProjectPropertiesTest, TheAdministratorsChangeIsStoredAuditedAndShownAgain)
{
    logOnAs("admin", testdb::kAdminPassword);
    // The test flips whatever value is stored, so it holds for either starting state: false is
    // checked to 1, true is cleared to 0.
    const bool before = stored().calibrationComment;
    AfxSetModalHook([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<ProjectPropertiesDlg*>(&modal), nullptr);
        CString title;
        modal.GetWindowText(title);
        EXPECT_EQ(title, Resources::format(IDS_PROJECT_PROPERTIES_TITLE, CString("DEMO")));
        modal.CheckDlgButton(IDC_PROJECT_PROPERTIES_CALIBRATION, before ? 0 : 1);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_PROJECT_PROPERTIES);
    EXPECT_EQ(stored().calibrationComment, !before);
    EXPECT_EQ(sharedAudits(AuditorBase::ProjectChanged), 1);

    // This hook replaces the first one. The dialog is opened afresh, so the box it shows comes
    // from the stored project and not from the earlier dialog.
    AfxSetModalHook([&](CWnd& modal) {
        EXPECT_EQ(modal.IsDlgButtonChecked(IDC_PROJECT_PROPERTIES_CALIBRATION), before ? 0u : 1u);
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_PROJECT_PROPERTIES);
    EXPECT_EQ(sharedAudits(AuditorBase::ProjectChanged), 1) << "Cancel stores nothing";
}

TEST_F(ProjectPropertiesTest, AUserWithoutThePrivilegeIsToldAndNothingChanges)
{
    logOnAs("chem", testdb::kChemistPassword);
    const ProjectBase before = stored();
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        // The box is flipped so that OK has a real change to store. The refusal arrives as a
        // message box through this same hook while OK is being handled, and Cancel then closes the
        // dialog.
        modal.CheckDlgButton(IDC_PROJECT_PROPERTIES_PROTECT, before.methodProtection ? 0 : 1);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_PROJECT_PROPERTIES);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_PROJECT_PROPERTIES_REFUSED)});
    EXPECT_EQ(stored().methodProtection, before.methodProtection);
    EXPECT_EQ(sharedAudits(AuditorBase::ProjectChanged), 0);
}

TEST_F(ProjectPropertiesTest, ALockedProjectShowsWhyAndNoDialog)
{
    logOnAs("admin", testdb::kAdminPassword);
    // The lock is set after the log-on, so it is the properties command that meets it and not the
    // log-on.
    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), "DEMO", true), 0);
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        // A properties dialog would fail this cast, so the test proves both that the message
        // appears and that nothing else opens.
        ASSERT_NE(box, nullptr) << "no properties dialog";
        messages.push_back(box->GetText());
        box->Answer(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_PROJECT_PROPERTIES);
    EXPECT_EQ(messages,
              std::vector<CString>{Resources::format(IDS_PROJECT_LOCKED_NO_PROPERTIES, CString("DEMO"))});
}
