// The export method sheet as a person meets it: the menu without the editing privilege, a summary
// function that keeps its page open, the raw page's folders and the check of typed recipients.
#include <QDir>
#include <QFile>
#include <base/data/ProjectContext.h>
#include <dialogs/ExpMethSheet.h>
#include <dialogs/FolderDialog.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CEdit.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/export_ids.h>
#include <resources/methoddlg_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

class ExpMethSheetTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override
    {
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    // Runs the sheet with `body` inside it; the sheet is closed afterwards.
    void run(ExpMethSheet& sheet, const std::function<void(ExpMethSheet&)>& body)
    {
        script([&](CWnd& modal) {
            if (auto* folders = dynamic_cast<FolderDialog*>(&modal)) {
                EXPECT_TRUE(folders->ChooseFolder(chosen));
                return;
            }
            auto& shown = dynamic_cast<ExpMethSheet&>(modal);
            body(shown);
            shown.EndDialog(IDOK);
        });
        sheet.DoModal();
    }

    void logOnAsAdministrator()
    {
        ASSERT_TRUE(testdb::Available(testdb::Backend::SQLite));
        context = std::make_unique<ProjectContext>(testdb::Fresh(testdb::Backend::SQLite));
        const Password credential(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
        ProjectContext::SetCurrent(context.get());
    }

    static CString text(CWnd& page, int id)
    {
        CString value;
        page.GetDlgItemText(id, value);
        return value;
    }

    std::unique_ptr<ProjectContext> context;
    CString folder = CString(kwtest::newScratchFolder("ExpMethSheetTest"));
    CString chosen;
};

TEST_F(ExpMethSheetTest, WithoutPrivilege36SaveAndSaveAsAreGrey)
{
    const auto grey = [](ExpMethSheet& sheet, UINT id) {
        return (sheet.SheetMenu().GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    {
        // Nobody logged on holds the privilege; the method has a name, so only that greys Save.
        ExpMethSheet sheet("", nullptr);
        sheet.Method().SetName("Daily");
        run(sheet, [&](ExpMethSheet& shown) {
            EXPECT_TRUE(grey(shown, ID_EXPMETH_SAVE));
            EXPECT_TRUE(grey(shown, ID_EXPMETH_SAVE_AS));
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowVisible());
        });
    }
    logOnAsAdministrator();
    ExportMeth stored;
    stored.SetName("Daily");
    ASSERT_EQ(stored.Store("admin"), 0);
    ExpMethSheet sheet("Daily", nullptr);
    run(sheet, [&](ExpMethSheet& shown) {
        EXPECT_FALSE(grey(shown, ID_EXPMETH_SAVE));
        EXPECT_FALSE(grey(shown, ID_EXPMETH_SAVE_AS));
        // A new method has no name yet: Save waits for Save As.
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_NEW, 0);
        EXPECT_TRUE(shown.Method().GetName().IsEmpty());
        EXPECT_TRUE(grey(shown, ID_EXPMETH_SAVE));
    });
}

TEST_F(ExpMethSheetTest, SaveAsStoresANewMethodUnderTheNameGivenAndOpenTakesAStoredOne)
{
    logOnAsAdministrator();
    ExportMeth stored;
    stored.SetName("Daily");
    stored.rawToFile[ExportMeth::kAsciiOutput] = 1;
    stored.rawFolder2 = folder;
    ASSERT_EQ(stored.Store("admin"), 0);
    CString name = "Weekly";
    ExpMethSheet sheet("Daily", nullptr);
    script([&](CWnd& modal) {
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            names->SetDlgItemText(IDC_METHOD_NAME, name);
            names->OnOK();
            return;
        }
        auto& shown = dynamic_cast<ExpMethSheet&>(modal);
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_SAVE_AS, 0);
        EXPECT_EQ(shown.Method().GetName(), CString("Weekly"));
        EXPECT_FALSE(shown.IsModified());
        shown.Method().rawToFile[ExportMeth::kAsciiOutput] = 0;
        name = "Daily";
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_OPEN, 0);
        EXPECT_EQ(shown.Method().GetName(), CString("Daily"));
        EXPECT_EQ(shown.Method().rawToFile[ExportMeth::kAsciiOutput], 1);
        shown.EndDialog(IDOK);
    });
    sheet.DoModal();
    std::vector<CString> names;
    ASSERT_EQ(Method::Names(ExportMeth::kKind, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"Daily", "Weekly"}));
}

// A new method has no name to be saved under: kept on closing, it asks for one and is stored.
TEST_F(ExpMethSheetTest, ANewMethodKeptOnClosingIsSavedUnderTheNameGiven)
{
    logOnAsAdministrator();
    ExpMethSheet sheet("", nullptr);
    std::vector<CString> questions;
    bool named = false;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            questions.push_back(box->GetText());
            box->Answer(IDYES);
            return;
        }
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            named = true;
            names->SetDlgItemText(IDC_METHOD_NAME, "Fresh");
            names->OnOK();
            return;
        }
        auto& shown = dynamic_cast<ExpMethSheet&>(modal);
        shown.Method().rawToFile[ExportMeth::kAsciiOutput] = 1;
        shown.Method().rawFolder2 = folder;
        shown.SetModified();
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_CLOSE, 0);
        if (!named)
            shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK) << "the sheet closes once the method is stored";
    AfxSetModalHook({});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], Resources::format(IDS_EXPMETH_SAVE_CHANGES, ""));
    EXPECT_TRUE(named);
    std::vector<CString> names;
    ASSERT_EQ(Method::Names(ExportMeth::kKind, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"Fresh"}));
}

