// Owner-drawn buttons and list boxes: the parent measures and draws them through WM_MEASUREITEM and
// WM_DRAWITEM, and a parent that leaves those to the default procedure lets the control draw itself.
// A check list box ticked by the person with Space or a click on the box tells its parent.
#include "DialogTestSupport.h"

#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CCheckListBox.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/OwnerDraw.h>
#include <set>

using namespace dlgtest;

namespace {

// Fills what it is asked to draw with a colour per item: red, green, blue...
constexpr COLORREF kItemColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// A parent that answers both owner-draw messages and records which items it was asked about.
// lastState holds only the newest draw's itemState, so a test must read it before the next paint.
class OwnerDrawingParent : public CWnd
{
public:
    std::vector<UINT> drawnItems;
    std::vector<UINT> measuredItems;
    UINT lastState = 0;

protected:
    void OnDrawItem(int, DRAWITEMSTRUCT* dis) override
    {
        drawnItems.push_back(dis->itemID);
        lastState = dis->itemState;
        // The remainder keeps the index inside the table: items 0, 1 and 2 give red, green and
        // blue, and item 3 would be red again.
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, kItemColours[dis->itemID % 3]);
    }
    void OnMeasureItem(int, MEASUREITEMSTRUCT* mis) override
    {
        measuredItems.push_back(mis->itemID);
        // Items 0, 1 and 2 get 20, 30 and 40 pixels. The heights differ so that a list using one
        // height for every row can be told from one that asks per item.
        mis->itemHeight = 20 + 10 * mis->itemID;
    }
    DECLARE_MESSAGE_MAP()
};

// These entries route WM_DRAWITEM and WM_MEASUREITEM to the two handlers. A parent without them,
// such as plainParent below, leaves the drawing to the control.
BEGIN_MESSAGE_MAP(OwnerDrawingParent, CWnd)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// A button that draws itself in blue when its parent does not.
class SelfDrawnButton : public CButton
{
public:
    void DrawItem(DRAWITEMSTRUCT* dis) override
    {
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, kItemColours[2]);
    }
};

class TickListParent : public CWnd
{
public:
    int changes = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control's notice carries its window handle in lParam, while a menu command has 0
        // there, so the first test keeps menu commands out of the count.
        if (lParam != 0 && HIWORD(wParam) == CLBN_CHKCHANGE) {
            ++changes;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

using OwnerDrawTest = DialogTest;

TEST_F(OwnerDrawTest, TheParentDrawsAnOwnerDrawnButtonAndTheButtonItselfWhenTheParentDoesNot)
{
    OwnerDrawingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Buttons", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
    CButton drawnByParent;
    ASSERT_TRUE(
        drawnByParent.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 30), &parent, 11));
    // grab() renders the widget at once, so the parent has drawn by the time the image is read.
    // The pixel sampled next, (30, 15), is the middle of the 60 by 30 button.
    const QImage parents = drawnByParent.GetWidget()->grab().toImage();
    EXPECT_EQ(parents.pixelColor(30, 15), QColor(255, 0, 0));
    ASSERT_FALSE(parent.drawnItems.empty());
    EXPECT_EQ(parent.lastState & ODS_SELECTED, 0u);
    // setDown changes the button's look without a click. The grab after it paints again, and that
    // draw overwrites lastState with the pressed state.
    static_cast<QPushButton*>(drawnByParent.GetWidget())->setDown(true);
    drawnByParent.GetWidget()->grab();
    EXPECT_EQ(parent.lastState & ODS_SELECTED, ODS_SELECTED) << "a pressed button is drawn pressed";

    CWnd plainParent;
    ASSERT_TRUE(plainParent.CreateEx(0, nullptr, "Plain", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
    // The style is the same as for the first button; only the parent differs, so blue can come
    // only from the button's own DrawItem.
    SelfDrawnButton self;
    ASSERT_TRUE(self.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 30), &plainParent, 12));
    EXPECT_EQ(self.GetWidget()->grab().toImage().pixelColor(30, 15), QColor(0, 0, 255));
    plainParent.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(OwnerDrawTest, AnOwnerDrawnListBoxIsMeasuredOnceOrPerItemAndDrawnItemByItem)
{
    for (const DWORD style : {LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE}) {
        SCOPED_TRACE(style == LBS_OWNERDRAWFIXED ? "fixed" : "variable");
        OwnerDrawingParent parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "List", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, 0));
        CListBox box;
        ASSERT_TRUE(
            box.Create(WS_CHILD | WS_VISIBLE | style | LBS_HASSTRINGS, CRect(0, 0, 150, 180), &parent, 13));
        for (const char* text : {"a", "b", "c"}) {
            box.AddString(text);
        }
        auto* list = static_cast<QListWidget*>(box.GetWidget());
        list->doItemsLayout(); // as the list does once the event loop runs
        const QImage shown = list->viewport()->grab().toImage();
        const bool variable = style == LBS_OWNERDRAWVARIABLE;
        // Gathered into a set because the test cares which items were measured, not how often:
        // item 0 alone stands for all rows in the fixed style, while the variable style has to ask
        // for 0, 1 and 2.
        const std::set<UINT> measured(parent.measuredItems.begin(), parent.measuredItems.end());
        EXPECT_EQ(measured, (variable ? std::set<UINT>{0, 1, 2} : std::set<UINT>{0}));
        for (int row = 0; row < 3; ++row) {
            const QRect r = list->visualItemRect(list->item(row));
            // With the variable style row 2 must be 20 + 10 * 2 = 40 pixels high; with the fixed
            // style every row keeps the 20 given for item 0.
            EXPECT_EQ(r.height(), variable ? 20 + 10 * row : 20) << "row " << row;
            // Each row has a colour of its own, so a row drawn with another item's number or
            // rectangle fails here.
            EXPECT_EQ(shown.pixelColor(r.center()),
                      QColor::fromRgb(GetRValue(kItemColours[row]), GetGValue(kItemColours[row]),
                                      GetBValue(kItemColours[row])))
                << "row " << row;
        }
        parent.DestroyWindow();
    }
}

TEST_F(OwnerDrawTest, ACheckListBoxTellsItsParentOfTheTicksAPersonMakes)
{
    TickListParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Checks", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, 0));
    CCheckListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 180),
                           &parent, 14));
    for (const char* text : {"Area", "Height", "Width"}) {
        box.AddString(text);
    }
    box.SetCheck(2, 1);
    EXPECT_EQ(parent.changes, 0) << "the program's tick is its own";
    EXPECT_EQ(box.GetCheck(2), 1);

    // Space acts on the current line, so the line is chosen first.
    box.SetCurSel(0);
    pressKey(box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(0), 1);
    EXPECT_EQ(parent.changes, 1);

    auto* list = static_cast<QListWidget*>(box.GetWidget());
    const QRect row1 = list->visualItemRect(list->item(1));
    // The point has to land on the check box and not on the text, hence 8 pixels in from the row's
    // left edge.
    const QPoint onBox(row1.left() + 8, row1.center().y());
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // On the release the left button is still named as the one that changed, but no button is
        // held any more.
        QMouseEvent event(type, onBox, list->viewport()->mapToGlobal(onBox), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    EXPECT_EQ(box.GetCheck(1), 1) << "a click on the box ticks it";
    EXPECT_EQ(parent.changes, 2);

    box.SetCheckStyle(BS_AUTO3STATE);
    box.SetCurSel(1);
    pressKey(box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(1), 2) << "a third state follows the tick";
    box.Enable(0, FALSE);
    EXPECT_FALSE(box.IsEnabled(0));
    parent.DestroyWindow();
}

} // namespace
