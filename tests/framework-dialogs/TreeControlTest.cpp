// A tree control as its parent hears it: a selection change asked first with how it came about and
// refused by a non-zero answer, items dragged with either button, the right click's notice held until
// the button comes up, and labels edited in place, accepted, refused or cancelled.
#include "DialogTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/CTreeCtrl.h>

using namespace dlgtest;

namespace {

// Tests a tree control by recording, in order, what its parent is told while mouse, keyboard and
// program act on it. TreeParent logs notices as TreeHeard entries, keeps the texts of ended label
// edits in a list of their own, and answers from fields the tests set, so it can agree, refuse or
// delete an item in the middle of a notice. The fixture builds three items with the data 1, 2 and
// 3 and sends Qt events to the tree's widgets. Expected notices name an item by that data, not by
// its index, and the logs must be cleared before the step under test.
struct TreeHeard
{
    UINT code;
    UINT action; // TVN_SELCHANGING / TVN_SELCHANGED
    DWORD_PTR item;
    bool operator==(const TreeHeard&) const = default;
};

class TreeParent : public CWnd
{
public:
    std::vector<TreeHeard> heard;
    // 0 matches none of the fixture's items, whose data start at 1, so it stands for refusing
    // nothing.
    DWORD_PTR refuseTo = 0;          // TVN_SELCHANGING to this item's data is refused
    bool refuseEdit = false;         // TVN_BEGINLABELEDIT
    LRESULT takeLabel = TRUE;        // TVN_ENDLABELEDIT
    std::vector<CString> labels;     // the texts TVN_ENDLABELEDIT brought ("<cancelled>" when none)
    std::function<void()> onEndEdit; // what the parent does while the edit ends

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // All three pointers hold the same address. The header comes first in both larger
        // structures, so its code can be read before it is known which one arrived; tv is then
        // read only for selection and drag notices, and info only for label edits.
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        auto* tv = reinterpret_cast<NMTREEVIEW*>(hdr);
        auto* info = reinterpret_cast<NMTVDISPINFO*>(hdr);
        switch (hdr->code) {
        case TVN_SELCHANGING:
            // Logged before the answer is worked out, so a refused change leaves its question in
            // the log but no TVN_SELCHANGED after it.
            heard.push_back({hdr->code, tv->action, static_cast<DWORD_PTR>(tv->itemNew.lParam)});
            *pResult = static_cast<DWORD_PTR>(tv->itemNew.lParam) == refuseTo ? TRUE : FALSE;
            return TRUE;
        case TVN_SELCHANGED:
        case TVN_BEGINDRAG:
        case TVN_BEGINRDRAG:
            heard.push_back({hdr->code, tv->action, static_cast<DWORD_PTR>(tv->itemNew.lParam)});
            return TRUE;
        case NM_RCLICK:
            // This notice is logged by its code alone; the zeros only fill the entry, and no item
            // is read for it.
            heard.push_back({hdr->code, 0, 0});
            *pResult = 1;
            return TRUE;
        case TVN_BEGINLABELEDIT:
            heard.push_back({hdr->code, 0, static_cast<DWORD_PTR>(info->item.lParam)});
            *pResult = refuseEdit ? TRUE : FALSE;
            return TRUE;
        case TVN_ENDLABELEDIT:
            // A cancelled edit arrives with a null text pointer, so it is tested before a CString
            // is made from it.
            labels.push_back(info->item.pszText != nullptr ? CString(info->item.pszText)
                                                           : CString("<cancelled>"));
            // Runs while the tree is still waiting for the answer, so whatever it does to the
            // tree, such as deleting the edited item, has happened before the tree reads the
            // result.
            if (onEndEdit) {
                onEndEdit();
            }
            *pResult = takeLabel;
            return TRUE;
        default:
            return CWnd::OnNotify(wParam, lParam, pResult);
        }
    }
};

class TreeControlTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                                CRect(0, 0, 280, 280), &parent, 9));
        // Data run one ahead of the index: items[0] carries 1 and items[2] carries 3.
        for (DWORD_PTR data = 1; data <= 3; ++data) {
            items.push_back(tree.InsertItem(("item " + std::to_string(data)).c_str()));
            tree.SetItemData(items.back(), data);
        }
        view = static_cast<QTreeWidget*>(tree.GetWidget());
        // A Qt widget has the keyboard focus only while its window is the active one, so the
        // window is activated before the tree takes the focus.
        QApplication::setActiveWindow(parent.GetWidget());
        tree.SetFocus();
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        DialogTest::TearDown();
    }

    // The tree's handles are QTreeWidgetItem pointers underneath, so this may be called only for
    // an item that is still in the tree.
    QPoint itemPoint(int i) const
    {
        return view->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(items[size_t(i)])).center();
    }
    // button is the one that changed and held the ones down after the event: a press names the
    // same button in both, a release has none held, and a move names no button but keeps the held
    // one.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void click(int i)
    {
        mouse(QEvent::MouseButtonPress, itemPoint(i), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, itemPoint(i), Qt::LeftButton, Qt::NoButton);
    }
    // Twice the drag distance straight down, so a single move is clearly past the threshold
    // whatever the platform sets it to.
    QPoint away() const { return QPoint(0, 2 * QApplication::startDragDistance()); }
    // A key pressed in the label's edit field.
    static void keyInEdit(CEdit& edit, int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(edit.GetWidget(), &press);
    }

    TreeParent parent;
    CTreeCtrl tree;
    std::vector<HTREEITEM> items;
    QTreeWidget* view = nullptr;
};

