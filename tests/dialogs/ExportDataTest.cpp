// The export destination: which method, and optionally one file for every output. OK stays refused, with
// the focus on the entry at fault, until the entries pass their checks.
#include <QDir>
#include <dialogs/ExportData.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/export_ids.h>
#include <tests/base-ui/BaseUiTest.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Drives the ExportData dialog through its controls and checks what it answers. A script
// registered before DoModal runs while the dialog is open: it fills the controls, presses buttons
// and can look at the focus and at boxes, which holds the texts of the message boxes shown. The
// refusal test feeds a table of entries through run, which builds a new dialog for each; the other
// test walks one dialog through several changes and reads its members after OK. Both use a scratch
// folder that exists on disk, because a missing folder is itself refused.
class ExportDataTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override { tearDownUi(); }

    // box and focus are the expected results, the rest is input and a label for failures. focus is
    // compared only after a refusal, so accepted entries leave it at 0.
    struct Entry
    {
        const char* what;
        CString method;
        int toFile;
        CString folder;
        CString fileName;
        CString box; // empty: accepted
        int focus;   // the control that has the keyboard after a refusal
    };

    // Types the entry, presses OK and answers what the dialog did.
    int run(const Entry& e)
    {
        ExportData dialog(nullptr, "Assay", 0, "", "", "");
        dialog.SetMethodNames({"Daily", "Weekly"});
        int focus = 0;
        script([&](CWnd& modal) {
            modal.SetDlgItemText(IDC_EXPORT_METHOD_NAME, e.method);
            modal.CheckDlgButton(IDC_EXPORT_TO_FILE, e.toFile);
            modal.SetDlgItemText(IDC_EXPORT_FILE_NAME, e.fileName);
            modal.SetDlgItemText(IDC_EXPORT_FOLDER, e.folder);
            press(modal, IDOK);
            // An accepted OK closes the dialog by itself. A refused one leaves it open, so the
            // script has to end it below for DoModal to return.
            if (boxes.empty())
                return;
            if (CWnd* f = CWnd::GetFocus())
                focus = f->GetDlgCtrlID();
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
        });
        const int answer = int(dialog.DoModal());
        if (answer != IDOK) {
            EXPECT_EQ(focus, e.focus);
        }
        return answer;
    }

    CString folder = CString(kwtest::newScratchFolder("ExportDataTest"));
};

TEST_F(ExportDataTest, RefusesWhatCannotBeExportedAndNamesIt)
{
    const CString root = folder;
    // A folder of `length` characters below the scratch folder.
    const auto folderOf = [&](int length, char fill) {
        // The 1 is the slash: with a root of 40 characters and a length of 200, 159 fill
        // characters follow it, and 40 + 1 + 159 = 200.
        const CString path = root + "/" + CString(QString(length - root.GetLength() - 1, QChar(fill)));
        EXPECT_TRUE(QDir().mkpath(path.toQString()));
        return path;
    };
    // 200 + 53 characters are one past the limit of 252; 199 + 53 are the limit itself.
    const CString folder200 = folderOf(200, 'f');
    const CString folder199 = folderOf(199, 'g');
    const CString name53(QString(53, QChar('n')));
    // Each refused row has a single fault, so its box and focus can be tied to that fault. The
    // name "a<b" appears twice to show that it is checked only while toFile is 1.
    const Entry entries[] = {
        {"a method from the list", "Daily", 0, "", "", "", 0},
        {"a method not in the list", "Monthly", 0, "", "",
         Resources::format(IDS_EXPORT_METHOD_UNKNOWN, "Monthly", "Assay"), IDC_EXPORT_METHOD_NAME},
        {"200 + 53 characters", "Daily", 1, folder200, name53,
         Resources::format(IDS_EXPORT_PATH_TOO_LONG, 252), IDC_EXPORT_FILE_NAME},
        {"199 + 53 characters", "Daily", 1, folder199, name53, "", 0},
        {"a refused character with the one file", "Daily", 1, root, "a<b",
         Resources::format(IDS_EXPORT_FILE_NAME_REFUSED, "a<b"), IDC_EXPORT_FILE_NAME},
        {"a refused character without it", "Weekly", 0, root, "a<b", "", 0},
        {"a missing folder", "Daily", 1, root + "/missing", "out.txt",
         Resources::format(IDS_EXPORT_FOLDER_MISSING, root + "/missing"), IDC_EXPORT_FOLDER},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        // run takes a non-empty boxes as a refusal, so a text left over from the previous entry
        // would make it cancel an accepted dialog.
        boxes.clear();
        const int answer = run(e);
        if (e.box.IsEmpty()) {
            EXPECT_EQ(answer, IDOK);
            EXPECT_TRUE(boxes.empty());
        } else {
            // This IDCANCEL comes from the EndDialog in run, not from a button.
            EXPECT_EQ(answer, IDCANCEL);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], e.box.str());
        }
    }
}

TEST_F(ExportDataTest, TheChoicesComeBackAfterOk)
{
    ExportData dialog(nullptr, "Assay", 0, "Weekly", "old.txt", "");
    dialog.SetMethodNames({"Daily", "Weekly"});
    script([&](CWnd& modal) {
        EXPECT_TRUE(modal.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(modal.GetDlgItem(IDC_EXPORT_FILE_NAME)->IsWindowEnabled());
        auto* list = static_cast<CListBox*>(modal.GetDlgItem(IDC_EXPORT_METHOD_LIST));
        EXPECT_EQ(list->GetCurSel(), 1);
        modal.SetDlgItemText(IDC_EXPORT_METHOD_NAME, "");
        // The edit's change notice is sent explicitly so that the dialog reacts to the emptied
        // name: OK goes grey and the list loses its selection.
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXPORT_METHOD_NAME, EN_CHANGE),
                          LPARAM(modal.GetDlgItem(IDC_EXPORT_METHOD_NAME)->GetSafeHwnd()));
        EXPECT_FALSE(modal.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(list->GetCurSel(), -1);
        // SetCurSel does not notify the parent, so LBN_SELCHANGE has to follow before "Daily"
        // counts as chosen.
        list->SetCurSel(0);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXPORT_METHOD_LIST, LBN_SELCHANGE),
                          LPARAM(list->GetSafeHwnd()));
        modal.CheckDlgButton(IDC_EXPORT_TO_FILE, 1);
        press(modal, IDC_EXPORT_TO_FILE);
        EXPECT_TRUE(modal.GetDlgItem(IDC_EXPORT_FILE_NAME)->IsWindowEnabled());
        modal.SetDlgItemText(IDC_EXPORT_FOLDER, folder);
        press(modal, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_method, "Daily");
    EXPECT_EQ(dialog.m_toFile, 1);
    // The script never touches the file name, so the one given to the constructor must come back
    // unchanged.
    EXPECT_EQ(dialog.m_fileName, "old.txt");
    EXPECT_EQ(dialog.m_folder, folder);
}

} // namespace
