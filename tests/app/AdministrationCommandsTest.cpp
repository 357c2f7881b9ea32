// The main frame's new project and user properties: a new project needs its privilege, a name in use or
// not allowed is refused in the dialog, the project made is audited; the user's own password changes
// only with the current one typed right and the new one typed twice alike.
#include "AppTestSupport.h"

#include <app/NewProjectDlg.h>
#include <app/NewSystemDlg.h>
#include <app/SystemPropertiesDlg.h>
#include <app/UserPropertiesDlg.h>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SystemInfo.h>
#include <base/data/User.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/admin_ids.h>
#include <resources/admintables_ids.h>
#include <run/CDrummelinDoc.h>
#include <resources/backup_ids.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Drives the dialogs without anyone at the screen: the modal hook is handed each window in place
// of a user, and the texts of message boxes are kept in order for comparison. Tests log on and
// create the shell first, then set an answer, then send the command.
class AdministrationCommandsTest : public apptest::AppTest
{
protected:
    // Answers message boxes (recording them); other dialogs go to `dialog`.
    void answer(std::function<void(CWnd&)> dialog)
    {
        // The callback is copied into the hook because the hook outlives this call. Test callbacks
        // often capture locals by reference; they may do so only because the hook is replaced or
        // cleared before it could run again after the test body.
        AfxSetModalHook([this, dialog](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // Answering at once lets the dialog that raised the box carry on, so one callback
                // can try several inputs in a row.
                box->Answer(IDOK);
            } else {
                dialog(modal);
            }
        });
    }

    // Types the three password fields and presses OK.
    static void typePasswords(CWnd& modal, const char* current, const char* chosen, const char* confirmed)
    {
        // All three fields are set each time, so nothing typed in an earlier attempt remains.
        // SendMessage returns only when OK has been handled, so any message box is recorded before
        // the next attempt begins.
        modal.SetDlgItemText(IDC_USER_PROPERTIES_PASSWORD, current);
        modal.SetDlgItemText(IDC_USER_PROPERTIES_NEW_PASSWORD, chosen);
        modal.SetDlgItemText(IDC_USER_PROPERTIES_CONFIRM, confirmed);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    }

    // Gives 0 when the password is the chemist's current one in the shared database, and something
    // else when it is not.
    int verify(const char* password)
    {
        return User::VerifyPassword(*context->Shared(), "chem", Password(password));
    }

    // Grows over the whole test. A test that checks a second round by itself has to clear it
    // first.
    std::vector<CString> messages;
};

// Covers the privilege; the names are tried in the administrator's test below. The command is sent
// although it is disabled, because a disabled menu entry does not stop a message sent straight to
// the frame.
TEST_F(AdministrationCommandsTest, ANewProjectNeedsItsPrivilegeAndANameThatIsFreeAndAllowed)
{
    LogOn();
    CreateShell();
    EXPECT_FALSE(CommandEnabled(ID_NEW_PROJECT)) << "the chemist may not create projects";
    bool shown = false;
    answer([&](CWnd&) { shown = true; });
    frame->SendMessage(WM_COMMAND, ID_NEW_PROJECT);
    EXPECT_FALSE(shown) << "the command itself checks the privilege";
}

// One dialog takes four attempts: no name, a name in use, a name not allowed and a good one. The
// messages must match in that order, so a refusal that closed the dialog or a check left out would
// show.
TEST_F(AdministrationCommandsTest, TheAdministratorsNewProjectIsMadeAndAudited)
{
    LogOnAs("admin", testdb::kAdminPassword);
    CreateShell();
    EXPECT_TRUE(CommandEnabled(ID_NEW_PROJECT));
    answer([&](CWnd& modal) {
        // A failed ASSERT inside the callback leaves only the callback, not the test; the
        // comparison of messages afterwards still runs.
        ASSERT_NE(dynamic_cast<NewProjectDlg*>(&modal), nullptr);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SetDlgItemText(IDC_NEW_PROJECT_NAME, "demo");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SetDlgItemText(IDC_NEW_PROJECT_NAME, "2 assays");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        // The spaces around the name have to be dropped: the message and the stored project both
        // say ASSAY.
        modal.SetDlgItemText(IDC_NEW_PROJECT_NAME, " ASSAY ");
        modal.SetDlgItemText(IDC_NEW_PROJECT_DESCRIPTION, "Stability study");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_NEW_PROJECT);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_RESTORE_NO_NAME),
                                              Resources::format(IDS_RESTORE_NAME_IN_USE, CString("demo")),
                                              Resources::string(IDS_RESTORE_BAD_NAME),
                                              Resources::format(IDS_NEW_PROJECT_DONE, CString("ASSAY"))}));
    ProjectBase project;
    ASSERT_EQ(ProjectBase::Fetch(*context->Shared(), "ASSAY", project), 0);
    EXPECT_EQ(project.description, CString("Stability study"));
    // One record for four presses of OK, so the three refused attempts are not recorded as
    // projects created.
    EXPECT_EQ(AuditCount(AuditorBase::ProjectCreated), 1);
}

