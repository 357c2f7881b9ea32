// The laboratory's manage dialogs: projects, users and systems listed, each button offered with its right
// only, and every change made through the dialog stored, audited and shown in the list again.
#include "AppTestSupport.h"

#include <app/ManageProjectsDialog.h>
#include <app/ManageSystemsDialog.h>
#include <app/ManageUsersDialog.h>
#include <app/NewProjectDlg.h>
#include <app/NewSystemDlg.h>
#include <app/NewUserDlg.h>
#include <app/SystemPropertiesDlg.h>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/admin_ids.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Commands are sent to the frame and the dialogs they open are driven by scripts from a modal
// hook. A script may open a further dialog, which comes back to the same hook, so one call of
// answer covers a whole chain of nested dialogs.
class ManageDialogsTest : public apptest::AppTest
{
protected:
    // Message boxes are recorded and answered OK; every other dialog goes to the script of its class.
    template <class... Scripts> void answer(Scripts... scripts)
    {
        // Scripts are copied into the hook, but they usually refer to the test's locals. Each call
        // replaces the earlier hook, so a test can install new scripts halfway through.
        AfxSetModalHook([this, scripts...](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            // Scripts are tried in the order given, and the flag lets only the first matching one
            // run.
            bool run = false;
            (tryScript(modal, scripts, run), ...);
            // A dialog without a script is reported and cancelled, so the command that opened it
            // returns instead of waiting forever.
            if (!run) {
                ADD_FAILURE() << "an unexpected dialog";
                modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
    }

    // The control must exist in the dialog; the pointer is used unchecked.
    static bool enabled(CWnd& dialog, int button) { return dialog.GetDlgItem(button)->IsWindowEnabled() != FALSE; }

    // The first column of every row, and the chosen row's.
    static std::vector<CString> names(const ManageListDlg& list)
    {
        std::vector<CString> shown;
        for (int row = 0; row < list.RowCount(); ++row)
            shown.push_back(list.RowText(row, 0));
        return shown;
    }
    static CString chosen(const ManageListDlg& list)
    {
        // A negative chosen row means that nothing is chosen and gives an empty text.
        return list.ChosenRow() >= 0 ? list.RowText(list.ChosenRow(), 0) : CString();
    }

    static void choose(ManageListDlg& list, const char* name)
    {
        // A missing name stops only this helper. The calling script goes on with whatever row was
        // chosen before.
        ASSERT_GE(list.FindRow(name), 0) << name;
        list.ChooseRow(list.FindRow(name));
    }

    static void pick(CWnd& dialog, int combo, const char* text)
    {
        auto* box = dynamic_cast<CComboBox*>(dialog.GetDlgItem(combo));
        ASSERT_NE(box, nullptr);
        // The search starts at the top and needs the whole text, so "Chemist" would not match a
        // longer entry beginning with it.
        ASSERT_GE(box->FindStringExact(-1, text), 0) << text;
        box->SetCurSel(box->FindStringExact(-1, text));
    }

    std::vector<CString> messages;

private:
    // The dialog class is read from the script's own parameter: a lambda taking NewUserDlg& runs
    // for a NewUserDlg or a class derived from it. Scripts must therefore be plain lambdas with
    // one typed parameter, neither generic nor mutable.
    template <class Script> static void tryScript(CWnd& modal, const Script& script, bool& run)
    {
        using Dialog = std::remove_reference_t<typename FirstArgument<decltype(&Script::operator())>::type>;
        if (auto* dialog = dynamic_cast<Dialog*>(&modal); dialog != nullptr && !run) {
            run = true;
            script(*dialog);
        }
    }
    // Left undefined on purpose of the match below: a script of another shape fails to compile
    // instead of being silently skipped.
    template <class> struct FirstArgument;
    // Matches the const call operator of a lambda and yields its parameter type, still with the
    // reference, which the caller strips.
    template <class C, class R, class A> struct FirstArgument<R (C::*)(A) const>
    {
        using type = A;
    };
};

TEST_F(ManageDialogsTest, WithNobodyLoggedOnEachManageCommandSaysSo)
{
    LogOn();
    CreateShell();
    // The shell is made while logged on and the context is removed afterwards, so the commands
    // meet a window without a user behind it.
    ProjectContext::SetCurrent(nullptr);
    // With no scripts, a manage dialog that opened anyway would count as a failure; only message
    // boxes are accepted.
    answer();
    for (UINT command : {UINT(ID_MANAGE_PROJECTS), UINT(ID_MANAGE_USERS), UINT(ID_MANAGE_SYSTEMS)}) {
        SCOPED_TRACE(command);
        messages.clear();
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANAGE_NOT_LOGGED_ON)});
    }
}

