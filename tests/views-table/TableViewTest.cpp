/*
 * Exercises a table view from cell editing to printing, checking the caller's records, the shown
 * text and the calls the view receives. Each test fills the fixture with records and takes the
 * TableInteractor from the view, then acts through its methods or by sending Qt events to the grid
 * or the open editor. An edit goes from EditCell to text in the editor and ends in a commit, which
 * writes the record, or in HideEditor, which drops the text. GetEditor is asked again after every
 * step that may close or replace the editor, since it returns null once an edit has ended.
 */
#include "../support/TestEnvironment.h"
#include "TableFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <memory>
#include <views/TableClipboard.h>
#include <views/TableModel.h>
#include <views/TablePrinter.h>

using Kind = TableCellEditor::Kind;

// Row 1 takes one accepted edit through each kind of editor, then row 2 takes two refused ones.
// The accepted edits must close the editor and the refused ones must not.
TEST_F(TableFixture, EachEditorKindEditsItsCellAndARefusedValueKeepsTheEditorOpen)
{
    fill(5);
    view->SetOwnerCombo(FOwner);
    TableInteractor& table = view->Table();

    struct Case
    {
        // The text goes into the editor and shown is what the cell must read after the commit, so
        // a kind that formats its value could differ in the two.
        int field;
        Kind kind;
        CString text;
        CString shown;
    };
    for (const Case& c :
         {Case{FName, Kind::Text, "changed", "changed"}, Case{FCount, Kind::Number, "42", "42"},
          Case{FKind, Kind::EnumCombo, "High", "High"}, Case{FOwner, Kind::OwnerCombo, "Bob", "Bob"},
          Case{FDone, Kind::Check, "Yes", "Yes"}}) {
        ASSERT_TRUE(table.EditCell(1, c.field)) << c.field;
        ASSERT_EQ(table.GetEditor()->GetKind(), c.kind);
        EXPECT_EQ(table.GetState(), TableInteractor::StateEditing);
        table.GetEditor()->SetText(c.text);
        ASSERT_TRUE(table.CommitEdit()) << c.field;
        EXPECT_EQ(table.GetCellText(1, c.field), c.shown);
        // A successful commit ends the edit, so an editor pointer taken before CommitEdit must not
        // be used after it.
        EXPECT_EQ(table.GetEditor(), nullptr);
    }
    // The enum combo and the check box store numbers, not the words they show: "High" reaches the
    // record as 2 and "Yes" as 1.
    EXPECT_EQ(records[1].kind, 2);
    EXPECT_EQ(records[1].done, 1);
    // The view hears of each accepted edit once, in the order the edits were made.
    EXPECT_EQ(view->changed, (std::vector<int>{FName, FCount, FKind, FOwner, FDone}));

    // Refused by the view, and refused by the field's own limits: the cell keeps its text.
    for (const CString& text : {CString("13"), CString("101")}) {
        ASSERT_TRUE(table.EditCell(2, FCount));
        table.GetEditor()->SetText(text);
        CString reason;
        EXPECT_FALSE(table.CommitEdit(&reason)) << text.toQString().toStdString();
        EXPECT_FALSE(reason.IsEmpty());
        ASSERT_NE(table.GetEditor(), nullptr);
        // After the refusal the editor still holds what was typed, while the cell goes on showing
        // the old 3; the two differ until the edit is committed or dropped.
        EXPECT_EQ(table.GetEditor()->GetText(), text);
        EXPECT_EQ(table.GetCellText(2, FCount), "3");
        // The refused edit is still open here. Hiding it lets the next text start from a closed
        // editor and brings the table back to StateIdle for the check after the loop.
        table.HideEditor();
    }
    EXPECT_EQ(table.GetState(), TableInteractor::StateIdle);
}

