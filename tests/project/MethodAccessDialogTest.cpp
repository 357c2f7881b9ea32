// A method's versions as its access dialog offers them: the list, restore under its right (the old
// version's content as the new current one), and the buttons a user without the rights does not get.
#include "ProjectWindowSupport.h"

#include <audit/AccessMethodDialog.h>
#include <base/data/Environment.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <views/TableControl.h>

namespace projecttest {
namespace {

class MethodAccessDialogTest : public ProjectWindowTest
{
protected:
    // u7 in P with `rights`, and processing method "P" stored three times (processing types 1 to 3).
    void open(std::set<int> rights)
    {
        {
            std::unique_ptr<SqlConnection> shared;
            ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
            ASSERT_EQ(User::CreateUserType(*shared, "Keeper", rights), 0);
            ASSERT_EQ(User::Create(*shared, "u7", "u7", "Keeper", Password(kUserPassword)), 0);
            ASSERT_EQ(User::GrantProject(*shared, "u7", "P"), 0);
        }
        LogOn("u7", "P");
        ProcMeth method;
        method.SetName("P");
        for (int type = 1; type <= 3; ++type) {
            method.processingType = type;
            ASSERT_EQ(method.Store("u7"), 0);
        }
        ASSERT_EQ(context->Connection()->Commit(), 0);
        currentId = method.GetId();
    }

    // Runs the dialog for the current version; `act` works in it while it is open.
    void run(const std::function<void(AccessMethodDialog&)>& act)
    {
        AccessMethodDialog dialog(currentId, nullptr, {});
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer((box->GetType() & 0xF) == MB_YESNO ? IDYES : IDOK);
            } else if (&modal == &dialog) {
                act(dialog);
                dialog.EndDialog(IDCANCEL);
            }
        });
        dialog.DoModal();
        AfxSetModalHook({});
    }

    static bool enabled(AccessMethodDialog& dialog, int control)
    {
        CWnd* window = dialog.GetDlgItem(control);
        return window != nullptr && window->IsWindowEnabled();
    }

    quint32 currentId = 0;
    std::vector<CString> messages;
};

TEST_P(MethodAccessDialogTest, RestoreMakesTheChosenVersionCurrentAndListsItAnew)
{
    ASSERT_NO_FATAL_FAILURE(open({30, 51, 52}));
    run([&](AccessMethodDialog& dialog) {
        ASSERT_EQ(dialog.Versions().size(), 3u);
        EXPECT_EQ(dialog.OwnRow(), 2);
        // Nothing selected: no restore; the opened version alone is nothing to compare.
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_RESTORE));
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_LOCK));
        dialog.GetTable()->Table().SelectRow(nullptr, 2, true);
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_COMPARE));
        dialog.GetTable()->Table().ClearSelected();
        dialog.GetTable()->Table().SelectRow(nullptr, 1, true);
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_COMPARE));
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_RESTORE));
        dialog.OnRestore();
        ASSERT_EQ(dialog.Versions().size(), 4u);
        EXPECT_EQ(dialog.Versions().back().version, 4);
    });
    // The question, and in the edition the note that the version was restored.
    ASSERT_EQ(messages.size(), Environment::IsTolvane2() ? 2u : 1u);
    EXPECT_EQ(messages.size() == 2, messages.back() == Resources::string(IDS_ACCESS_METHOD_RESTORED));
    auto current = Method::FetchPoly(CString("P"), Method::kProcessingMethod);
    ASSERT_TRUE(current);
    EXPECT_EQ(static_cast<ProcMeth*>(current.get())->processingType, 2);
}

TEST_P(MethodAccessDialogTest, WithoutTheRightsLockAndRestoreStayDisabled)
{
    ASSERT_NO_FATAL_FAILURE(open({3, 4}));
    run([&](AccessMethodDialog& dialog) {
        dialog.GetTable()->Table().SelectRow(nullptr, 0, true);
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_RESTORE));
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_LOCK));
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_CLEAR_MARK));
        // Asked anyway (another program, a stale button): the data layer refuses.
        dialog.OnRestore();
        EXPECT_EQ(dialog.Versions().size(), 3u);
    });
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, MethodAccessDialogTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
