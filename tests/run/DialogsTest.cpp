// The other-users, system-information and load-samples dialogs.
#include "RunTestSupport.h"

#include <framework/ui/windows/CStatic.h>
#include <framework/ui/windows/Messages.h>
#include <resources/model_ids.h>
#include <resources/run_ids.h>
#include <run/LoadSamplesDlg.h>
#include <run/ManyUsersDlg.h>
#include <run/SystemInfoDlg.h>
#include <views/TableControl.h>

using namespace runtest;

namespace {

using DialogsTest = RunSamplesTest;

TEST_F(DialogsTest, OtherUsersAreListedOnceEachUnderTheSystemsName)
{
    ManyUsersDlg dialog;
    // Two names, each given twice, must come out as two rows. The members are set before DoModal
    // because the hook reads the list as soon as the dialog is up.
    dialog.m_users = {CString("chem"), CString("lee"), CString("chem"), CString("lee")};
    dialog.m_systemName = CString("LC1");
    std::vector<CString> listed;
    CString text;
    AfxSetModalHook([&](CWnd& modal) {
        for (int i = 0; i < dialog.GetList().GetCount(); ++i) {
            CString name;
            dialog.GetList().GetText(i, name);
            listed.push_back(name);
        }
        modal.GetDlgItemText(IDC_MANY_USERS_TEXT, text);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<CString>{CString("chem"), CString("lee")}));
    EXPECT_EQ(text, Resources::format(IDS_OTHER_USERS, CString("LC1")));
}

// Opens the system-information dialog as the user sees it: it fills itself after its first paint.
int showSystemInfo(CDrummelinDoc* document, std::vector<CString>& rows, CString& system)
{
    SystemInfoDlg dialog(document);
    AfxSetModalHook([&](CWnd& modal) {
        // Filling needs both steps: the paint message, then delivery of what was posted. Without
        // them the table would be read before it has rows.
        modal.SendMessage(WM_PAINT);
        FrameworkClock::instance().deliverPosted();
        // The table pointer may be null, and then rows is left as it was; otherwise names are
        // appended, not replaced.
        if (TableControl* table = dialog.GetTable()) {
            for (int row = 0; row < table->Table().NumRows(); ++row)
                rows.push_back(table->Table().GetCellText(row, IDS_INST_NAME));
        }
        modal.GetDlgItemText(IDC_SYSINFO_SYSTEM, system);
        // A dialog that has closed itself keeps its own result, so IDCANCEL from this function
        // means it gave up and IDOK that it stayed open.
        if (modal.ContinueModal()) // still open after filling
            dialog.EndDialog(IDOK);
    });
    return int(dialog.DoModal());
}

TEST_F(DialogsTest, SystemInformationShowsTheSystemsOwnInstrumentsOrClosesWithoutAServer)
{
    makeSystem("LC1", {{9, 1}, {7, 2}});
    makeSystem("LC9", {{4, 9}}); // on the same bus, not part of LC1
    openWindow();
    std::vector<CString> rows;
    CString system;
    // Not connected yet: nothing to ask.
    EXPECT_EQ(showSystemInfo(doc, rows, system), IDCANCEL);
    EXPECT_TRUE(rows.empty());

    // The hook left by showSystemInfo refers to that call's dialog and locals, which no longer
    // exist, so it must go before a call that might open a window.
    AfxSetModalHook({});
    doc->SelectSystem(CString("testnode"), CString("LC1"));
    ASSERT_TRUE(doc->instrumentServer);
    EXPECT_EQ(showSystemInfo(doc, rows, system), IDOK);
    // Instrument 9 of LC9 must be missing here.
    EXPECT_EQ(rows, (std::vector<CString>{CString("Instrument 1"), CString("Instrument 2")}));
    EXPECT_EQ(system, CString("LC1"));
}

TEST_F(DialogsTest, ReinjectingIsOfferedOnlyToUsersWhoMayReinject)
{
    for (const auto& [user, password, offered] : {std::tuple{"admin", testdb::kAdminPassword, true},
                                                  std::tuple{"chem", testdb::kChemistPassword, false}}) {
        SCOPED_TRACE(user);
        logOn(user, password);
        // Built after logOn, so it opens under the user of this round.
        LoadSamplesDlg dialog(nullptr);
        dialog.m_choice = 0;
        // Starts at the opposite of the expected value, so the test fails if the hook is not run.
        bool enabled = !offered;
        AfxSetModalHook([&](CWnd& modal) {
            enabled = modal.GetDlgItem(IDC_LOAD_SAMPLES_REINJECT)->IsWindowEnabled();
            dialog.OnOK();
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(enabled, offered);
        EXPECT_EQ(dialog.m_choice, 0);
    }
}

} // namespace
