// What a combo box tells its parent as a person chooses in it, closes its list without choosing, or
// steps through it with the list closed, and that a program changing it hears none of the choice codes.
#include "DialogTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <framework/ui/windows/CComboBox.h>

using namespace dlgtest;

namespace {

class CommandLog : public CWnd
{
public:
    std::vector<UINT> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT code = HIWORD(wParam);
        if (lParam != 0 && code != CBN_SETFOCUS && code != CBN_KILLFOCUS) {
            codes.push_back(code);
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A key as the keyboard gives it to the open list: Qt asks whether a shortcut wants it first, and unless
// the list took that question the key itself follows.
void keyInList(CComboBox& box, int qtKey)
{
    QAbstractItemView* list = qobject_cast<QComboBox*>(box.GetWidget())->view();
    QKeyEvent override(QEvent::ShortcutOverride, qtKey, Qt::NoModifier);
    QApplication::sendEvent(list, &override);
    if (!override.isAccepted()) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
    }
}

struct ChoiceCase
{
    const char* name;
    std::function<void(CComboBox&)> act;
    std::vector<UINT> heard;
};

using ComboChoiceTest = DialogTest;

TEST_F(ComboChoiceTest, AChoiceIsConfirmedOrCancelledAsWin32OrdersIt)
{
    const std::vector<ChoiceCase> cases = {
        {"an entry picked from the open list",
         [](CComboBox& box) {
             pressKey(box, Qt::Key_F4);
             keyInList(box, Qt::Key_Down);
             keyInList(box, Qt::Key_Return);
         },
         {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
        {"the open list closed with Escape",
         [](CComboBox& box) {
             pressKey(box, Qt::Key_F4);
             keyInList(box, Qt::Key_Down);
             keyInList(box, Qt::Key_Escape);
         },
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
        {"a step with the list closed",
         [](CComboBox& box) { pressKey(box, Qt::Key_Down); },
         {CBN_SELENDOK, CBN_SELCHANGE}},
        {"the program's changes",
         [](CComboBox& box) {
             box.SetCurSel(2);
             box.ShowDropDown(TRUE);
             box.ShowDropDown(FALSE);
         },
         {CBN_DROPDOWN, CBN_CLOSEUP}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLog parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Combo", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, 0));
        CComboBox box;
        ASSERT_TRUE(
            box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 100), &parent, 7));
        for (const char* entry : {"one", "two", "three"}) {
            box.AddString(entry);
        }
        box.SetCurSel(0);
        box.SetFocus();
        c.act(box);
        // Whether the person cancelled is known once the event that closed the list is over.
        FrameworkClock::instance().deliverPosted();
        EXPECT_EQ(parent.codes, c.heard);
        EXPECT_FALSE(box.GetDroppedState());
        parent.DestroyWindow();
    }
}

} // namespace
