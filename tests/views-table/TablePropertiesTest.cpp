/*
 * Plays a user at the table properties dialog and checks what reaches the table, the view and the
 * preference store. A test first installs a script through the modal hook, then opens the dialog
 * by command or with ShowTblProps. The script runs while the dialog is up and has to end it with
 * OK or Cancel. Message boxes raised meanwhile come through the same hook and are collected in
 * boxes. What the test needs from the dialog is copied out to locals and checked once the dialog
 * has returned.
 */
#include "TableFixture.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/common_ids.h>
#include <resources/tables_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <views/TableModel.h>
#include <views/TableProperties.h>

namespace {

// The user at the table properties dialog: `script` works the dialog; message boxes are read and
// answered with OK.
class TablePropertiesTest : public TableFixture
{
protected:
    // The hook holds this fixture's address, so it is removed first; left in place, it would reach
    // a destroyed fixture from a later test's dialog.
    void TearDown() override
    {
        AfxSetModalHook({});
        TableFixture::TearDown();
    }

    void script(std::function<void(TableProperties&)> work)
    {
        // The hook stays until it is replaced and is called for each modal window. A box opened by
        // the script's own key presses therefore enters it again, nested inside the running
        // script, and takes the first branch.
        AfxSetModalHook([this, work = std::move(work)](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto* dialog = dynamic_cast<TableProperties*>(&modal);
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
        });
    }

    static CListCtrl& list(TableProperties& dlg)
    {
        return *dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_TBLPROP_COLUMNS));
    }
    // As the user clicks a column in the list.
    static void pick(TableProperties& dlg, int row)
    {
        auto* tree = static_cast<QTreeWidget*>(list(dlg).GetWidget());
        // The dialog may refuse the change when the column being left holds a bad value, so a
        // caller cannot assume that the row is selected afterwards.
        tree->setCurrentItem(tree->topLevelItem(row));
    }
    static void press(TableProperties& dlg, UINT id)
    {
        // The command goes straight to the dialog, not through the button, so whether the button
        // is enabled plays no part here.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static CString text(TableProperties& dlg, UINT id)
    {
        CString value;
        dlg.GetDlgItemText(id, value);
        return value;
    }

    // Hides "Name", moves "Owner" up behind "Amount", gives "Amount" a heading, a width and four
    // decimals, and sorts by "Count" downwards.
    static void rearrange(TableProperties& dlg)
    {
        // The edit fields belong to the picked column, so each pick has to come before the changes
        // meant for it. Rows start in field order: Count 0, Amount 1, Name 2, Kind 3, Done 4,
        // Owner 5.
        pick(dlg, 1);
        dlg.SetDlgItemText(IDC_TBLPROP_HEADING, "Amount (mg)");
        dlg.SetDlgItemText(IDC_TBLPROP_WIDTH, "150");
        dlg.SetDlgItemText(IDC_TBLPROP_DECIMALS, "4");
        pick(dlg, 2);
        dlg.CheckDlgButton(IDC_TBLPROP_SHOWN, 0);
        // Two steps take Owner from row 5 to row 3, right behind the hidden Name. The second press
        // relies on the selection moving along with the column.
        pick(dlg, 5);
        press(dlg, IDC_TBLPROP_UP);
        press(dlg, IDC_TBLPROP_UP);
        auto* sort = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_TBLPROP_SORT));
        sort->SetCurSel(sort->FindStringExact(-1, "Count"));
        dlg.CheckRadioButton(IDC_TBLPROP_ASCENDING, IDC_TBLPROP_DESCENDING, IDC_TBLPROP_DESCENDING);
    }

    // The model has no column for a hidden field, so this gives only the shown ones, from left to
    // right.
    std::vector<int> shownFields() const
    {
        std::vector<int> fields;
        for (int col = 0; col < view->Table().NumCols(); ++col)
            fields.push_back(view->Table().Model()->FieldId(col));
        return fields;
    }

    std::vector<CString> boxes;
};

