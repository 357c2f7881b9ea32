// The list, tree, spin, tab and progress controls of a template, custom controls from the factory,
// and the notifications they send, for the user's changes and, where Win32 sends them, for the program's.
#include "DialogTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>
#include <framework/ui/windows/CAnimateCtrl.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/CProgressCtrl.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <framework/ui/windows/CTabCtrl.h>
#include <framework/ui/windows/CToolTipCtrl.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/framework_ids.h>

using namespace dlgtest;

namespace {

// Number of CustomControl objects alive, kept by the constructor and destructor, so a test can see
// that the template made one and that it went with the dialog.
int g_customAlive = 0;

class CustomControl : public CWnd
{
public:
    CustomControl() { ++g_customAlive; }
    ~CustomControl() override { --g_customAlive; }

protected:
    // The factory makes the control with new and nobody else deletes it. This is the last call a
    // window gets, so the object must not be touched afterwards.
    void PostNcDestroy() override { delete this; }
};

// One recorded notification. What item and data hold depends on the code: row and item data for
// LVN_ITEMCHANGED, row and column for LVN_GETDISPINFO, position and step for UDN_DELTAPOS, and the
// control's id in item for TCN_SELCHANGE and the combo codes.
struct Notice
{
    UINT code;
    int item;
    LPARAM data;
    // Lets a test compare whole vectors, so a missing, extra or misplaced notice fails it.
    bool operator==(const Notice&) const = default;
};

// Records what its controls tell their parent and answers those that ask for something. Tests
// clear the notices between steps, so that each comparison sees only what the last step caused.
class ControlsDialog : public CDialog
{
public:
    ControlsDialog() : CDialog(IDD_FWTEST_CONTROLS) {}
    std::vector<Notice> notices;
    // When set, UDN_DELTAPOS is answered with 1, which keeps the spin button from moving.
    bool refuseSpin = false;

    // Notices of one code in the order they came, for steps where repainting can mix in requests
    // for text.
    std::vector<Notice> only(UINT code) const
    {
        std::vector<Notice> out;
        std::copy_if(notices.begin(), notices.end(), std::back_inserter(out),
                     [code](const Notice& n) { return n.code == code; });
        return out;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT code = HIWORD(wParam);
        // A zero lParam means a menu or accelerator command, not a control, so it is not recorded.
        // Recorded commands still go on to the base class.
        if (lParam != 0 && (code == CBN_DROPDOWN || code == CBN_CLOSEUP || code == CBN_SELCHANGE)) {
            notices.push_back({code, LOWORD(wParam), 0});
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == LVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
            notices.push_back({hdr->code, info->item.iItem, info->item.iSubItem});
            // The text goes into the buffer the control supplies, cut to cchTextMax with its
            // terminator. Row 1, column 0 yields "asked 1.0".
            std::snprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), "asked %d.%d",
                          info->item.iItem, info->item.iSubItem);
            return TRUE;
        }
        if (hdr->code == NM_CLICK || hdr->code == NM_RCLICK) {
            notices.push_back({hdr->code, reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem, 0});
            *pResult = 1; // handled: no context menu
            return TRUE;
        }
        if (hdr->code == LVN_ITEMCHANGED) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
            // lParam is the data the row was given with SetItemData, so a notice shows which row
            // is meant even apart from its index.
            notices.push_back({hdr->code, nm->iItem, nm->lParam});
        } else if (hdr->code == TVN_SELCHANGED) {
            // The data of the newly selected item, which is 0 for an item that was given none.
            notices.push_back({hdr->code, 0, reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.lParam});
        } else if (hdr->code == UDN_DELTAPOS) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
            // iPos is the position before the step and iDelta the change asked for, so a step down
            // from 5 is recorded as 5 and -1.
            notices.push_back({hdr->code, nm->iPos, nm->iDelta});
            *pResult = refuseSpin ? 1 : 0;
            return TRUE;
        } else if (hdr->code == TTN_NEEDTEXT) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(hdr);
            // For a tool that is a control, idFrom is that control's id, so the text proves which
            // tool was asked about.
            std::snprintf(info->szText, sizeof(info->szText), "tip for %d", static_cast<int>(hdr->idFrom));
            return TRUE;
        } else if (hdr->code == TCN_SELCHANGE) {
            notices.push_back({hdr->code, static_cast<int>(hdr->idFrom), 0});
        }
        // List, tree and tab changes are only noted and still reach the base class. The branches
        // that returned above had an answer to give.
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

