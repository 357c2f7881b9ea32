// A table control inside a dialog, driven by the keyboard as a person tabs into it and types.
#include "TableFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <framework/ui/windows/CEdit.h>
#include <views/TableControl.h>

namespace {

// Each press looks up the focused widget afresh, so the key goes where a person's typing would.
// With no focus the assertion fails the test but leaves only this helper.
void pressKey(int key)
{
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

} // namespace

TEST(TableControlTest, TheFocusGivenToTheControlIsTheGridsAndTheArrowKeysMoveThroughItsRows)
{
    // The class must be registered before CreateEx can make a control by its class name.
    TableControl::Register();
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Calibrations", WS_POPUP, 100, 100, 400, 300, nullptr, 0));
    CEdit name;
    ASSERT_TRUE(name.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 30), &dialog, 1));
    auto* table = new TableControl;
    // The control deletes itself, so the test has no delete for it and must not use the pointer
    // after DestroyWindow.
    table->SetSelfDeleting();
    ASSERT_TRUE(table->CreateEx(0, TableControl::kTableControlClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                10, 40, 380, 200, &dialog, 2));
    table->Table().SetCols(testFields());
    // The table is given pointers into this vector, which must neither grow nor go away while the
    // rows are shown.
    std::vector<TestRecord> records(3);
    std::vector<void*> rows;
    for (TestRecord& r : records)
        rows.push_back(&r);
    table->SetRows(std::move(rows));
    dialog.ShowWindow(SW_SHOW);
    // Qt reports a focus widget only in an active window, so the dialog is shown and activated
    // before the focus is set.
    QApplication::setActiveWindow(dialog.GetWidget());

    // The focus starts on the edit, so that the table really has to take it over.
    name.SetFocus();
    table->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), table->Table().Grid());
    EXPECT_EQ(CWnd::GetFocus(), table) << "the grid's focus is the control's";

    pressKey(Qt::Key_Down);
    const std::vector<int> first = table->Table().GetSelectedRows();
    ASSERT_EQ(first.size(), 1u) << "a row is chosen";
    // With three rows, the first choice must be row 0 or 1 to leave room for the next step down.
    ASSERT_LT(first[0], 2);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(table->Table().GetSelectedRows(), std::vector<int>{first[0] + 1});
    pressKey(Qt::Key_Up);
    EXPECT_EQ(table->Table().GetSelectedRows(), first);

    // A figure typed on the chosen row edits its current cell, as in a window's table.
    table->Table().SetStyles(table->Table().GetStyle() | TableInteractor::TBS_EDIT);
    // pressKey sends no text, and a typed figure needs it, so this event is built here with "7".
    QKeyEvent figure(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(QApplication::focusWidget(), &figure);
    EXPECT_TRUE(table->Table().IsEditing());
    dialog.DestroyWindow();
}