TEST_F(TreeControlTest, ASelectionChangeIsAskedFirstWithItsActionAndARefusalKeepsTheOldOne)
{
    struct Case
    {
        const char* name;
        std::function<void()> act;
        DWORD_PTR refuseTo;
        std::vector<TreeHeard> heard;
        DWORD_PTR selectedAfter;
    };
    // Each way of changing the selection comes twice, once allowed and once refused. click(1) and
    // Down from the first item both lead to index 1, whose data is 2; items[2] has the data 3. A
    // refused case ends on 1, the item selected before.
    const std::vector<Case> cases = {
        {"a click",
         [&] { click(1); },
         0,
         {{TVN_SELCHANGING, TVC_BYMOUSE, 2}, {TVN_SELCHANGED, TVC_BYMOUSE, 2}},
         2},
        {"a click refused", [&] { click(1); }, 2, {{TVN_SELCHANGING, TVC_BYMOUSE, 2}}, 1},
        {"the Down key",
         [&] { pressKey(tree, Qt::Key_Down); },
         0,
         {{TVN_SELCHANGING, TVC_BYKEYBOARD, 2}, {TVN_SELCHANGED, TVC_BYKEYBOARD, 2}},
         2},
        {"the Down key refused",
         [&] { pressKey(tree, Qt::Key_Down); },
         2,
         {{TVN_SELCHANGING, TVC_BYKEYBOARD, 2}},
         1},
        {"the program",
         [&] { EXPECT_TRUE(tree.SelectItem(items[2])); },
         0,
         {{TVN_SELCHANGING, TVC_UNKNOWN, 3}, {TVN_SELCHANGED, TVC_UNKNOWN, 3}},
         3},
        {"the program refused",
         [&] { EXPECT_FALSE(tree.SelectItem(items[2])); },
         3,
         {{TVN_SELCHANGING, TVC_UNKNOWN, 3}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs refuseTo at 0, which the end of each round restores. Selecting the item may itself
        // be heard, so the log is cleared only after it.
        ASSERT_TRUE(tree.SelectItem(items[0]));
        parent.heard.clear();
        parent.refuseTo = c.refuseTo;
        c.act();
        EXPECT_EQ(parent.heard, c.heard);
        EXPECT_EQ(tree.GetItemData(tree.GetSelectedItem()), c.selectedAfter);
        // Asked of the Qt view and not of the control, since a refused click could leave the
        // view's highlight apart from the item the control reports.
        EXPECT_EQ(view->selectedItems().size(), 1) << "one item shows selected";
        parent.refuseTo = 0;
    }
}

TEST_F(TreeControlTest, AnItemDraggedWithEitherButtonIsReportedAndARightClickOnlyAsTheButtonComesUp)
{
    const QPoint from = itemPoint(2);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The press may already have changed the selection and been heard, so the log is emptied
    // before the moves.
    parent.heard.clear();
    mouse(QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(parent.heard.empty()) << "within the drag distance";
    mouse(QEvent::MouseMove, from + away(), Qt::NoButton, Qt::LeftButton);
    // The drag has begun by now; a second long move must not report it again.
    mouse(QEvent::MouseMove, from + away() + away(), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, from + away(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(parent.heard, (std::vector<TreeHeard>{{TVN_BEGINDRAG, 0, 3}}))
        << "once, for the item pressed on";

    parent.heard.clear();
    mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    // Some platforms ask for the context menu on the press and others on the release. It is sent
    // here between the two, so the notice has to be held back.
    QContextMenuEvent asked(QContextMenuEvent::Mouse, from, view->viewport()->mapToGlobal(from));
    QApplication::sendEvent(view->viewport(), &asked);
    EXPECT_TRUE(parent.heard.empty()) << "the press may still become a drag";
    mouse(QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(parent.heard, (std::vector<TreeHeard>{{NM_RCLICK, 0, 0}}));

    parent.heard.clear();
    mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    QApplication::sendEvent(view->viewport(), &asked);
    // The menu request has already come, so the click is waiting when this move starts the drag;
    // it must then be dropped and not reported on the release.
    mouse(QEvent::MouseMove, from + away(), Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, from + away(), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(parent.heard, (std::vector<TreeHeard>{{TVN_BEGINRDRAG, 0, 3}})) << "a right drag, and no click";
}

TEST_F(TreeControlTest, ALabelEditedInPlaceTakesItsTextOnlyWhenTheParentAgrees)
{
    struct Case
    {
        const char* name;
        LRESULT takeLabel;
        int endKey;
        CString label;
        CString heard;
    };
    // The second case shows who decides: the parent hears "renamed", answers FALSE, and the item
    // keeps "item 2".
    const std::vector<Case> cases = {
        {"taken with Return", TRUE, Qt::Key_Return, "renamed", "renamed"},
        {"refused by the parent", FALSE, Qt::Key_Return, "item 2", "renamed"},
        {"cancelled with Escape", TRUE, Qt::Key_Escape, "item 2", "<cancelled>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.labels.clear();
        parent.takeLabel = c.takeLabel;
        // The first case really renames the item, so the old text is put back for each round.
        tree.SetItemText(items[1], "item 2");
        CEdit* edit = tree.EditLabel(items[1]);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(tree.GetEditControl(), edit);
        // Editing a label also selects its item, though nothing here selected it beforehand.
        EXPECT_EQ(tree.GetSelectedItem(), items[1]);
        EXPECT_EQ(edit->GetWindowTextValue(), CString("item 2"));
        edit->SetWindowText("renamed");
        // Ends the edit, so the edit pointer is not used after this call.
        keyInEdit(*edit, c.endKey);
        EXPECT_EQ(tree.GetEditControl(), nullptr);
        EXPECT_EQ(parent.labels, std::vector<CString>{c.heard});
        EXPECT_EQ(tree.GetItemText(items[1]), c.label);
    }

    parent.refuseEdit = true;
    EXPECT_EQ(tree.EditLabel(items[0]), nullptr) << "the parent refused the edit";
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    parent.refuseEdit = false;

    // A parent that files the item elsewhere removes it before it answers: the tree must not touch it.
    ASSERT_NE(tree.EditLabel(items[2]), nullptr);
    // From here on items[2] names a deleted item once the callback has run, and must not be used
    // again.
    parent.onEndEdit = [&] { tree.DeleteItem(items[2]); };
    // FALSE means the edit is ended without being cancelled. takeLabel is still TRUE from the last
    // case, so the parent agrees to a text for an item it has just deleted.
    EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
    EXPECT_EQ(tree.GetCount(), 2u);
}

} // namespace
