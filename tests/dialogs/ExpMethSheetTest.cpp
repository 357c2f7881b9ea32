// The export method sheet as a person meets it: the menu without the editing privilege, a summary
// function that keeps its page open, the field lists built from the fields' trees, the raw page's
// folders, the recipient field and the check of typed recipients.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <base/data/ProjectContext.h>
#include <dialogs/ExpMethSheet.h>
#include <dialogs/FolderDialog.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/SelectFieldDlg.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CEdit.h>
#include <model/data/ChromDB.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/export_ids.h>
#include <resources/methoddlg_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

// Most tests go through run, which opens the sheet and hands it to a function while the modal loop
// is active. Tests that store or fetch methods call logOnAsAdministrator first to get a database.
class ExpMethSheetTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override
    {
        // The current context is withdrawn before it is destroyed, and the user interface goes
        // last.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    // Runs the sheet with `body` inside it; the sheet is closed afterwards.
    void run(ExpMethSheet& sheet, const std::function<void(ExpMethSheet&)>& body)
    {
        script([&](CWnd& modal) {
            // A dialog opened from inside the sheet passes through this same hook while body is
            // still running, so the window's type decides who answers. Any window left over must
            // be the sheet; the reference cast throws otherwise.
            if (auto* folders = dynamic_cast<FolderDialog*>(&modal)) {
                // The folder is read when the dialog opens, so a test sets chosen just before it
                // presses a browse button and can change it between two presses.
                EXPECT_TRUE(folders->ChooseFolder(chosen));
                return;
            }
            if (auto* fields = dynamic_cast<SelectFieldDlg*>(&modal)) {
                chooseField(*fields);
                return;
            }
            auto& shown = dynamic_cast<ExpMethSheet&>(modal);
            body(shown);
            // A failed assertion in body returns from body alone, so the sheet is still closed
            // here and DoModal comes back.
            shown.EndDialog(IDOK);
        });
        sheet.DoModal();
    }

    // Each call makes a fresh SQLite database, so the lists of stored methods start without
    // entries from other tests.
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
    // A test that does not expect the field dialog gets it cancelled; one that does replaces this
    // function before it runs the sheet.
    std::function<void(SelectFieldDlg&)> chooseField = [](SelectFieldDlg& dialog) {
        dialog.EndDialog(IDCANCEL);
    };
    CString folder = CString(kwtest::newScratchFolder("ExpMethSheetTest"));
    CString chosen;
};

TEST_F(ExpMethSheetTest, WithoutPrivilege36SaveAndSaveAsAreGrey)
{
    // Looks the entry up by its command id, so the check holds wherever the entry stands in the
    // menu.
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
    // The method must be in the database before the sheet is built, because the sheet loads it by
    // name.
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
    // This 1 is the mark that later tells the stored method from the changed one in memory.
    stored.rawToFile[ExportMeth::kAsciiOutput] = 1;
    stored.rawFolder2 = folder;
    ASSERT_EQ(stored.Store("admin"), 0);
    // The name dialog serves both Save As and Open. The script holds this variable by reference,
    // so it types "Weekly" for the first and "Daily" for the second.
    CString name = "Weekly";
    ExpMethSheet sheet("Daily", nullptr);
    // The script is installed directly because run has no answer for the name dialog.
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
        // The change is made in memory only, so the 1 found after Open has to come from the stored
        // "Daily".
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
    // Save As added a method and left the one it started from in place, so both names are listed.
    EXPECT_EQ(names, (std::vector<CString>{"Daily", "Weekly"}));
}

