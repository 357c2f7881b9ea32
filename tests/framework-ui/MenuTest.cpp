// Menus edited at run time, popups rebuilt as they open, and context menus that return the command.
#include "UiTestSupport.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

using namespace uitest;

namespace {

constexpr UINT ID_BAR_FIRST = 23032; // a popup rebuilt from a list as it opens

// Rebuilds the "View" popup as it opens: one checked item per entry of a list.
class RebuildingFrame : public TestMainFrame
{
public:
    std::vector<std::string> bars{"Navigation", "Acquisition"};

protected:
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override
    {
        if (!bSysMenu && pPopupMenu->FindPopupHolding(ID_VIEW_STATUS_BAR) == pPopupMenu) {
            while (pPopupMenu->GetMenuItemID(static_cast<int>(pPopupMenu->GetMenuItemCount()) - 1) >=
                       ID_BAR_FIRST &&
                   pPopupMenu->GetMenuItemID(static_cast<int>(pPopupMenu->GetMenuItemCount()) - 1) <
                       ID_BAR_FIRST + 10) {
                pPopupMenu->DeleteMenu(pPopupMenu->GetMenuItemCount() - 1, MF_BYPOSITION);
            }
            for (size_t i = 0; i < bars.size(); ++i) {
                pPopupMenu->AppendMenu(MF_STRING | MF_CHECKED, ID_BAR_FIRST + i, bars[i].c_str());
            }
        }
        TestMainFrame::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }
    void OnBar(UINT nID) { trace().push_back("bar " + std::to_string(nID - ID_BAR_FIRST)); }
    void OnUpdateBar(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RebuildingFrame, TestMainFrame)
ON_COMMAND_RANGE(ID_BAR_FIRST, ID_BAR_FIRST + 9, &RebuildingFrame::OnBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_BAR_FIRST, ID_BAR_FIRST + 9, &RebuildingFrame::OnUpdateBar)
END_MESSAGE_MAP()

class MenuTest : public UiTest
{
};

std::vector<std::string> texts(CMenu& menu)
{
    std::vector<std::string> out;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        out.push_back(
            menu.GetMenuItemID(static_cast<int>(i)) == 0 ? "-" : menu.GetMenuString(i, MF_BYPOSITION).str());
    }
    return out;
}

TEST_F(MenuTest, LoadedMenuKeepsTheResourceLayout)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FWTEST_FRAME));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"&File", "&Edit", "&View", "&Window", "&Help"}));
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));
    CMenu* edit = menu.GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(texts(*edit), (std::vector<std::string>{"&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                                      "&Paste\tCtrl+V"}));
    EXPECT_NE(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(menu.GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_FALSE(CMenu().LoadMenu(4711)); // no such menu
}

TEST_F(MenuTest, DeletionsByCommandAndPositionRemoveTheIntendedItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FWTEST_FRAME));
    int position = -1;
    CMenu* edit = menu.FindPopupHolding(ID_EDIT_COPY, &position);
    ASSERT_EQ(edit, menu.GetSubMenu(1));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(menu.FindPopupHolding(4711), nullptr);

    // In the popup of Copy: delete Undo by command, then position 0 (the separator now first).
    EXPECT_TRUE(edit->DeleteMenu(ID_EDIT_UNDO, MF_BYCOMMAND));
    EXPECT_TRUE(edit->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(texts(*edit), (std::vector<std::string>{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    EXPECT_FALSE(edit->DeleteMenu(3, MF_BYPOSITION));          // past the end: nothing happens
    EXPECT_FALSE(menu.DeleteMenu(ID_EDIT_UNDO, MF_BYCOMMAND)); // already gone

    // Deleting by command searches the popups; deleting a whole popup by position.
    EXPECT_TRUE(menu.DeleteMenu(ID_APP_ABOUT, MF_BYCOMMAND));
    EXPECT_EQ(texts(*menu.GetSubMenu(4)), (std::vector<std::string>{"&Help Topics", "-"}));
    EXPECT_TRUE(menu.DeleteMenu(3, MF_BYPOSITION));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));

    // Retitle by command keeps the item's command.
    EXPECT_TRUE(menu.ModifyMenu(ID_EDIT_CUT, MF_BYCOMMAND | MF_STRING, ID_EDIT_CUT, "Cut &out"));
    EXPECT_EQ(menu.GetMenuString(ID_EDIT_CUT, MF_BYCOMMAND), "Cut &out");
    EXPECT_EQ(edit->GetMenuItemID(0), static_cast<UINT>(ID_EDIT_CUT));
}

TEST_F(MenuTest, PopupIsRebuiltAsItOpensAndItsCommandsRoute)
{
    auto* frame = new RebuildingFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    const CWnd::Guard guard(frame);
    CMenu* view = frame->OpenMenuPopup(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(texts(*view),
              (std::vector<std::string>{"&Toolbar", "&Status Bar", "Navigation", "Acquisition"}));
    // The status bar is shown, so its item is checked.
    EXPECT_NE(view->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    frame->bars.pop_back();
    frame->OpenMenuPopup(2);
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"&Toolbar", "&Status Bar", "Navigation"}));
    EXPECT_EQ(view->GetMenuState(ID_BAR_FIRST, MF_BYCOMMAND) & MF_GRAYED, 0u);
    frame->SendMessage(WM_COMMAND, ID_BAR_FIRST, 0);
    EXPECT_EQ(trace(), std::vector<std::string>{"bar 0"});
    // The status bar command hides the bar.
    frame->ShowWindow(SW_SHOW);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(frame->m_wndStatusBar.IsVisible());
    frame->OpenMenuPopup(2);
    EXPECT_EQ(view->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    frame->DestroyWindow();
    EXPECT_FALSE(guard);
}

TEST_F(MenuTest, ContextMenuReturnsTheChosenCommand)
{
    auto* frame = new TestMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_TEST_MAIN_ONLY, "Main");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_TEST_VIEW_ONLY, "View only"); // nobody handles it here: disabled
    std::vector<std::string> offered;
    UINT pick = ID_TEST_MAIN_ONLY;
    AfxSetPopupMenuHook([&](CMenu& shown) {
        offered = texts(shown);
        return pick;
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, frame),
              static_cast<BOOL>(ID_TEST_MAIN_ONLY));
    EXPECT_EQ(offered, (std::vector<std::string>{"Main", "-", "View only"}));
    EXPECT_TRUE(trace().empty()); // returned, not sent
    pick = ID_TEST_VIEW_ONLY;
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, frame), 0); // a disabled item cannot be chosen
    pick = ID_TEST_MAIN_ONLY;
    EXPECT_TRUE(menu.TrackPopupMenu(0, 10, 10, frame)); // without TPM_RETURNCMD the owner gets the command
    deliver();
    EXPECT_EQ(trace(), std::vector<std::string>{"main"});
    frame->DestroyWindow();
}