TEST_F(ManageDialogsTest, TheAdministratorUnlocksAProjectAndMakesANewOneFromTheList)
{
    LogOnAs("admin", testdb::kAdminPassword);
    CreateShell();
    std::vector<CString> shown;
    CString lockState;
    CString afterUnlock;
    CString afterNew;
    // The list's script opens the other two dialogs from inside itself. Each SendMessage returns
    // only when the nested dialog is closed, so what is read on the next line is the list after
    // the change.
    answer(
        [&](ManageProjectsDialog& list) {
            shown = names(list);
            lockState = list.RowText(list.FindRow("LOCKED"), 3);
            for (int button : {IDC_MANAGE_NEW, IDC_MANAGE_PROPERTIES, IDC_MANAGE_BACKUP, IDC_MANAGE_RESTORE})
                EXPECT_TRUE(enabled(list, button)) << button;
            choose(list, "LOCKED");
            list.SendMessage(WM_COMMAND, IDC_MANAGE_PROPERTIES, 0);
            // After the properties close, the same project must still be chosen and its state
            // column empty, which gives "LOCKED|".
            afterUnlock = chosen(list) + "|" + list.RowText(list.FindRow("LOCKED"), 3);
            list.SendMessage(WM_COMMAND, IDC_MANAGE_NEW, 0);
            // The new project is expected to be chosen without the script touching the list.
            afterNew = chosen(list);
            // Ends the list dialog, and with it the command sent to the frame below.
            list.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](ProjectPropertiesDlg& properties) {
            EXPECT_EQ(properties.IsDlgButtonChecked(IDC_PROJECT_PROPERTIES_LOCKED), UINT(BST_CHECKED));
            properties.CheckDlgButton(IDC_PROJECT_PROPERTIES_LOCKED, BST_UNCHECKED);
            properties.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&](NewProjectDlg& made) {
            made.SetDlgItemText(IDC_NEW_PROJECT_NAME, "ASSAY");
            made.SendMessage(WM_COMMAND, IDOK, 0);
        });
    frame->SendMessage(WM_COMMAND, ID_MANAGE_PROJECTS);
    EXPECT_EQ(shown, (std::vector<CString>{"DEMO", "LOCKED"}));
    EXPECT_EQ(lockState, Resources::string(IDS_MANAGE_STATE_LOCKED));
    EXPECT_EQ(afterUnlock, CString("LOCKED|"));
    EXPECT_EQ(afterNew, CString("ASSAY"));
    // The comparison takes in all messages, so it also shows that unlocking the project raised
    // none.
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_NEW_PROJECT_DONE, CString("ASSAY"))});
    ProjectBase unlocked;
    // Read again from the database, because the list alone could show a change that was never
    // stored.
    ASSERT_EQ(ProjectBase::Fetch(*context->Shared(), "LOCKED", unlocked), 0);
    EXPECT_FALSE(unlocked.locked);
    EXPECT_EQ(AuditCount(AuditorBase::ProjectChanged), 1);
    EXPECT_EQ(AuditCount(AuditorBase::ProjectCreated), 1);
}

TEST_F(ManageDialogsTest, TheChemistSeesTheOwnProjectsMakesNoneAndIsRefusedTheirProperties)
{
    LogOn();
    CreateShell();
    bool newOffered = true;
    answer(
        [&](ManageProjectsDialog& list) {
            EXPECT_EQ(names(list), (std::vector<CString>{"DEMO", "LOCKED"}));
            newOffered = enabled(list, IDC_MANAGE_NEW);
            EXPECT_TRUE(enabled(list, IDC_MANAGE_BACKUP)) << "privilege 3";
            // The command is sent although the button is disabled. A disabled button alone does
            // not keep a command out, so a refusal has to follow here too.
            list.SendMessage(WM_COMMAND, IDC_MANAGE_NEW, 0);
            choose(list, "DEMO");
            list.SendMessage(WM_COMMAND, IDC_MANAGE_PROPERTIES, 0);
            list.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](ProjectPropertiesDlg& properties) {
            // The chemist may look at the properties and even tick the box; the refusal is
            // expected for saving it. Cancel then closes the dialog that the refused OK leaves
            // open.
            properties.CheckDlgButton(IDC_PROJECT_PROPERTIES_LOCKED, BST_CHECKED);
            properties.SendMessage(WM_COMMAND, IDOK, 0);
            properties.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](NewProjectDlg& made) {
            made.SetDlgItemText(IDC_NEW_PROJECT_NAME, "ASSAY");
            made.SendMessage(WM_COMMAND, IDOK, 0);
            made.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    frame->SendMessage(WM_COMMAND, ID_MANAGE_PROJECTS);
    EXPECT_FALSE(newOffered);
    // Exactly one refusal for each attempt, in the order they were made.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_NEW_PROJECT_REFUSED),
                                              Resources::string(IDS_PROJECT_PROPERTIES_REFUSED)}));
    ProjectBase demo;
    ASSERT_EQ(ProjectBase::Fetch(*context->Shared(), "DEMO", demo), 0);
    EXPECT_FALSE(demo.locked);
    // The messages alone don't prove that nothing happened; the unchanged project and the missing
    // audit entry do.
    EXPECT_EQ(AuditCount(AuditorBase::ProjectCreated), 0);
}