TEST_F(TablePropertiesTest, TheUsersLayoutReachesTheTableAndTheViewAndSurvivesThePreferenceStore)
{
    fill(5);
    TableInteractor& table = view->Table();
    script([&](TableProperties& dlg) {
        // The first column is up; "Count" is a whole number, so it has no decimals to set.
        EXPECT_EQ(list(dlg).GetItemCount(), 6);
        EXPECT_EQ(text(dlg, IDC_TBLPROP_HEADING), "Count");
        EXPECT_FALSE(dlg.GetDlgItem(IDC_TBLPROP_DECIMALS)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_TBLPROP_UP)->IsWindowEnabled());
        rearrange(dlg);
        // The moved column stays the one being worked on, and the list shows what was typed.
        EXPECT_EQ(list(dlg).GetNextItem(-1, LVNI_SELECTED), 3);
        EXPECT_EQ(list(dlg).GetItemText(3, 0), "Owner");
        EXPECT_EQ(list(dlg).GetItemText(1, 0), "Amount (mg)");
        EXPECT_EQ(list(dlg).GetItemText(1, 3), "4");
        press(dlg, IDOK);
    });
    // The dialog runs inside this call, which returns after the script has pressed OK, so the
    // results can be checked straight away.
    view->SendMessage(WM_COMMAND, ID_TABLE_PROPERTIES, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->propertiesChanged, 1);
    EXPECT_EQ(shownFields(), (std::vector<int>{FCount, FAmount, FOwner, FKind, FDone}));
    EXPECT_EQ(table.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount (mg)");
    EXPECT_EQ(table.Grid()->horizontalHeader()->sectionSize(1), 150);
    EXPECT_EQ(table.GetCellText(0, FCount), "5");
    // The sort by count downwards leaves the rows as filled, so row 1 is still the one with 1.5,
    // now written with four decimals.
    EXPECT_EQ(table.GetCellText(1, FAmount), "1.5000");

    // Through the preference store into a layout of a fresh table.
    const DefTable layout = table.GetDefTable();
    KW_REQUIRE_BACKEND(testdb::Backend::SQLite);
    ProjectContext context(testdb::Fresh(testdb::Backend::SQLite));
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &password), 0);
    // StorePrefs and FetchPrefs are given no context and work through the current one, which has
    // to be logged on and set before them.
    ProjectContext::SetCurrent(&context);
    ASSERT_TRUE(layout.StorePrefs("TableTest", "Layout"));
    DefTable restored;
    EXPECT_TRUE(restored.FetchPrefs("TableTest", "Layout"));
    // The current context is a pointer to a local, so it is reset before that local goes out of
    // scope.
    ProjectContext::SetCurrent(nullptr);
    EXPECT_EQ(restored, layout);
    EXPECT_EQ(restored.cols.Get(FAmount)->label, "Amount (mg)");
    EXPECT_EQ(restored.cols.Get(FAmount)->decimals, 4);
    EXPECT_FALSE(restored.cols.Get(FName)->visible);
    EXPECT_EQ(restored.sortField, int(FCount));
    EXPECT_FALSE(restored.sortAscending);
}

TEST_F(TablePropertiesTest, CancelLeavesTheTableAsItWas)
{
    fill(5);
    TableInteractor& table = view->Table();
    // The layout is copied before the dialog opens, to have something unchanged to compare with.
    const DefTable before = table.GetDefTable();
    script([&](TableProperties& dlg) {
        rearrange(dlg);
        press(dlg, IDCANCEL);
    });
    // Cancel makes ShowTblProps return false, and the view is not told of any change.
    EXPECT_FALSE(table.ShowTblProps(view));
    EXPECT_EQ(view->propertiesChanged, 0);
    EXPECT_EQ(table.GetDefTable(), before);
    EXPECT_EQ(shownFields(), (std::vector<int>{FCount, FAmount, FName, FKind, FDone, FOwner}));
    // Amount still has the two decimals of its field definition.
    EXPECT_EQ(table.GetCellText(1, FAmount), "1.50");
}

TEST_F(TablePropertiesTest, ABadValueIsRefusedWithTheDialogOpenOnItsField)
{
    struct Case
    {
        UINT control;
        const char* typed;
        const char* message;
    };
    const char* width = "Enter a width from 0 to 8000 pixels, or 0 for the width the column's contents need.";
    const char* decimals =
        "Enter a number of decimals from 0 to 15, or leave the field empty for the field's own precision.";
    // 8001 and -1 lie just outside the width's range and 16 just above that of the decimals;
    // "wide" is no number and 2.5 no whole one.
    for (const Case& c : {Case{IDC_TBLPROP_WIDTH, "wide", width}, Case{IDC_TBLPROP_WIDTH, "8001", width},
                          Case{IDC_TBLPROP_WIDTH, "-1", width}, Case{IDC_TBLPROP_DECIMALS, "16", decimals},
                          Case{IDC_TBLPROP_DECIMALS, "2.5", decimals}}) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        // These start with values that fail the checks below, so a script that never ran cannot
        // pass.
        int focus = 0, selected = -1;
        bool open = false;
        script([&](TableProperties& dlg) {
            // Amount is used because its decimals can be edited, unlike those of Count.
            pick(dlg, 1);
            dlg.SetDlgItemText(c.control, c.typed);
            // Leaving the column is refused as well as OK.
            pick(dlg, 2);
            selected = list(dlg).GetNextItem(-1, LVNI_SELECTED);
            press(dlg, IDOK);
            // Read after OK and before Cancel, this shows that the refused OK left the dialog
            // running.
            open = dlg.ContinueModal() && dlg.IsWindowVisible();
            focus = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            // Cancel has to work with the bad value still in its field, or the modal loop would
            // not end.
            press(dlg, IDCANCEL);
        });
        EXPECT_FALSE(view->Table().ShowTblProps(view));
        // The same message comes twice, once for the attempt to pick another column and once for
        // OK.
        EXPECT_EQ(boxes, (std::vector<CString>{c.message, c.message}));
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(open);
        EXPECT_EQ(focus, int(c.control));
    }

    // A table without a shown column cannot be had.
    for (int field : {FAmount, FName, FKind, FDone, FOwner})
        view->Table().HideCol(field);
    boxes.clear();
    script([&](TableProperties& dlg) {
        // The dialog opens on its first column, Count, so this unticks the last one shown.
        // Unticking is accepted in itself; only OK is refused, hence a single message.
        dlg.CheckDlgButton(IDC_TBLPROP_SHOWN, 0);
        press(dlg, IDOK);
        EXPECT_TRUE(dlg.ContinueModal());
        press(dlg, IDCANCEL);
    });
    EXPECT_FALSE(view->Table().ShowTblProps(view));
    EXPECT_EQ(boxes, (std::vector<CString>{"No column would be shown. Show at least one column."}));
    // Count is still shown, as the cancelled dialog changed nothing.
    EXPECT_EQ(view->Table().NumCols(), 1);
}

} // namespace