TEST_F(MenuTest, AcceleratorsSendTheirCommands)
{
    auto* frame = new TestMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    EXPECT_EQ(frame->TranslateAccelerator("Ctrl+C"), static_cast<UINT>(ID_EDIT_COPY));
    EXPECT_EQ(frame->TranslateAccelerator("Shift+Insert"), static_cast<UINT>(ID_EDIT_PASTE));
    EXPECT_EQ(frame->TranslateAccelerator("Ctrl+Q"), 0u);
    frame->DestroyWindow();
}

TEST_F(MenuTest, AcceleratorsInstalledAnewLeaveTheOldShortcutsInPlaceUntilTheLoopTurns)
{
    // Showing a frame may activate a child frame, which installs the accelerators anew while Qt walks the
    // frame's children: the old shortcuts must not vanish under that walk.
    struct ReinstallingFrame : TestMainFrame
    {
        using CFrameWnd::InstallShortcuts;
    };
    auto* frame = new ReinstallingFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    std::vector<QPointer<QShortcut>> old;
    for (QShortcut* s : frame->GetWidget()->findChildren<QShortcut*>()) {
        old.emplace_back(s);
    }
    ASSERT_FALSE(old.empty());
    frame->InstallShortcuts();
    for (const QPointer<QShortcut>& s : old) {
        ASSERT_FALSE(s.isNull());
        EXPECT_FALSE(s->isEnabled());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QShortcut>& s : old) {
        EXPECT_TRUE(s.isNull());
    }
    EXPECT_EQ(frame->TranslateAccelerator("Ctrl+C"), static_cast<UINT>(ID_EDIT_COPY));
    frame->DestroyWindow();
}

// A menu the person has open survives a change of the bar beneath it; the bar follows once it closes.
TEST_F(MenuTest, TheBarIsRebuiltOnlyOnceTheOpenPopupCloses)
{
    auto* frame = new TestMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    const CWnd::Guard guard(frame);
    frame->ShowWindow(SW_SHOW);
    auto* bar = frame->GetWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const qsizetype items = bar->actions().size();
    QPointer<QMenu> open = bar->actions().front()->menu();
    ASSERT_TRUE(open);
    frame->RefreshMenuBar();
    EXPECT_EQ(bar->actions().front()->menu(), open.data()) << "an unchanged menu leaves the bar as it is";
    open->popup(QPoint(0, 0));
    ASSERT_TRUE(open->isVisible());

    frame->GetMenu()->AppendMenu(MF_STRING, ID_TEST_MAIN_ONLY, "&Main");
    frame->RefreshMenuBar();
    EXPECT_TRUE(open && open->isVisible()) << "the open popup is left alone";
    EXPECT_EQ(bar->actions().size(), items);

    open->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->actions().size(), items + 1);
    frame->DestroyWindow();
}

} // namespace
