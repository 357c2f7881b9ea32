// A method's versions as its access dialog offers them: the list, restore under its right (the old
// version's content as the new current one), the buttons a user without the rights does not get, and the
// list and a version's audit trail printed.
#include "ProjectWindowSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <audit/AccessMethodDialog.h>
#include <audit/AuditTrailDialog.h>
#include <base/data/Environment.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPrintDialog.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ProcMeth.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/framework_ids.h>
#include <tests/support/TestEnvironment.h>
#include <views/TableControl.h>

namespace projecttest {
namespace {

// Drives the access dialog through its real modal loop against a project database that holds one
// method in three versions. A test first calls open, which creates the user with the rights under
// test and stores the versions, and then usually run, which shows the dialog and lets a callback
// work in it from the modal hook. Message boxes land in messages and printed pages in printFile,
// from which takePrinted reads them back. Two tests set up their own hooks instead, because they
// need the dialog's callbacks or have a document hint open it.
class MethodAccessDialogTest : public ProjectWindowTest
{
protected:
    // u7 in P with `rights`, and processing method "P" stored three times (processing types 1 to 3).
    void open(std::set<int> rights)
    {
        {
            // The block destroys this connection before LogOn starts the user's own session.
            std::unique_ptr<SqlConnection> shared;
            ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
            ASSERT_EQ(User::CreateUserType(*shared, "Keeper", rights), 0);
            ASSERT_EQ(User::Create(*shared, "u7", "u7", "Keeper", Password(kUserPassword)), 0);
            ASSERT_EQ(User::GrantProject(*shared, "u7", "P"), 0);
        }
        LogOn("u7", "P");
        ProcMeth method;
        method.SetName("P");
        // Each Store of the same object adds a version, so type and version number agree: version
        // 2 has type 2 and the comment "kept as type 2". The restore and audit trail tests count
        // on this.
        for (int type = 1; type <= 3; ++type) {
            method.processingType = type;
            ASSERT_EQ(method.Store("u7", CString(QString("kept as type %1").arg(type))), 0);
        }
        ASSERT_EQ(context->Connection()->Commit(), 0);
        // Read after the last Store, so it names the third version, which the dialog lists at row
        // 2.
        currentId = method.GetId();
    }

    // Runs the dialog for the current version; `act` works in it while it is open. A Print dialog prints
    // to `printFile`; another dialog meets `other`.
    void run(const std::function<void(AccessMethodDialog&)>& act,
             const std::function<void(CWnd&)>& other = {})
    {
        AccessMethodDialog dialog(currentId, nullptr, {});
        // The hook is entered again for windows opened from within act, such as a question box or
        // the Print dialog, so it tells them apart by type and takes the dialog itself by address.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // The low four bits of the type hold the button set, the higher ones icon and
                // default button. MB_YESNO with MB_ICONQUESTION is 0x24, and 0x24 & 0xF gives 4,
                // which is MB_YESNO, so the answer is yes.
                box->Answer((box->GetType() & 0xF) == MB_YESNO ? IDYES : IDOK);
            } else if (dynamic_cast<CPrintDialog*>(&modal) != nullptr) {
                // The printer list's last entry prints to a file.
                auto* printers = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_PRINT_PRINTER));
                ASSERT_NE(printers, nullptr);
                printers->SetCurSel(printers->GetCount() - 1);
                // SetCurSel sends no notification by itself, so the change is reported to the
                // dialog by hand, as a user's choice would be.
                kw::ui::SendControlCommand(*printers, CBN_SELCHANGE);
                modal.SetDlgItemText(IDC_PRINT_FILE, CString(printFile));
                modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            } else if (&modal != &dialog) {
                if (other)
                    other(modal);
            } else {
                act(dialog);
                // A failed ASSERT in act returns from act only, so the dialog is still closed here
                // and DoModal comes back.
                dialog.EndDialog(IDCANCEL);
            }
        });
        dialog.DoModal();
        // The hook refers to locals of this call and must not outlive it.
        AfxSetModalHook({});
    }

    static bool enabled(AccessMethodDialog& dialog, int control)
    {
        // A control that is absent counts as disabled, so a false answer does not tell the two
        // apart.
        CWnd* window = dialog.GetDlgItem(control);
        return window != nullptr && window->IsWindowEnabled();
    }

    // The printed file's text, after it was taken away for the next print; empty when nothing was printed.
    QString takePrinted()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            ADD_FAILURE() << "pdftotext (poppler-utils) reads the printed file back";
            return QString();
        }
        QProcess reader;
        // The "-" makes pdftotext write to standard output instead of a file.
        reader.start(pdftotext, {printFile, "-"});
        reader.waitForFinished(30000);
        // Without this, a later print that wrote nothing would pass on the text of the earlier
        // one.
        QFile::remove(printFile);
        // Line breaks and runs of blanks become single spaces, so a title can be searched for
        // whatever the page layout.
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    }

    quint32 currentId = 0;
    std::vector<CString> messages;
    const QString printFile = kwtest::newScratchFolder("method-access") + "/printed.pdf";
};