// A new method has no name to be saved under: kept on closing, it asks for one and is stored.
TEST_F(ExpMethSheetTest, ANewMethodKeptOnClosingIsSavedUnderTheNameGiven)
{
    logOnAsAdministrator();
    ExpMethSheet sheet("", nullptr);
    std::vector<CString> questions;
    bool named = false;
    // The usual script answers message boxes with OK, but this question needs Yes, so the test
    // installs a hook of its own.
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
        // The fields are written directly, past the controls, so the sheet has to be told that it
        // has something to save.
        shown.SetModified();
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_CLOSE, 0);
        // If the name was not asked for, the sheet is ended with Cancel, so the test fails on its
        // result instead of waiting for ever.
        if (!named)
            shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK) << "the sheet closes once the method is stored";
    // The hook refers to locals of this test and is removed before they go out of scope.
    AfxSetModalHook({});
    ASSERT_EQ(questions.size(), 1u);
    // The method has no name yet, so the question is formatted with an empty one.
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
        // The sign < is refused in a file name. The first Save must stop with a message, and the
        // second, with a plain name, goes through.
        page.SetDlgItemText(IDC_EXPMETH_RAW_FILE_NAME, "a<b");
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_SAVE, 0);
        page.SetDlgItemText(IDC_EXPMETH_RAW_FILE_NAME, "run");
        shown.SendMessage(WM_COMMAND, ID_EXPMETH_SAVE, 0);
    });
    // One box for two Saves shows that the second was silent; had the first been stored, there
    // would be none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPMETH_RAW_FILE_REFUSED, "a<b").str());
    // The method is fetched anew from the database, so the check covers what was stored and not
    // what the sheet holds.
    const std::unique_ptr<Method> back = Method::FetchPoly("Daily", ExportMeth::kKind);
    const auto* method = dynamic_cast<const ExportMeth*>(back.get());
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->rawFileName, "run");
}

TEST_F(ExpMethSheetTest, AFunctionThatDoesNotFitItsFieldKeepsThePage)
{
    ExpMethSheet sheet("", nullptr);
    // An entry holds the field's name, its type and its summary function. For type 9, function 4
    // fits and function 5 does not, so the two halves of the test differ in that number alone.
    sheet.Method().fieldList = {{"Channel", 9, 4}};
    run(sheet, [&](ExpMethSheet& shown) {
        EXPECT_TRUE(shown.SetActivePage(1));
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(shown.SetActivePage(0));
        shown.Method().fieldList = {{"Channel", 9, 5}};
        // The refusal shows twice: the call answers false, and the sheet stays on page 0.
        EXPECT_FALSE(shown.SetActivePage(1));
        EXPECT_EQ(shown.GetActiveIndex(), 0);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPORT_FUNCTION_MISFITS, "Channel").str());
}

// The first field the channels offer, as the tree names it.
CString firstChannelField()
{
    // Hidden definitions are passed over. If all were hidden the result would be an empty name.
    for (const FieldDef& field : ChromDB::GetFieldDefs())
        if (!field.hidden)
            return field.GetName();
    return {};
}

