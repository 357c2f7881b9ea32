// Rows dragged out of a table with either button, and the right button's click that opens the context
// menu only once the button comes up without a drag, the events arriving as X sends them.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <views/TableRowDrag.h>

namespace {

class TableRowDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(3);
        model.setColumnCount(1);
        grid.setModel(&model);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid.setContextMenuPolicy(Qt::CustomContextMenu);
        grid.resize(300, 200);
        QObject::connect(&grid, &QWidget::customContextMenuRequested, [this](const QPoint&) { ++menus; });
        new TableRowDrag(
            &grid, [this] { ++leftDrags; }, [this] { ++rightDrags; });
        grid.show();
    }

    QPoint rowPoint(int row) const { return grid.visualRect(model.index(row, 0)).center(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    // X asks for the context menu right after the right button goes down.
    void rightPress(QPoint at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &menu);
    }

    QStandardItemModel model;
    QTableView grid;
    int menus = 0;
    int leftDrags = 0;
    int rightDrags = 0;
};

TEST_F(TableRowDragTest, ARightClickOpensTheMenuAsTheButtonComesUpAndARightDragOpensNone)
{
    const QPoint row0 = rowPoint(0);
    rightPress(row0);
    EXPECT_EQ(menus, 0) << "not yet: it may become a drag";
    mouse(QEvent::MouseButtonRelease, row0, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(rightDrags, 0);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, QModelIndex())) << "the press chose the row";

    rightPress(row0);
    mouse(QEvent::MouseMove, row0 + QPoint(0, 2 * QApplication::startDragDistance()), Qt::NoButton,
          Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, row0, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(rightDrags, 1);
    EXPECT_EQ(menus, 1) << "a drag opens no menu";

    // The keyboard's menu key, and the left button's drag, are as before.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, row0, grid.viewport()->mapToGlobal(row0));
    QApplication::sendEvent(grid.viewport(), &key);
    EXPECT_EQ(menus, 2);
    mouse(QEvent::MouseButtonPress, row0, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, row0 + QPoint(0, 2 * QApplication::startDragDistance()), Qt::NoButton,
          Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, row0, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(leftDrags, 1);
    EXPECT_EQ(rightDrags, 1);
}

} // namespace