TEST_F(ManageDialogsTest, UsersAreTheAdministratorsWhoDisablesEnablesAndAddsThemButNotTheOwnAccount)
{
    LogOn();
    CreateShell();
    // No script for the users' list: if it opened for the chemist, that would be a failure besides
    // the missing message.
    answer();
    frame->SendMessage(WM_COMMAND, ID_MANAGE_USERS);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANAGE_USERS_REFUSED)}) << "not the chemist";

    messages.clear();
    // A second logon in the same test; the shell made before stays in use.
    LogOnAs("admin", testdb::kAdminPassword);
    std::vector<CString> states;
    CString afterNew;
    int newUserTries = 0;
    answer(
        [&](ManageUsersDialog& list) {
            EXPECT_EQ(names(list), (std::vector<CString>{"admin", "chem"}));
            choose(list, "admin");
            // The administrator's own account can be neither disabled nor enabled, which keeps an
            // administrator from locking the own account out.
            EXPECT_FALSE(enabled(list, IDC_MANAGE_DISABLE)) << "the own account";
            EXPECT_FALSE(enabled(list, IDC_MANAGE_ENABLE));
            choose(list, "chem");
            EXPECT_TRUE(enabled(list, IDC_MANAGE_DISABLE));
            list.SendMessage(WM_COMMAND, IDC_MANAGE_DISABLE, 0);
            states.push_back(list.RowText(list.ChosenRow(), 3));
            EXPECT_FALSE(enabled(list, IDC_MANAGE_DISABLE));
            EXPECT_TRUE(enabled(list, IDC_MANAGE_ENABLE));
            // Asked while the list is still open, to show that the disabling is stored at once and
            // stops a logon even with the right password.
            EXPECT_EQ(User::VerifyPassword(*context->Shared(), "chem", Password(testdb::kChemistPassword)),
                      LOGON_USER_DISABLED);
            list.SendMessage(WM_COMMAND, IDC_MANAGE_ENABLE, 0);
            states.push_back(list.RowText(list.ChosenRow(), 3));
            list.SendMessage(WM_COMMAND, IDC_MANAGE_NEW, 0);
            // The third column holds the user's type, so the expected text is "anna|Chemist".
            afterNew = chosen(list) + "|" + list.RowText(list.ChosenRow(), 2);
            list.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](NewUserDlg& made) {
            ++newUserTries;
            // All four attempts happen in one dialog: each refused OK must leave it open for the
            // next entry. The count of one opened dialog below checks this.
            made.SetDlgItemText(IDC_NEW_USER_NAME, "2nd");
            made.SendMessage(WM_COMMAND, IDOK, 0);
            // The passwords match here, so the name already in use is the only reason left for a
            // refusal.
            made.SetDlgItemText(IDC_NEW_USER_NAME, "chem");
            made.SetDlgItemText(IDC_NEW_USER_PASSWORD, "AnnaPass1");
            made.SetDlgItemText(IDC_NEW_USER_CONFIRM, "AnnaPass1");
            made.SendMessage(WM_COMMAND, IDOK, 0);
            // The blanks around the name must be cut off: the user is later found as "anna".
            made.SetDlgItemText(IDC_NEW_USER_NAME, " anna ");
            made.SetDlgItemText(IDC_NEW_USER_FULL_NAME, "Anna Berg");
            made.SetDlgItemText(IDC_NEW_USER_PASSWORD, "AnnaPass1");
            made.SetDlgItemText(IDC_NEW_USER_CONFIRM, "AnnaPass2");
            made.SendMessage(WM_COMMAND, IDOK, 0);
            ASSERT_NO_FATAL_FAILURE(pick(made, IDC_NEW_USER_TYPE, "Chemist"));
            ASSERT_NO_FATAL_FAILURE(pick(made, IDC_NEW_USER_PROJECT, "DEMO"));
            // Both passwords are entered again before the last OK, so the test does not depend on
            // what the dialog keeps after a mismatch.
            made.SetDlgItemText(IDC_NEW_USER_PASSWORD, "AnnaPass1");
            made.SetDlgItemText(IDC_NEW_USER_CONFIRM, "AnnaPass1");
            made.SendMessage(WM_COMMAND, IDOK, 0);
        });
    frame->SendMessage(WM_COMMAND, ID_MANAGE_USERS);
    EXPECT_EQ(states, (std::vector<CString>{Resources::string(IDS_MANAGE_STATE_DISABLED),
                                            Resources::string(IDS_MANAGE_STATE_ENABLED)}));
    EXPECT_EQ(newUserTries, 1);
    EXPECT_EQ(afterNew, CString("anna|Chemist"));
    // Three refusals and one success, in the order of the attempts.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_NEW_USER_BAD_NAME),
                                              Resources::format(IDS_NEW_USER_EXISTS, CString("chem")),
                                              Resources::string(IDS_USER_PASSWORD_MISMATCH),
                                              Resources::format(IDS_NEW_USER_DONE, CString("anna"))}));
    // Enabling brings the account back with its old password.
    EXPECT_EQ(User::VerifyPassword(*context->Shared(), "chem", Password(testdb::kChemistPassword)), 0);
    User anna;
    ASSERT_EQ(User::Fetch(*context->Shared(), "anna", anna), 0);
    EXPECT_EQ(anna.fullName, CString("Anna Berg"));
    ProjectBase demo;
    ASSERT_EQ(ProjectBase::Fetch(*context->Shared(), "DEMO", demo), 0);
    bool mayOpen = false;
    // The project picked in the dialog must have become a real right to open it, not just a field
    // of the user.
    ASSERT_EQ(User::MayOpenProject(*context->Shared(), anna.id, demo.id, mayOpen), 0);
    EXPECT_TRUE(mayOpen);
    EXPECT_EQ(AuditCount(AuditorBase::UserCreated), 1);
    EXPECT_EQ(AuditCount(AuditorBase::UserChanged), 3) << "disabled, enabled, the project given";
}