// The same cell is edited three times: Return keeps the text, Escape drops it, and Tab keeps it
// and opens another editor.
TEST_F(TableFixture, KeysTypedInTheEditorTakeDropOrMoveTheEdit)
{
    fill(3);
    TableInteractor& table = view->Table();
    // The editor is looked up at each call because the previous key may have closed it; calling
    // this with no editor open would dereference null. sendEvent delivers at once, so the outcome
    // can be checked on the next line.
    auto type = [&](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(table.GetEditor()->Widget(), &press);
    };
    ASSERT_TRUE(table.EditCell(1, FName));
    table.GetEditor()->SetText("typed");
    type(Qt::Key_Return);
    EXPECT_EQ(table.GetEditor(), nullptr);
    EXPECT_EQ(table.GetCellText(1, FName), "typed");

    ASSERT_TRUE(table.EditCell(1, FName));
    table.GetEditor()->SetText("dropped");
    type(Qt::Key_Escape);
    EXPECT_EQ(table.GetEditor(), nullptr);
    EXPECT_EQ(table.GetCellText(1, FName), "typed");

    ASSERT_TRUE(table.EditCell(1, FName));
    table.GetEditor()->SetText("moved on");
    type(Qt::Key_Tab);
    EXPECT_EQ(table.GetCellText(1, FName), "moved on");
    ASSERT_NE(table.GetEditor(), nullptr) << "Tab edits the next cell";
    // Only a move away from row 1's name is required, so this check does not depend on which
    // column follows it.
    EXPECT_FALSE(table.EditRow() == 1 && table.EditField() == FName);
    // Unlike Return and Escape, Tab leaves an editor open, which has to be closed here.
    table.HideEditor();
}

TEST_F(TableFixture, ATypeableOwnerComboTakesItsChoiceOrATextTypedUpToTheFieldWidth)
{
    fill(3);
    view->SetOwnerCombo(FOwner);
    TableInteractor& table = view->Table();
    table.SetTypeableCombo(FOwner);
    auto pressReturn = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QWidget* editor = table.GetEditor()->Widget();
        // An editor made of several widgets names the one that takes the keyboard as its focus
        // proxy. sendEvent does not follow that proxy by itself, so the key is sent there
        // directly, where a real keystroke would arrive.
        QApplication::sendEvent(editor->focusProxy() != nullptr ? editor->focusProxy() : editor, &press);
    };
    ASSERT_TRUE(table.EditCell(1, FOwner));
    ASSERT_EQ(table.GetEditor()->GetKind(), Kind::OwnerCombo);
    // The text has 31 characters, and the commit keeps the first 20, ending in "not off".
    table.GetEditor()->Type("Carl, who is not offered at all");
    pressReturn();
    EXPECT_EQ(table.GetEditor(), nullptr) << "Return commits the typed text";
    EXPECT_EQ(table.GetCellText(1, FOwner), "Carl, who is not off") << "cut to the field's width";

    ASSERT_TRUE(table.EditCell(1, FOwner));
    table.GetEditor()->SetText("Bob");
    pressReturn();
    EXPECT_EQ(table.GetCellText(1, FOwner), "Bob");
}