TEST_F(AdministrationCommandsTest, WithNobodyLoggedOnUserPropertiesSaySo)
{
    LogOn();
    CreateShell();
    // Takes away only the current context. The fixture still holds the context object, and
    // TearDown releases it.
    ProjectContext::SetCurrent(nullptr);
    // The command stays enabled with nobody logged on, because it is the command itself that
    // explains why no dialog opens.
    EXPECT_TRUE(CommandEnabled(ID_USER_PROPERTIES));
    bool shown = false;
    answer([&](CWnd&) { shown = true; });
    frame->SendMessage(WM_COMMAND, ID_USER_PROPERTIES);
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_NO_USER_LOGGED_ON)});
}

// The first round presses OK on empty fields, which must pass without a message. The second makes
// three faulty attempts and then a good one in the same dialog.
TEST_F(AdministrationCommandsTest, TheOwnPasswordChangesOnlyWithTheCurrentOneAndTheNewOneTwiceAlike)
{
    LogOn();
    CreateShell();
    CString shownName;
    answer([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<UserPropertiesDlg*>(&modal), nullptr);
        modal.GetDlgItemText(IDC_USER_PROPERTIES_NAME, shownName);
        typePasswords(modal, "", "", "");
    });
    frame->SendMessage(WM_COMMAND, ID_USER_PROPERTIES);
    EXPECT_EQ(shownName, CString("chem"));
    EXPECT_TRUE(messages.empty()) << "OK with nothing typed changes nothing";

    // The first two attempts give the right current password, so only the new one can be at fault;
    // the third types the new one twice alike, so only the current one can be.
    answer([&](CWnd& modal) {
        typePasswords(modal, testdb::kChemistPassword, "NewChem2", "NewChem3");
        typePasswords(modal, testdb::kChemistPassword, "", "");
        typePasswords(modal, "Guess1", "NewChem2", "NewChem2");
        typePasswords(modal, testdb::kChemistPassword, "NewChem2", "NewChem2");
    });
    frame->SendMessage(WM_COMMAND, ID_USER_PROPERTIES);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_USER_PASSWORD_MISMATCH),
                                              Resources::string(IDS_USER_PASSWORD_EMPTY),
                                              Resources::string(IDS_USER_PASSWORD_WRONG),
                                              Resources::string(IDS_USER_PASSWORD_CHANGED)}));
    // The new password has to work and the old one has to stop working; either check alone would
    // pass if both were accepted or the change had not been stored.
    EXPECT_EQ(verify("NewChem2"), 0);
    EXPECT_NE(verify(testdb::kChemistPassword), 0);
    EXPECT_EQ(AuditCount(AuditorBase::UserChanged), 1);
}