TEST_F(ExpMethSheetTest, TheTreesFieldsAreAddedToTheListAndRemovedFromIt)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().fieldToFile = 1;
    const CString field = firstChannelField();
    run(sheet, [&](ExpMethSheet& shown) {
        auto& page = dynamic_cast<ExpMethPage&>(*shown.GetActivePage());
        RptFieldTree& tree = page.FieldTree();
        CWnd* add = page.GetDlgItem(IDC_EXPMETH_FIELD_ADD);
        CWnd* remove = page.GetDlgItem(IDC_EXPMETH_FIELD_REMOVE);
        // A group's node is no field: nothing to add.
        ASSERT_TRUE(tree.SelectItem(tree.GetRootItem()));
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), Resources::string(IDS_EXPORT_GROUP_CHANNELS));
        EXPECT_FALSE(page.AddSelectedField());
        // The field is looked up by its group's name together with its own.
        HTREEITEM item = tree.FindField(Resources::string(IDS_EXPORT_GROUP_CHANNELS), field);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(tree.SelectItem(item));
        EXPECT_TRUE(page.AddSelectedField());
        // The button adds the same field a second time. Duplicates are allowed, so the list grows
        // to two entries.
        press(page, IDC_EXPMETH_FIELD_ADD);
        ASSERT_EQ(shown.Method().fieldList.size(), 2u);
        // An added entry takes its name and type from the tree's selection and starts with
        // function 0.
        EXPECT_EQ(shown.Method().fieldList[1], (ExportField{field, tree.GetSelectedField()->type, 0}));
        EXPECT_EQ(page.FieldTable().Table().NumRows(), 2);
        EXPECT_EQ(page.FieldTable().Table().GetCellText(1, ExportFieldTable::kNameColumn), field);
        EXPECT_TRUE(shown.IsModified());
        EXPECT_TRUE(add->IsWindowEnabled());
        // Only the selected rows go.
        page.FieldTable().Table().ClearSelected();
        EXPECT_FALSE(remove->IsWindowEnabled());
        // One of the two rows is selected, so Remove becomes usable and leaves one row in both the
        // method and the table.
        page.FieldTable().Table().SelectRow(nullptr, 0);
        EXPECT_TRUE(remove->IsWindowEnabled());
        press(page, IDC_EXPMETH_FIELD_REMOVE);
        EXPECT_EQ(shown.Method().fieldList.size(), 1u);
        EXPECT_EQ(page.FieldTable().Table().NumRows(), 1);
        // Without the field list the list is not edited.
        page.CheckDlgButton(IDC_EXPMETH_FIELD_USE_LIST, 0);
        // CheckDlgButton changes the mark without reporting a click, so the message is sent by
        // hand to make the page react.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXPMETH_FIELD_USE_LIST, BN_CLICKED), 0);
        EXPECT_FALSE(add->IsWindowEnabled());
        EXPECT_FALSE(page.FieldTable().IsWindowEnabled());
    });
}

// The table layouts come with the report window: until then their commands are there, off, and the
// page says why, whatever the part's switches.
TEST_F(ExpMethSheetTest, TheLayoutCommandsStayOffAndSayWhy)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().fieldToFile = 1;
    run(sheet, [&](ExpMethSheet& shown) {
        CWnd& page = *shown.GetActivePage();
        // The part is switched on and then off, so the commands are seen to stay disabled in both
        // states.
        for (int on : {1, 0}) {
            page.CheckDlgButton(IDC_EXPMETH_FIELD_FILE, on);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXPMETH_FIELD_FILE, BN_CLICKED), 0);
            for (int id : {IDC_EXPMETH_FIELD_USE_LAYOUT, IDC_EXPMETH_FIELD_OPEN_LAYOUT,
                           IDC_EXPMETH_FIELD_EDIT_LAYOUT}) {
                // The commands must exist and be disabled; a missing control would be a different
                // failure.
                ASSERT_NE(page.GetDlgItem(id), nullptr);
                EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled());
            }
        }
        CString reason;
        page.GetDlgItemText(IDC_EXPMETH_FIELD_LAYOUT_PREVIEW, reason);
        EXPECT_EQ(reason, Resources::string(IDS_EXPMETH_LAYOUTS_NOT_BUILT));
    });
}