// The view can refuse a row, and it is asked for single selections and for selecting all rows
// alike.
TEST_F(TableFixture, SelectionAsksEachRowAndSkipsTheRefusedOne)
{
    fill(6);
    view->refusedRow = 2;
    TableInteractor& table = view->Table();
    for (int row : {1, 2, 3})
        table.SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
    // Selecting row 3 does not drop row 1, so selections made this way add up; row 2 is left out
    // without stopping the loop.
    EXPECT_EQ(table.GetSelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(view->selected, (std::vector<int>{1, 3}));
    table.SelectAllRows();
    EXPECT_FALSE(table.IsRowSelected(2));
    // Six rows less the refused one.
    EXPECT_EQ(table.GetSelectedRows().size(), 5u);
    table.ClearSelected();
    EXPECT_TRUE(table.GetSelectedRows().empty());
}

// An open editor outranks selected rows in the reported state. The rows stay selected underneath,
// so hiding the editor brings SelRows back.
TEST_F(TableFixture, TheSelectionStateSaysRowsOrTheCellBeingEdited)
{
    fill(3);
    TableInteractor& table = view->Table();
    EXPECT_EQ(table.GetSelState(), TableInteractor::SelNone);
    table.SelectRow(nullptr, 1, true, TableInteractor::kProgramReason);
    EXPECT_EQ(table.GetSelState(), TableInteractor::SelRows);
    ASSERT_TRUE(table.EditCell(1, FName));
    EXPECT_EQ(table.GetSelState(), TableInteractor::SelCell);
    table.HideEditor();
    EXPECT_EQ(table.GetSelState(), TableInteractor::SelRows);
}

TEST_F(TableFixture, SortingReordersRowsWithoutTouchingTheCallersRecords)
{
    fill(50);
    // A count above all the others makes this record easy to follow: last of 50 rows, at index 49,
    // when ascending, and at index 0 when descending.
    records[7].count = 1000;
    TableInteractor& table = view->Table();
    view->ColHeadClicked(FCount);
    EXPECT_EQ(table.GetCellText(0, FCount), "1");
    EXPECT_EQ(table.GetCellText(49, FCount), "1000");
    // A second click on the same heading reverses the direction.
    view->ColHeadClicked(FCount);
    EXPECT_EQ(table.GetCellText(0, FCount), "1000");
    // The table hands back the caller's own pointer, now at another row, while the records vector
    // keeps its order.
    EXPECT_EQ(table.GetRow(0), &records[7]);
    EXPECT_STREQ(records[0].name, "row 0");
    table.SortColumn(0);
    EXPECT_EQ(table.GetRow(0), &records[0]);
}

TEST_F(TableFixture, HiddenAndMovedColumnsSurviveStoreAndRestore)
{
    fill(3);
    TableInteractor& table = view->Table();
    table.HideCol(FAmount);
    table.MoveCol(FOwner, 0);
    // The user drags "Name" in front of "Count" in the header and widens it.
    QHeaderView* header = table.Grid()->horizontalHeader();
    // ColumnOf gives the model's column, which the header calls the logical index. moveSection
    // wants the position on screen instead, hence visualIndex; resizeSection takes the logical
    // index as it is.
    const int nameCol = table.Model()->ColumnOf(FName);
    header->moveSection(header->visualIndex(nameCol), 1);
    header->resizeSection(nameCol, 222);
    table.SortColumn(FCount, false);

    // Taken after the header was changed, since the definition must include the user's drag and
    // width, which never went through the table's own methods.
    const DefTable stored = table.GetDefTable();
    std::vector<int> order;
    for (const ColDef& c : stored.cols)
        order.push_back(c.fieldId);
    // The hidden Amount column keeps its place at index 2. The visible columns are arranged around
    // it, so moving Name in front of Count gives Owner, Name, Amount, Count.
    EXPECT_EQ(order, (std::vector<int>{FOwner, FName, FAmount, FCount, FKind, FDone}));
    EXPECT_FALSE(stored.cols.Get(FAmount)->visible);
    EXPECT_EQ(stored.cols.Get(FName)->width, 222);

    CArchive out(CArchive::store);
    // Serialize both stores and loads, so it can't be called on the const original. The original
    // is kept for the final comparison.
    DefTable copy = stored;
    copy.Serialize(out);
    out.Close();
    DefTable restored;
    CArchive in{std::vector<uint8_t>(out.GetFile()->GetData())};
    restored.Serialize(in);

    TestTableView* other = new TestTableView;
    ASSERT_TRUE(other->Create(nullptr, "other", WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 2));
    other->Table().SetCols(testFields());
    // The stored layout is applied to columns that are already declared, and the rows come last,
    // so they must appear in the restored sort order.
    other->Table().SetDefTable(restored);
    other->Table().SetRows(table.Model() != nullptr
                               ? std::vector<void*>{&records[0], &records[1], &records[2]}
                               : std::vector<void*>{});
    // Six fields less the hidden Amount. Columns are counted without hidden ones, so Name is
    // column 1 here.
    EXPECT_EQ(other->Table().NumCols(), 5);
    EXPECT_EQ(other->Table().Model()->FieldId(1), FName);
    EXPECT_EQ(other->Table().Grid()->horizontalHeader()->sectionSize(1), 222);
    // The restored sort is descending, so the greatest count of the three records comes first.
    EXPECT_EQ(other->Table().GetCellText(0, FCount), "3");
    EXPECT_EQ(other->Table().GetDefTable(), stored);
    other->DestroyWindow();
}

TEST_F(TableFixture, CopiedRowsReadBackByFieldAndAsText)
{
    fill(4);
    TableInteractor& table = view->Table();
    table.HideCol(FOwner);
    // Rows 1 and 3 are copied with the visible columns only, so the hidden Owner is missing from
    // the fields read back.
    std::unique_ptr<QMimeData> data(TableClipboard::MakeRows(table, {1, 3}));
    std::vector<int> fields;
    std::vector<std::vector<CString>> rows;
    ASSERT_TRUE(TableClipboard::ReadRows(data.get(), fields, rows));
    EXPECT_EQ(fields, (std::vector<int>{FCount, FAmount, FName, FKind, FDone}));
    ASSERT_EQ(rows.size(), 2u);
    // The second copied row is table row 3, and index 2 is the name, after count and amount.
    EXPECT_EQ(rows[1][2], "row 3");
    EXPECT_TRUE(data->text().startsWith("Count\tAmount\tName"));
    EXPECT_TRUE(data->text().contains("1\t4.50\trow 3\tLow\tNo"));

    std::unique_ptr<QMimeData> columns(TableClipboard::MakeColumns(table, {FName}));
    ASSERT_TRUE(TableClipboard::ReadRows(columns.get(), fields, rows, true));
    // All four rows of the table come with a copied column. The vectors are reused, and the
    // earlier two rows are replaced, not added to.
    EXPECT_EQ(rows.size(), 4u);

    // A damaged copy (a row count far beyond its bytes) is refused, not read.
    QByteArray bad = data->data(data->formats().first());
    // Changing one byte leaves the length as it was, so the reader has to notice that the count
    // can't fit the data that follows.
    bad[8] = char(0x7F);
    QMimeData damaged;
    damaged.setData(data->formats().first(), bad);
    EXPECT_FALSE(TableClipboard::ReadRows(&damaged, fields, rows));
}

TEST_F(TableFixture, PrintsTitleAndRowsOnAsManyPagesAsTheyNeed)
{
    const QString folder = kwtest::newScratchFolder("print");
    TableInteractor& table = view->Table();
    table.SetPrintTitle("Samples");
    // Prints a freshly filled table into the same PDF and returns the number of pages. The rows
    // that fit on a page come back through perPage, and a negative count prints the whole table.
    auto printOnce = [&](int rows, int& perPage, int first = 0, int count = -1) {
        fill(rows);
        auto printer = CPrinterDevice::CreatePdf(CString(folder + "/table.pdf"), CPageSetup());
        CPrintInfo info;
        TablePrinter pages(table);
        if (count >= 0)
            pages.PrintRows(first, count);
        const int printed = RunPrintJob(pages, *printer->GetDC(), info, "Table");
        perPage = pages.RowsPerPage();
        // This has to be EXPECT: the ASSERT macros return without a value, which a lambda
        // returning a page count can't do.
        EXPECT_TRUE(printer->Finish(true));
        return printed;
    };
    int perPage = 0;
    EXPECT_EQ(printOnce(1, perPage), 1);
    ASSERT_GT(perPage, 10);
    // One row more than a page holds needs a second page. The sum is passed by value, so perPage
    // being rewritten during the call does not disturb it.
    EXPECT_EQ(printOnce(perPage + 1, perPage), 2);
    // A run of rows printed alone: two of the rows that need two pages fit on one, and a run reaching
    // beyond the last row prints what there is.
    EXPECT_EQ(printOnce(perPage + 1, perPage, perPage - 1, 2), 1);
    // If a page held 40 rows, the table would have 41 and the run would ask for 45 from row 1.
    // Only 40 are left there, which is exactly one page.
    EXPECT_EQ(printOnce(perPage + 1, perPage, 1, perPage + 5), 1);
    EXPECT_GT(QFileInfo(folder + "/table.pdf").size(), 0);
}

namespace {

// The text carries the character an editor inserts; a key code alone is enough for keys such as
// Tab or Escape.
void pressKey(QWidget* to, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

// visualRect is in the viewport's coordinates, and the viewport is what receives a view's mouse
// events, so both events go there and not to the grid.
void clickCell(QTableView* grid, int row, int col)
{
    const QPointF at = grid->visualRect(grid->model()->index(row, col)).center();
    const QPointF global = grid->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
}

} // namespace

TEST_F(TableFixture, TypingOnAClickedCellEditsItWithTheCharacterTyped)
{
    fill(3);
    TableInteractor& table = view->Table();
    QTableView* grid = table.Grid();
    clickCell(grid, 1, table.Model()->ColumnOf(FName));
    ASSERT_TRUE(table.IsRowSelected(1));

    pressKey(grid, Qt::Key_Z, "Z");
    ASSERT_NE(table.GetEditor(), nullptr);
    EXPECT_EQ(table.EditRow(), 1);
    EXPECT_EQ(table.EditField(), FName);
    EXPECT_EQ(table.GetEditor()->GetText(), "Z") << "the typed character replaces the cell's text";
    // Once the editor is open, further keys go to its widget. The "o" lands after the "Z" that
    // opened it, giving "Zo".
    pressKey(table.GetEditor()->Widget(), Qt::Key_O, "o");
    pressKey(table.GetEditor()->Widget(), Qt::Key_Tab);
    EXPECT_EQ(table.GetCellText(1, FName), "Zo");
    ASSERT_NE(table.GetEditor(), nullptr);
    EXPECT_EQ(table.EditField(), FKind) << "Tab edits the next cell";

    // Escape leaves the next cell as it was; the cursor stays on it, so typing edits it again. A
    // combo takes the first choice the character starts.
    pressKey(table.GetEditor()->Widget(), Qt::Key_Escape);
    EXPECT_EQ(table.GetEditor(), nullptr);
    EXPECT_EQ(records[1].kind, 1);
    pressKey(grid, Qt::Key_H, "h");
    ASSERT_NE(table.GetEditor(), nullptr);
    pressKey(table.GetEditor()->Widget(), Qt::Key_Return);
    EXPECT_EQ(table.GetEditor(), nullptr);
    // A lower-case "h" was enough to choose "High", stored as 2.
    EXPECT_EQ(records[1].kind, 2);

    // A number's editor lets only digits in, even as the character that opens it.
    clickCell(grid, 1, table.Model()->ColumnOf(FCount));
    pressKey(grid, Qt::Key_X, "x");
    ASSERT_NE(table.GetEditor(), nullptr);
    EXPECT_EQ(table.GetEditor()->GetText(), "");
    pressKey(table.GetEditor()->Widget(), Qt::Key_Escape);
    EXPECT_EQ(records[1].count, 2);
}

TEST_F(TableFixture, F2EditsTheCurrentCellKeepingItsTextAndNothingEditsWithoutASelectedRow)
{
    fill(3);
    TableInteractor& table = view->Table();
    QTableView* grid = table.Grid();
    clickCell(grid, 2, table.Model()->ColumnOf(FName));
    pressKey(grid, Qt::Key_F2);
    ASSERT_NE(table.GetEditor(), nullptr);
    pressKey(table.GetEditor()->Widget(), Qt::Key_X, "x");
    pressKey(table.GetEditor()->Widget(), Qt::Key_Return);
    // The added "x" follows the old text, so F2 opened the editor with the text kept and the
    // cursor at its end.
    EXPECT_STREQ(records[2].name, "row 2x");

    table.ClearSelected();
    pressKey(grid, Qt::Key_Q, "q");
    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(table.GetEditor(), nullptr);
    EXPECT_STREQ(records[2].name, "row 2x");

    // A read-only table opens no editor.
    table.SetStyles(0x70);
    // The click selects a row again, so it is the read-only style that keeps the editor shut and
    // not the missing selection tested above.
    clickCell(grid, 2, table.Model()->ColumnOf(FName));
    pressKey(grid, Qt::Key_Q, "q");
    EXPECT_EQ(table.GetEditor(), nullptr);
}