// The same notices through message-map entries, as most dialogs take them.
class MappedNoticeDialog : public CDialog
{
public:
    MappedNoticeDialog() : CDialog(IDD_FWTEST_CONTROLS) {}
    std::vector<Notice> notices;

protected:
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        notices.push_back({hdr->code, reinterpret_cast<NMLISTVIEW*>(hdr)->iItem, 0});
    }
    void OnDoubleClick(NMHDR* hdr, LRESULT*) { notices.push_back({hdr->code, 0, 0}); }
    DECLARE_MESSAGE_MAP()
};

// An entry must match both code and control id. These codes are negative numbers held in an
// unsigned field, so NM_DBLCLK, -3, arrives as 4294967293 and still has to find its entry.
BEGIN_MESSAGE_MAP(MappedNoticeDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FWTEST_TABLE, &MappedNoticeDialog::OnItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_FWTEST_TABLE, &MappedNoticeDialog::OnDoubleClick)
END_MESSAGE_MAP()

class ControlsTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Registered before a test creates its dialog, since the template's custom control is
        // built by looking up this class name.
        AfxRegisterControlClass("FwTestControl", [] { return new CustomControl; });
    }
};

TEST_F(ControlsTest, TemplateControlsWorkAndNotifyAsWin32Does)
{
    ControlsDialog dlg;
    // Handed over before DoModal and run while the dialog is open. The EndDialog at its end is
    // what lets the modal call return.
    script([&](CWnd&) {
        EXPECT_EQ(g_customAlive, 1);
        EXPECT_NE(dynamic_cast<CustomControl*>(dlg.GetDlgItem(IDC_FWTEST_CUSTOM)), nullptr);

        auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_FWTEST_TABLE));
        ASSERT_NE(list, nullptr);
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "Value", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 3; ++i) {
            list->InsertItem(i, ("row " + std::to_string(i)).c_str());
            list->SetItemText(i, 1, std::to_string(i * 10).c_str());
            // Data 100 to 102 differ from the row numbers, so a notice carrying the wrong one of
            // the two shows up.
            list->SetItemData(i, 100 + i);
        }
        list->InsertColumn(1, "Unit"); // existing texts keep their columns
        // The new column went in at index 1 and pushed "Value" to index 2, so row 2's "20" is now
        // read there and column 1 is empty.
        EXPECT_EQ(list->GetItemText(2, 2), "20");
        EXPECT_EQ(list->GetItemText(2, 1), "");
        list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 1, 101}}))
            << "a list reports the program's changes";
        dlg.notices.clear();
        // The user selects row 2 instead.
        auto* view = static_cast<QTreeWidget*>(list->GetWidget());
        view->setCurrentItem(view->topLevelItem(2));
        // Moving the selection gives two notices in this order: row 1 loses it, then row 2 gains
        // it.
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 1, 101}, {LVN_ITEMCHANGED, 2, 102}}));
        dlg.notices.clear();

        auto* tree = dynamic_cast<CTreeCtrl*>(dlg.GetDlgItem(IDC_FWTEST_TREE));
        HTREEITEM root = tree->InsertItem("Project");
        HTREEITEM b = tree->InsertItem("b", root);
        // TVI_FIRST puts this item ahead of b, although b was inserted earlier.
        HTREEITEM a = tree->InsertItem("a", root, TVI_FIRST);
        tree->SetItemData(b, 7);
        tree->Expand(root, TVE_EXPAND);
        EXPECT_EQ(tree->GetChildItem(root), a);
        EXPECT_EQ(tree->GetNextSiblingItem(a), b);
        EXPECT_EQ(tree->GetParentItem(b), root);
        tree->SelectItem(a);
        EXPECT_EQ(tree->GetSelectedItem(), a);
        // The data is 0 because a was given none; b, with its 7, is told apart below.
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{TVN_SELCHANGED, 0, 0}})) << "so does a tree";
        dlg.notices.clear();
        // The handle is the Qt item's own pointer, so it can be cast back. Going through the Qt
        // widget stands for the user's choice.
        static_cast<QTreeWidget*>(tree->GetWidget())->setCurrentItem(reinterpret_cast<QTreeWidgetItem*>(b));
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{TVN_SELCHANGED, 0, 7}}));
        dlg.notices.clear();

        auto* spin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_FWTEST_SPIN));
        spin->SetRange(0, 5);
        spin->SetPos(5);
        // Asks for 6, beyond the range. The parent is still told of the step, and the position
        // stays at 5.
        spin->Step(+1);
        EXPECT_EQ(spin->GetPos(), 5); // held at the end of the range
        dlg.refuseSpin = true;
        spin->Step(-1);
        EXPECT_EQ(spin->GetPos(), 5); // the parent took the step itself
        // Both steps started at 5: the first was held by the range, the second refused by the
        // parent.
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{UDN_DELTAPOS, 5, 1}, {UDN_DELTAPOS, 5, -1}}));
        dlg.notices.clear();

        auto* tabs = dynamic_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_FWTEST_TABS));
        tabs->InsertItem(0, "One");
        tabs->InsertItem(1, "Two");
        tabs->SetCurSel(1);
        // Unlike the list and the tree, a tab control stays silent when the program selects; only
        // the change made through the Qt bar is reported.
        EXPECT_TRUE(dlg.notices.empty());
        static_cast<QTabBar*>(tabs->GetWidget())->setCurrentIndex(0);
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{TCN_SELCHANGE, int(IDC_FWTEST_TABS), 0}}));

        auto* progress = dynamic_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_FWTEST_PROGRESS));
        progress->SetRange(0, 20);
        progress->SetStep(15);
        // The first step reaches 15. The second would reach 30, which is past 20, so the range of
        // 20 is taken off and 10 remains.
        progress->StepIt();
        progress->StepIt();
        EXPECT_EQ(progress->GetPos(), 10); // wrapped round past the end
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(g_customAlive, 0); // the custom control went with its dialog
}