// Fields dragged from the tree go before the row under the drop, or at the end below the rows; a row's
// heading dragged elsewhere moves its field.
TEST_F(ExpMethSheetTest, DroppedFieldsGoBeforeTheRowUnderThePointer)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().rawToFile[0] = 1;
    // One-letter names let the order of the whole list be read as a single string, starting from
    // "abc".
    sheet.Method().rawFieldList = {{"a", 9, 0}, {"b", 9, 0}, {"c", 9, 0}};
    const auto names = [&] {
        CString out;
        for (const ExportField& f : sheet.Method().rawFieldList)
            out += f.name;
        return out;
    };
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        auto& page = dynamic_cast<ExpMethPage&>(*shown.GetActivePage());
        ExportFieldTable& table = page.FieldTable();
        QTableView* grid = table.Table().Grid();
        // Gives the middle of a row's first cell. The grid counts from its viewport while the
        // table expects points in its own window, so the point is mapped across.
        const auto pointOnRow = [&](int row) {
            const QPoint p = grid->viewport()->mapTo(table.GetWidget(),
                                                     grid->visualRect(grid->model()->index(row, 0)).center());
            return CPoint(p.x(), p.y());
        };
        FieldDef x;
        x.title = "x";
        x.type = FieldTypeDouble;
        std::unique_ptr<COleDataSource> source = RptFieldTree::MakeDragSource({FieldSum(x, 0)});
        // The data object is attached to a plain pointer, so this owner is declared first and
        // outlives it.
        std::unique_ptr<QMimeData> mime(source->CreateMimeData());
        COleDataObject data;
        data.Attach(mime.get());
        EXPECT_EQ(table.RowAtPoint(pointOnRow(2)), 2);
        // Row 2 holds c, and the dropped field goes before it: "abc" becomes "abxc".
        ASSERT_TRUE(table.DropFields(data, pointOnRow(2)));
        EXPECT_EQ(names(), "abxc");
        EXPECT_EQ(sheet.Method().rawFieldList[2].type, FieldTypeDouble);
        const CPoint onLastRow = pointOnRow(3);
        // One row height below the middle of the last row lies under all rows, so RowAtPoint gives
        // -1 and the drop appends.
        const CPoint belowTheRows(onLastRow.x, onLastRow.y + grid->rowHeight(3));
        EXPECT_EQ(table.RowAtPoint(belowTheRows), -1);
        ASSERT_TRUE(table.DropFields(data, belowTheRows));
        EXPECT_EQ(names(), "abxcx");
        EXPECT_EQ(table.Table().NumRows(), 5);
        // The target counts positions after the row has been taken out: "abxcx" without its a is
        // "bxcx", and a at index 3 gives "bxcax".
        EXPECT_TRUE(table.RowDragged(0, 3));
        EXPECT_EQ(names(), "bxcax");
        EXPECT_TRUE(shown.IsModified());
        // Data that carries no fields is refused.
        COleDataObject other;
        QMimeData text;
        text.setText("x");
        other.Attach(&text);
        // Plain text is no list of fields, so the drop is refused even over a valid row and the
        // order stays as it was.
        EXPECT_FALSE(table.DropFields(other, pointOnRow(0)));
        EXPECT_EQ(names(), "bxcax");
    });
}