TEST_P(MethodAccessDialogTest, RestoreMakesTheChosenVersionCurrentAndListsItAnew)
{
    // An ASSERT inside open leaves only open; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(open({30, 51, 52}));
    run([&](AccessMethodDialog& dialog) {
        ASSERT_EQ(dialog.Versions().size(), 3u);
        EXPECT_EQ(dialog.OwnRow(), 2);
        // Nothing selected: no restore; the opened version alone is nothing to compare.
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_RESTORE));
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_LOCK));
        dialog.GetTable()->Table().SelectRow(nullptr, 2, true);
        EXPECT_FALSE(enabled(dialog, IDC_ACCESS_METHOD_COMPARE));
        // Selecting adds to the selection, so row 2 has to go before row 1 can stand alone.
        dialog.GetTable()->Table().ClearSelected();
        dialog.GetTable()->Table().SelectRow(nullptr, 1, true);
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_COMPARE));
        EXPECT_TRUE(enabled(dialog, IDC_ACCESS_METHOD_RESTORE));
        dialog.OnRestore();
        // Restoring appends a version and leaves the three old ones listed.
        ASSERT_EQ(dialog.Versions().size(), 4u);
        EXPECT_EQ(dialog.Versions().back().version, 4);
    });
    // The question, and in the edition the note that the version was restored.
    ASSERT_EQ(messages.size(), Environment::IsTolvane2() ? 2u : 1u);
    // Holds both ways: with two messages the last one must be the note, with one it must not be.
    EXPECT_EQ(messages.size() == 2, messages.back() == Resources::string(IDS_ACCESS_METHOD_RESTORED));
    auto current = Method::FetchPoly(CString("P"), Method::kProcessingMethod);
    ASSERT_TRUE(current);
    // Row 1 was version 2, so the current method must now carry type 2.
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
    // The refusal comes without a message box, not even the question that a permitted restore
    // asks.
    EXPECT_TRUE(messages.empty());
}

