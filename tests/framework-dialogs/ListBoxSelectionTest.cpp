// What a list box's parent reads when it hears of a new selection: the line the person clicked or
// stepped to, whichever way the list gets there.
#include "DialogTestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <framework/ui/windows/CListBox.h>

using namespace dlgtest;

namespace {

// Checks that a parent which asks a list box for its selection from inside the LBN_SELCHANGE
// notice already reads the new line. SelectionLog stores GetCurSel at the moment of each notice,
// clickLine feeds mouse events to the Qt widget behind the box, and the test compares the stored
// lines after a program's choice, a click and a key step. The log only grows, so each expectation
// gives the whole history so far.
class SelectionLog : public CWnd
{
public:
    std::vector<int> heard;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            if (auto* list = dynamic_cast<CListBox*>(FromHandle(reinterpret_cast<HWND>(lParam))))
                heard.push_back(list->GetCurSel());
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Sends press and release straight to the viewport, which is where a QListWidget takes its mouse
// events. A failed ASSERT_NE leaves only this helper; the calling test goes on.
void clickLine(CListBox& box, int line)
{
    auto* list = qobject_cast<QListWidget*>(box.GetWidget());
    ASSERT_NE(list, nullptr);
    const QPoint at = list->visualItemRect(list->item(line)).center();
    QWidget* viewport = list->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

using ListBoxSelectionTest = DialogTest;

TEST_F(ListBoxSelectionTest, TheParentReadsTheLineClickedOrSteppedToAndNothingOfAProgramsChoice)
{
    SelectionLog parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "List", WS_POPUP | WS_VISIBLE, 0, 0, 200, 160, nullptr, 0));
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 140), &parent, 7));
    for (const char* line : {"Main", "Second", "Third"})
        box.AddString(line);
    box.SetCurSel(0);
    EXPECT_TRUE(parent.heard.empty()) << "a program's choice is not the person's";

    clickLine(box, 1);
    EXPECT_EQ(parent.heard, std::vector<int>{1});
    pressKey(box, Qt::Key_Down);
    // The 1 is still there from the click; Down steps on from that line and adds the 2.
    EXPECT_EQ(parent.heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(box.GetCurSel(), 2);
    box.SetCurSel(-1);
    EXPECT_EQ(box.GetCurSel(), LB_ERR);
    parent.DestroyWindow();
}

} // namespace