// Mail to each object's own recipient: the field that holds it is chosen from the tree; a group is no
// field, and without a field the page cannot be left.
TEST_F(ExpMethSheetTest, TheRecipientFieldIsChosenFromTheFieldsTree)
{
    ExpMethSheet sheet("", nullptr);
    sheet.Method().fieldToMail = 1;
    sheet.Method().fieldRecipientsFrom = ExportMeth::kRecipientField;
    const CString field = firstChannelField();
    // The function runs when the page's button opens the field dialog, and it tries a group before
    // it picks a real field.
    chooseField = [&](SelectFieldDlg& dialog) {
        RptFieldTree& tree = dialog.Tree();
        ASSERT_TRUE(tree.SelectItem(tree.GetRootItem()));
        // The dialog learns of a new selection through this notification, which is sent by hand
        // after each SelectItem so that the OK button is brought up to date.
        NMHDR changed{dialog.GetDlgItem(IDC_SELECT_FIELD_TREE)->GetSafeHwnd(), IDC_SELECT_FIELD_TREE,
                      TVN_SELCHANGED};
        dialog.SendMessage(WM_NOTIFY, IDC_SELECT_FIELD_TREE, reinterpret_cast<LPARAM>(&changed));
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        // The press sends the command directly, so a disabled button does not stop it; the dialog
        // itself has to refuse the group and stay open.
        press(dialog, IDOK);
        EXPECT_TRUE(dialog.m_fieldName.IsEmpty());
        ASSERT_TRUE(tree.SelectItem(tree.FindField(Resources::string(IDS_EXPORT_GROUP_CHANNELS), field)));
        dialog.SendMessage(WM_NOTIFY, IDC_SELECT_FIELD_TREE, reinterpret_cast<LPARAM>(&changed));
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        press(dialog, IDOK);
    };
    run(sheet, [&](ExpMethSheet& shown) {
        CWnd& page = *shown.GetActivePage();
        // The recipients come from a field, so the box for typed addresses is off.
        EXPECT_FALSE(page.GetDlgItem(IDC_EXPMETH_FIELD_RECIPIENTS)->IsWindowEnabled());
        // Reading the page back fails while no field is chosen, with one message that says why.
        // After the choice the same call succeeds.
        EXPECT_FALSE(page.UpdateData(TRUE));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Resources::string(IDS_EXPMETH_NO_RECIPIENT_FIELD).str());
        // This opens the field dialog inside the sheet's own loop; the hook in run passes it to
        // chooseField before the press returns.
        press(page, IDC_EXPMETH_FIELD_CHOOSE_FIELD);
        EXPECT_EQ(text(page, IDC_EXPMETH_FIELD_RECIPIENT_FIELD), field);
        EXPECT_TRUE(page.UpdateData(TRUE));
    });
    EXPECT_EQ(sheet.Method().fieldRecipientField, field);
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
        // Tokens are matched in lower case. "[LF]" is therefore no token and is stored as the four
        // characters typed, while "[space]" becomes a single blank.
        page.SetDlgItemText(IDC_EXPMETH_RAW_RECORD_DELIMITER, "[LF]");
        ASSERT_TRUE(page.UpdateData(TRUE));
    });
    EXPECT_EQ(sheet.Method().rawDelimiter, " ");
    EXPECT_EQ(sheet.Method().rawRecordDelimiter, "[LF]");
}

TEST_F(ExpMethSheetTest, TheFirstRawBrowseFillsTheOtherEmptyFolders)
{
    // Both folders are made up front, so that the folder dialog has something to choose.
    ASSERT_TRUE(QDir(folder.toQString()).mkpath("first"));
    ASSERT_TRUE(QDir(folder.toQString()).mkpath("second"));
    ExpMethSheet sheet("", nullptr);
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        CWnd& page = *shown.GetActivePage();
        chosen = folder + "/first";
        // All three folders are empty at this point, so a browse for the second one fills the
        // first and third as well.
        press(page, IDC_EXPMETH_RAW_BROWSE2);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER1), chosen);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER2), chosen);
        EXPECT_EQ(text(page, IDC_EXPMETH_RAW_FOLDER3), chosen);
        // Folders already set stay as they are.
        chosen = folder + "/second";
        // The folders now have values, so the third takes the new choice and the first keeps the
        // old one.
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
    // The file has to be executable to be found as a program.
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);

    ExpMethSheet sheet("", nullptr);
    sheet.Method().rawToMail[0] = 1;
    run(sheet, [&](ExpMethSheet& shown) {
        ASSERT_TRUE(shown.SetActivePage(1));
        auto* edit = static_cast<CEdit*>(shown.GetActivePage()->GetDlgItem(IDC_EXPMETH_RAW_RECIPIENTS));
        // The first address fills positions 0 to 11 and its semicolon is at 12, so the bad part
        // runs from 13 to 16, blanks included.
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
    // Three checks leave two boxes: the refusal names b without its blanks, the valid list is
    // confirmed, and the empty text is refused without a message.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_EXPMETH_RECIPIENT_NOT_ADDRESS, "b").str());
    EXPECT_EQ(boxes[1], Resources::string(IDS_EXPMETH_RECIPIENTS_VALID).str());
}

} // namespace
