// Rows dragged out of a table with either button, a click on one of several selected rows that keeps
// them selected until the button comes up, and the right button's click that opens the context menu only
// once the button comes up without a drag: the events arriving on the grid as X sends them, the way to
// the table going through its window's mouse messages.
#include "TableFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTableView>
#include <views/TableControl.h>

namespace {

class DraggingTable : public TableControl
{
public:
    int leftDrags = 0;
    int rightDrags = 0;
    int menus = 0;
    std::vector<int> selectedWhenDragged;

    bool DragsRows() const override { return true; }
    void BeginLeftDrag() override
    {
        ++leftDrags;
        selectedWhenDragged = Table().GetSelectedRows();
    }
    void BeginRightDrag() override { ++rightDrags; }
    void ExecutePopupMenu(CPoint) override { ++menus; }
};

class TableRowDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Rows", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0));
        ASSERT_TRUE(table.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 380, 260, &parent, 2));
        table.Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_MULTISELECT);
        table.Table().SetCols(testFields());
        for (TestRecord& r : records)
            rows.push_back(&r);
        table.SetRows(rows);
        grid = table.Table().Grid();
    }
    void TearDown() override { parent.DestroyWindow(); }

    QPoint rowPoint(int row) const { return grid->visualRect(grid->model()->index(row, 0)).center(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
    }
    // X asks for the context menu right after the right button goes down.
    void rightPress(QPoint at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
    }
    QPoint away() const { return QPoint(0, 2 * QApplication::startDragDistance()); }

    CWnd parent;
    DraggingTable table;
    std::vector<TestRecord> records = std::vector<TestRecord>(3);
    std::vector<void*> rows;
    QTableView* grid = nullptr;
};

TEST_F(TableRowDragTest, ARightClickOpensTheMenuAsTheButtonComesUpAndARightDragOpensNone)
{
    const QPoint row0 = rowPoint(0);
    rightPress(row0);
    EXPECT_EQ(table.menus, 0) << "not yet: it may become a drag";
    mouse(QEvent::MouseButtonRelease, row0, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(table.menus, 1);
    EXPECT_EQ(table.rightDrags, 0);
    EXPECT_EQ(table.Table().GetSelectedRows(), std::vector<int>{0}) << "the press chose the row";

    rightPress(row0);
    mouse(QEvent::MouseMove, row0 + away(), Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, row0, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(table.rightDrags, 1);
    EXPECT_EQ(table.menus, 1) << "a drag opens no menu";

    // The keyboard's menu key opens the menu at once.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, row0, grid->viewport()->mapToGlobal(row0));
    QApplication::sendEvent(grid->viewport(), &key);
    EXPECT_EQ(table.menus, 2);
}

TEST_F(TableRowDragTest, SeveralSelectedRowsDragTogetherAndAClickThatIsNoDragChoosesOne)
{
    click(rowPoint(0));
    click(rowPoint(1), Qt::ControlModifier);
    ASSERT_EQ(table.Table().GetSelectedRows(), (std::vector<int>{0, 1}));

    mouse(QEvent::MouseButtonPress, rowPoint(0), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, rowPoint(0) + away(), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, rowPoint(0) + away(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(table.leftDrags, 1);
    EXPECT_EQ(table.selectedWhenDragged, (std::vector<int>{0, 1})) << "both rows go";

    click(rowPoint(1));
    EXPECT_EQ(table.leftDrags, 1);
    EXPECT_EQ(table.Table().GetSelectedRows(), std::vector<int>{1});

    // A move within the drag distance is still a click; a press on no row drags nothing.
    mouse(QEvent::MouseButtonPress, rowPoint(2), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, rowPoint(2) + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, rowPoint(2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(table.leftDrags, 1);
    const QPoint below = rowPoint(2) + QPoint(0, 80);
    mouse(QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, below + away(), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, below + away(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(table.leftDrags, 1);
}

} // namespace