// The chemist can open the dialog but is refused on OK, unlike a new project, whose command is
// already disabled. The administrator then goes through the faulty names and a good one.
TEST_F(AdministrationCommandsTest, ANewSystemNeedsAFreeNameAndTheAdministratorAndIsAudited)
{
    LogOn();
    CreateShell();
    EXPECT_TRUE(CommandEnabled(ID_NEW_SYSTEM));
    answer([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<NewSystemDlg*>(&modal), nullptr);
        modal.SetDlgItemText(IDC_NEW_SYSTEM_NAME, "LC 2");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_NEW_SYSTEM);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_NEW_SYSTEM_REFUSED)}) << "the chemist may not";

    // The second round starts from an empty list. LogOnAs also replaces the context and its
    // database under the same main window, so the systems are read only after it.
    messages.clear();
    LogOnAs("admin", testdb::kAdminPassword);
    SystemInfos before;
    ASSERT_EQ(before.FetchAll(*context->Shared()), 0);
    ASSERT_FALSE(before.empty());
    // Refers into the list fetched above, which must stay unchanged while the callback uses it.
    const SystemInfo& existing = before.front();
    CString shownNode;
    answer([&](CWnd& modal) {
        modal.GetDlgItemText(IDC_NEW_SYSTEM_NODE, shownNode);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        // The name is tried only if the stored system is on this node, as a system is found by
        // node and name together. The expected messages below are built on the same condition, so
        // the two have to change together.
        if (existing.node == context->Node()) {
            modal.SetDlgItemText(IDC_NEW_SYSTEM_NAME, existing.name);
            modal.SendMessage(WM_COMMAND, IDOK, 0);
        }
        modal.SetDlgItemText(IDC_NEW_SYSTEM_NAME, " LC 2 ");
        modal.SetDlgItemText(IDC_NEW_SYSTEM_DESCRIPTION, "Second LC");
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_NEW_SYSTEM);
    EXPECT_EQ(shownNode, context->Node());
    std::vector<CString> expected{Resources::string(IDS_NEW_SYSTEM_NO_NAME)};
    if (existing.node == context->Node())
        expected.push_back(Resources::format(IDS_NEW_SYSTEM_EXISTS, existing.name));
    expected.push_back(Resources::format(IDS_NEW_SYSTEM_DONE, CString("LC 2")));
    EXPECT_EQ(messages, expected);
    SystemInfos after;
    ASSERT_EQ(after.FetchAll(*context->Shared()), 0);
    // Built only to get the full name, the key under which the new system is looked up.
    SystemInfo made;
    made.node = context->Node();
    made.name = "LC 2";
    const SystemInfo* stored = after.FindByFullName(made.FullName());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->description, CString("Second LC"));
    EXPECT_EQ(AuditCount(AuditorBase::SystemCreated), 1);
}

// The failure must go to the message reporter as an id. A window other than a message box fails
// the test through the callback.
TEST_F(AdministrationCommandsTest, AConfigurationManagerThatCannotBeReachedIsReported)
{
    LogOn();
    CreateShell();
    answer([](CWnd&) { FAIL() << "no window"; });
    std::vector<std::uint32_t> reported;
    // The reporter is shared by the whole process and captures a local by reference, so it has to
    // be taken off again before the test ends. The checks in the loop do not end the test when
    // they fail, so that line is reached.
    automation::RunningObjectTable::SetMessageReporter([&](std::uint32_t id) { reported.push_back(id); });
    for (UINT command : {UINT(ID_CONFIGURATION_MANAGER_VIEW), UINT(ID_CONFIGURATION_MANAGER)}) {
        SCOPED_TRACE(command);
        reported.clear();
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(reported, std::vector<std::uint32_t>{IDS_CONFIG_MANAGER_FAILED.value});
    }
    automation::RunningObjectTable::SetMessageReporter(nullptr);
}

// The command is enabled in steps: a run-samples document is not enough, it must also have a
// configuration.
TEST_F(AdministrationCommandsTest, SystemPropertiesShowTheConnectedSystemOrSayItIsNotStored)
{
    LogOn();
    CreateShell();
    EXPECT_FALSE(CommandEnabled(ID_SYSTEM_PROPERTIES)) << "no run-samples window";
    CDrummelinDoc* doc = AddRunSamplesDocument(false);
    EXPECT_FALSE(CommandEnabled(ID_SYSTEM_PROPERTIES)) << "no system connected";
    // Filled in by hand instead of through AddRunSamplesDocument(true), so that the same document
    // is seen before and after it has a system.
    doc->config = std::make_unique<ChromSysConfig>();
    doc->systemName = "LC1";
    doc->node = "testnode";
    EXPECT_TRUE(CommandEnabled(ID_SYSTEM_PROPERTIES));
    std::vector<CString> shown;
    answer([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<SystemPropertiesDlg*>(&modal), nullptr);
        for (int field : {IDC_SYSTEM_PROPERTIES_NAME, IDC_SYSTEM_PROPERTIES_NODE}) {
            CString text;
            modal.GetDlgItemText(field, text);
            shown.push_back(text);
        }
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_SYSTEM_PROPERTIES);
    EXPECT_EQ(shown, (std::vector<CString>{"LC1", "testnode"}));
    EXPECT_TRUE(messages.empty());

    // The document still counts as connected, but no system of this name is stored. The callback
    // stays in place, so a dialog opening by mistake would fill the cleared list.
    doc->systemName = "Gone";
    shown.clear();
    frame->SendMessage(WM_COMMAND, ID_SYSTEM_PROPERTIES);
    EXPECT_TRUE(shown.empty());
    SystemInfo gone;
    gone.node = "testnode";
    gone.name = "Gone";
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_SYSTEM_PROPERTIES_MISSING, gone.FullName())});
}

} // namespace