TEST_P(MethodAccessDialogTest, TheVersionsMenuProcessesTheSelectedVersionsUnlessASubmissionRuns)
{
    ASSERT_NO_FATAL_FAILURE(open({30}));
    std::vector<quint32> submitted;
    // The dialog's callback reads this by reference, so a change made while the dialog is open
    // counts for the next menu.
    bool busy = false;
    AccessMethodDialog dialog(
        currentId, nullptr, [&](const std::vector<quint32>& ids) { submitted = ids; }, [&] { return busy; });
    std::vector<bool> offered;
    // Stands in for the user's pick: the process command where the menu offers it, otherwise 0 for
    // no choice.
    AfxSetPopupMenuHook([&](CMenu& menu) -> UINT {
        bool process = false;
        for (UINT item = 0; item < menu.GetMenuItemCount(); ++item)
            process = process || menu.GetMenuItemID(int(item)) == UINT(ID_ACCESS_METHOD_PROCESS_VERSIONS);
        offered.push_back(process);
        // GetMenuItemID gives 0 for a separator.
        EXPECT_NE(menu.GetMenuItemID(0), 0u) << "no separator heads the menu";
        return process ? UINT(ID_ACCESS_METHOD_PROCESS_VERSIONS) : 0;
    });
    AfxSetModalHook([&](CWnd& modal) {
        if (&modal != &dialog)
            return;
        TableInteractor& table = dialog.GetTable()->Table();
        dialog.ShowVersionsMenu(CPoint(0, 0)); // nothing selected
        table.SelectRow(nullptr, 0, true);
        table.SelectRow(nullptr, 1, true);
        busy = true;
        dialog.ShowVersionsMenu(CPoint(0, 0));
        busy = false;
        dialog.ShowVersionsMenu(CPoint(0, 0));
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    AfxSetModalHook({});
    AfxSetPopupMenuHook({});
    // One entry per menu shown: nothing selected, two versions while busy, the same two when idle.
    // Only the last offers the command and so submits.
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[0], dialog.Versions()[0].id);
    EXPECT_EQ(submitted[1], dialog.Versions()[1].id);
}

TEST_P(MethodAccessDialogTest, TheMethodAccessHintShowsItsMethodsVersions)
{
    ASSERT_NO_FATAL_FAILURE(open({30}));
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    // Stays 0 unless the hint opens the access dialog, so the final check also proves that it
    // opened.
    size_t listed = 0;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* dialog = dynamic_cast<AccessMethodDialog*>(&modal)) {
            listed = dialog->Versions().size();
            dialog->EndDialog(IDCANCEL);
        }
    });
    CHintPayload<int> payload{int(currentId)};
    document()->UpdateAllViews(nullptr, projecthint::kMethodAccess.code, &payload);
    AfxSetModalHook({});
    EXPECT_EQ(listed, 3u);
}

TEST_P(MethodAccessDialogTest, TheListAndAVersionsAuditTrailPrintUnderTheirTitles)
{
    ASSERT_NO_FATAL_FAILURE(open({30, 51, 52}));
    struct Case
    {
        std::vector<int> selected;
        std::vector<bool> printed; // by row
    };
    // One run of selected rows prints alone; a broken selection, like none, prints every row.
    const Case cases[] = {
        {{}, {true, true, true}}, {{1, 2}, {false, true, true}}, {{0, 2}, {true, true, true}}};
    QString trail;
    run(
        [&](AccessMethodDialog& dialog) {
            for (const Case& c : cases) {
                // Selections would otherwise add up: after {1, 2}, the case {0, 2} would select 0,
                // 1 and 2, one unbroken run instead of a broken one.
                dialog.GetTable()->Table().ClearSelected();
                for (const int row : c.selected)
                    dialog.GetTable()->Table().SelectRow(nullptr, row, true);
                ASSERT_TRUE(dialog.GetDlgItem(IDC_ACCESS_METHOD_PRINT)->IsWindowEnabled());
                dialog.OnPrint();
                const QString text = takePrinted();
                EXPECT_TRUE(text.contains("Method versions: P")) << text.toStdString();
                for (size_t row = 0; row < 3; ++row) {
                    const QString id = QString::number(dialog.Versions()[row].id);
                    EXPECT_EQ(text.contains(id), c.printed[row])
                        << "row " << row << " in: " << text.toStdString();
                }
            }
            dialog.GetTable()->Table().ClearSelected();
            dialog.GetTable()->Table().SelectRow(nullptr, 1, true);
            dialog.OnAuditTrail();
        },
        [&](CWnd& modal) {
            // The audit trail opens on top of the access dialog, and its Print dialog is answered
            // by the same hook in run, so it too prints to printFile.
            auto* audit = dynamic_cast<AuditTrailDialog*>(&modal);
            ASSERT_NE(audit, nullptr);
            ASSERT_TRUE(audit->GetDlgItem(IDC_METHOD_AUDIT_TRAIL_PRINT)->IsWindowEnabled());
            audit->OnPrint();
            trail = takePrinted();
            audit->EndDialog(IDCANCEL);
        });
    // Row 1 is version 2, hence the 2 in the title and the comment given at the second Store.
    EXPECT_TRUE(trail.contains("Audit Trail: P (2)")) << trail.toStdString();
    EXPECT_TRUE(trail.contains("kept as type 2")) << trail.toStdString();
    EXPECT_TRUE(messages.empty());
}

// Every test of this fixture runs once on each of the two database backends.
INSTANTIATE_TEST_SUITE_P(Backends, MethodAccessDialogTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