TEST_F(ExpMethSheetTest, SaveChecksTheMethodBeforeStoringIt)
{
    logOnAsAdministrator();
    ExportMeth stored;
    stored.SetName("Daily");
    stored.rawToFile[ExportMeth::kAsciiOutput] = 1;
    stored.rawFolder2 = folder;
    ASSERT_EQ(stored.Store("admin"), 0);

    ExpMethSheet sheet("Daily", nullptr);
    EXPECT_EQ(sheet.Method().rawFolder2, folder);
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        CWnd& page = *shown.GetActivePage();
        page.SetDlgItemText(IDC_EXPMETH_RAW_FILE_NAME, "a<b");
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_SAVE, 0);
        page.SetDlgItemText(IDC_EXPMETH_RAW_FILE_NAME, "run");
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_SAVE, 0);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPMETH_RAW_FILE_REFUSED, "a<b").str());
    const std::unique_ptr<Method> back = Method::FetchPoly("Daily", ExportMeth::kKind);
    const auto* method = dynamic_cast<const ExportMeth*>(back.get());
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->rawFileName, "run");
}

TEST_F(ExpMethSheetTest, AFunctionThatDoesNotFitItsFieldKeepsThePage)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().fieldList = {{"Channel", 9, 4}};
    run(sheet, [&](ExpMethSheet& shown) {
        EXPECT_TRUE(shown.SetActivePage(1));
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(shown.SetActivePage(0));
        shown.Method().fieldList = {{"Channel", 9, 5}};
        EXPECT_FALSE(shown.SetActivePage(1));
        EXPECT_EQ(shown.GetActiveIndex(), 0);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPORT_FUNCTION_MISFITS, "Channel").str());
}

TEST_F(ExpMethSheetTest, DelimitersShowAsTokensAndAreStoredAsCharacters)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().rawToFile[0] = 1;
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        CWnd& page = *shown.GetActivePage();
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_DELIMITER), "[tab]");
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_RECORD_DELIMITER), "[cr][lf]");
        page.SetDlgItemText(IDC_EXPMETH_RAW_DELIMITER, "[space]");
        page.SetDlgItemText(IDC_EXPMETH_RAW_RECORD_DELIMITER, "[LF]");
        ASSERT_TRUE(page.UpdateData(TRUE));
    });
    EXPECT_EQ(sheet.Method().rawDelimiter, " ");
    EXPECT_EQ(sheet.Method().rawRecordDelimiter, "[LF]");
}

TEST_F(ExpMethSheetTest, TheFirstRawBrowseFillsTheOtherEmptyFolders)
{
    ASSERT_TRUE(QDir(folder.toQString()).mkpath("first"));
    ASSERT_TRUE(QDir(folder.toQString()).mkpath("second"));
    ExpMethSheet sheet("", nullptr);
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        CWnd& page = *shown.GetActivePage();
        chosen = folder + "/first";
        press(page, IDC_EXPMETH_RAW_BROWSE2);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER1), chosen);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER2), chosen);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER3), chosen);
        // Folders already set stay as they are.
        chosen = folder + "/second";
        press(page, IDC_EXPMETH_RAW_BROWSE3);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER1), folder + "/first");
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER3), chosen);
        EXPECT_TRUE(shown.IsModified());
    });
}

TEST_F(ExpMethSheetTest, TheFirstInvalidRecipientIsNamedAndSelected)
{
    // The check runs only where a mail program is installed: a stand-in on the PATH.
    const QString bin = folder.toQString() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile program(bin + "/xdg-email");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 0\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);

    ExpMethSheet sheet("", nullptr);
    sheet.Method().rawToMail[0] = 1;
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        auto* edit = static_cast<CEdit*>(shown.GetActivePage()->GetDlgItem(IDC_EXPMETH_RAW_RECIPIENTS));
        const CString typed = "anna@lab.org; b ;carl@lab.org";
        edit->SetWindowText(typed);
        EXPECT_FALSE(ExpMethSheet::ValidateMailRecipients(typed, edit));
        EXPECT_EQ(CWnd::GetFocus(), edit);
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 13);
        EXPECT_EQ(end, 16);
        EXPECT_TRUE(ExpMethSheet::ValidateMailRecipients("anna@lab.org;carl@lab.org", edit));
        EXPECT_FALSE(ExpMethSheet::ValidateMailRecipients("", edit));
    });
    qputenv("PATH", path);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPMETH_RECIPIENT_NOT_ADDRESS, "b").str());
    EXPECT_EQ(boxes[1], Resources::string(IDS_EXPMETH_RECIPIENTS_VALID).str());
}

} // namespace