TEST_F(ManageDialogsTest, EveryoneSeesTheSystemsAndTheirPropertiesOnlyTheAdministratorDefinesOne)
{
    LogOn();
    CreateShell();
    bool newOffered = true;
    CString shownName;
    answer(
        [&](ManageSystemsDialog& list) {
            EXPECT_EQ(names(list), std::vector<CString>{"LC1"});
            EXPECT_EQ(list.RowText(0, 1), CString("testnode"));
            newOffered = enabled(list, IDC_MANAGE_NEW);
            // The script chooses no row first, and still the properties of LC1 have to appear.
            list.SendMessage(WM_COMMAND, IDC_MANAGE_PROPERTIES, 0);
            list.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](SystemPropertiesDlg& properties) {
            properties.GetDlgItemText(IDC_SYSTEM_PROPERTIES_NAME, shownName);
            // OK without a change closes the properties; the chemist may see them, and no message
            // is checked here.
            properties.SendMessage(WM_COMMAND, IDOK, 0);
        });
    frame->SendMessage(WM_COMMAND, ID_MANAGE_SYSTEMS);
    EXPECT_FALSE(newOffered);
    EXPECT_EQ(shownName, CString("LC1"));

    LogOnAs("admin", testdb::kAdminPassword);
    CString afterNew;
    // New scripts replace the chemist's, and the user is now the administrator.
    answer(
        [&](ManageSystemsDialog& list) {
            EXPECT_TRUE(enabled(list, IDC_MANAGE_NEW));
            list.SendMessage(WM_COMMAND, IDC_MANAGE_NEW, 0);
            afterNew = chosen(list);
            list.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&](NewSystemDlg& made) {
            // The blank inside the name is kept, unlike blanks around a name: the list shows "LC
            // 2" afterwards.
            made.SetDlgItemText(IDC_NEW_SYSTEM_NAME, "LC 2");
            made.SendMessage(WM_COMMAND, IDOK, 0);
        });
    frame->SendMessage(WM_COMMAND, ID_MANAGE_SYSTEMS);
    EXPECT_EQ(afterNew, CString("LC 2"));
    EXPECT_EQ(AuditCount(AuditorBase::SystemCreated), 1);
}

} // namespace