TEST_F(ControlsTest, CallbackTextsClicksAndDropDownsReachTheParent)
{
    ControlsDialog dlg;
    script([&](CWnd&) {
        auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_FWTEST_TABLE));
        ASSERT_NE(list, nullptr);
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "Value", LVCFMT_LEFT, 80);
        list->InsertItem(0, "fixed");
        // No text is stored for this entry. When it is needed, the list asks the parent with
        // LVN_GETDISPINFO.
        list->InsertItem(1, LPSTR_TEXTCALLBACK);
        list->SetItemText(0, 1, LPSTR_TEXTCALLBACK);
        EXPECT_EQ(list->GetItemText(0, 0), "fixed");
        EXPECT_EQ(list->GetItemText(1, 0), "asked 1.0");
        EXPECT_EQ(list->GetItemText(0, 1), "asked 0.1");
        // The reads above were recorded as requests as well; without this the check after the
        // painting would prove nothing.
        dlg.notices.clear();
        // Shown, the list asks for what it shows.
        auto* view = static_cast<QTreeWidget*>(list->GetWidget());
        // Renders the widget at once, so the requests made while painting are in before the next
        // line.
        view->grab();
        EXPECT_FALSE(dlg.only(LVN_GETDISPINFO).empty());

        // The rectangle is in viewport coordinates, and the viewport is also the widget that gets
        // the mouse events.
        const QPoint row1 = view->visualItemRect(view->topLevelItem(1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, row1, view->viewport()->mapToGlobal(row1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, row1, view->viewport()->mapToGlobal(row1),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QApplication::sendEvent(view->viewport(), &release);
        EXPECT_EQ(dlg.only(NM_CLICK), (std::vector<Notice>{{NM_CLICK, 1, 0}}));
        // Qt delivers the context menu request as an event of its own, which the list turns into
        // NM_RCLICK.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, row1, view->viewport()->mapToGlobal(row1));
        QApplication::sendEvent(view->viewport(), &menu);
        EXPECT_EQ(dlg.only(NM_RCLICK), (std::vector<Notice>{{NM_RCLICK, 1, 0}}));

        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 80, 20), &dlg, 30200));
        combo.AddString("one");
        combo.AddString("two");
        dlg.notices.clear();
        combo.SetCurSel(1);
        EXPECT_TRUE(dlg.notices.empty()) << "a combo keeps the program's selection to itself";
        combo.ShowDropDown(TRUE);
        EXPECT_TRUE(combo.GetDroppedState());
        combo.ShowDropDown(FALSE);
        EXPECT_FALSE(combo.GetDroppedState());
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{CBN_DROPDOWN, 30200, 0}, {CBN_CLOSEUP, 30200, 0}}));
        // The keyboard drops the list with F4, never with Space.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(combo.GetWidget(), &space);
        EXPECT_FALSE(combo.GetDroppedState()) << "Space is typed, not an opening key";
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(combo.GetWidget(), &f4);
        EXPECT_TRUE(combo.GetDroppedState());
        combo.ShowDropDown(FALSE);
        // The combo is a local, so its window is taken down before the object goes out of scope.
        combo.DestroyWindow();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST_F(ControlsTest, NegativeNotificationCodesReachMessageMapEntries)
{
    MappedNoticeDialog dlg;
    script([&](CWnd&) {
        auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_FWTEST_TABLE));
        ASSERT_NE(list, nullptr);
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list->InsertItem(0, "row 0");
        list->InsertItem(1, "row 1");
        auto* view = static_cast<QTreeWidget*>(list->GetWidget());
        // Nothing was selected before, so only one change is reported, not a loss and a gain.
        view->setCurrentItem(view->topLevelItem(1));
        // A notification made by hand and sent as WM_NOTIFY takes the dialog's normal dispatch to
        // the message map, without a real double click.
        NMHDR click{list->GetSafeHwnd(), static_cast<UINT_PTR>(IDC_FWTEST_TABLE), NM_DBLCLK};
        dlg.SendMessage(WM_NOTIFY, IDC_FWTEST_TABLE, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 1, 0}, {NM_DBLCLK, 0, 0}}));

        // A single-selection list keeps one selected row when the program selects another.
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
        // The search starts after the given index: from -1 it finds row 0, and from 0 it finds no
        // second selected row.
        EXPECT_EQ(list->GetNextItem(0, LVNI_SELECTED), -1);
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST_F(ControlsTest, RowLaidControlsDoNotOverlapAndTheDialogHoldsThem)
{
    ControlsDialog dlg;
    script([&](CWnd&) {
        int lastBottom = 0;
        for (CWnd* child : dlg.Children()) {
            const QRect g = child->GetWidget()->geometry();
            // Relies on Children() running from top to bottom: each control may start no higher
            // than the one before it ended.
            EXPECT_GE(g.top(), lastBottom);
            lastBottom = g.bottom();
        }
        EXPECT_LE(lastBottom, dlg.GetWidget()->height());
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST_F(ControlsTest, ToolTipsAskTheOwnerAndAnimationRunsUntilStopped)
{
    ControlsDialog dlg;
    script([&](CWnd&) {
        CToolTipCtrl tips;
        ASSERT_TRUE(tips.Create(&dlg));
        CWnd* tabs = dlg.GetDlgItem(IDC_FWTEST_TABS);
        CWnd* ok = dlg.GetDlgItem(IDOK);
        // Added without a text, so the tip is fetched from the dialog by TTN_NEEDTEXT, while the
        // next tool brings its own.
        tips.AddTool(tabs);
        tips.AddTool(ok, "Close the window");
        EXPECT_EQ(tips.GetTipText(tabs), "tip for " + std::to_string(IDC_FWTEST_TABS));
        EXPECT_EQ(tips.GetTipText(ok), "Close the window");
        tips.DelTool(ok);
        EXPECT_EQ(tips.GetTipText(ok), "");

        CAnimateCtrl busy;
        ASSERT_TRUE(busy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &dlg, 30100));
        EXPECT_FALSE(busy.Play(0, 0xFFFF, 0xFFFFFFFF)); // nothing opened
        ASSERT_TRUE(busy.Open(20257));
        // By the Win32 convention 0xFFFF plays to the last frame and 0xFFFFFFFF repeats without
        // end, so it is still playing until Stop.
        EXPECT_TRUE(busy.Play(0, 0xFFFF, 0xFFFFFFFF));
        EXPECT_TRUE(busy.IsPlaying());
        busy.Stop();
        EXPECT_FALSE(busy.IsPlaying());
        // Both windows belong to locals of this lambda and are destroyed while the dialog still
        // exists.
        busy.DestroyWindow();
        tips.DestroyWindow();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

} // namespace
