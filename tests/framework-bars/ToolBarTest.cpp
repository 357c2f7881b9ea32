// Tool bar buttons by command: hidden buttons, tool tips, fly-by prompts, clicks and idle updates.
#include "BarsTestSupport.h"

#include <QToolBar>
#include <QToolButton>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/MessageQueue.h>
#include <resources/app_ids.h>

using namespace barstest;

namespace {

// The tests drive a tool bar docked in a live frame window and check what it reports, what the
// status bar shows and which commands reach the frame. CommandFrame is the receiving end: its
// message map records print commands and lets a flag decide whether print is enabled. The fixture
// builds the frame, then the status bar, then the tool bar, and destroys the window after each
// test. A click is recorded only once deliver() has run, and a changed flag reaches the button
// only through an idle update message.
class CommandFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;
    BOOL printEnabled = TRUE;

protected:
    void OnPrint() { commands.push_back(ID_FILE_PRINT); }
    void OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(printEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
ON_COMMAND(ID_FILE_PRINT, &CommandFrame::OnPrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CommandFrame::OnUpdatePrint)
END_MESSAGE_MAP()

class ToolBarTest : public BarsTest
{
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        frame = new CommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        frames.emplace_back(frame);
        // One indicator gives the status bar its pane 0, where the prompts are read.
        const UINT indicators[] = {ID_SEPARATOR};
        ASSERT_TRUE(status.Create(frame));
        status.SetIndicators(indicators, 1);
        ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
        // The new bits are added to the present style, so the alignment set at creation stays.
        tools.SetBarStyle(tools.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&tools);
        frame->ShowWindow(SW_SHOW);
    }
    // The bars are members of the fixture and outlive this call, so the window goes first, while
    // they still exist.
    void TearDown() override
    {
        // A null entry means that no window is left to destroy.
        if (CWnd* live = frames.front().get()) {
            live->DestroyWindow();
        }
        BarsTest::TearDown();
    }
    CommandFrame* frame = nullptr;
    CStatusBar status;
    CToolBar tools;
};

TEST_F(ToolBarTest, ButtonsComeFromTheResourceByCommand)
{
    // The count includes separators: index 3 is one, and print sits at index 8.
    ASSERT_EQ(tools.GetCount(), 10);
    EXPECT_EQ(tools.GetItemID(0), static_cast<UINT>(ID_FILE_NEW));
    EXPECT_EQ(tools.GetItemID(3), ID_SEPARATOR);
    EXPECT_EQ(tools.CommandToIndex(ID_FILE_PRINT), 8);
    EXPECT_EQ(tools.CommandToIndex(4711), -1);
    UINT id = 0;
    UINT style = 0;
    int image = 0;
    // Two separators lie before index 9, so its picture is 9 - 2 = 7.
    tools.GetButtonInfo(9, id, style, image);
    EXPECT_EQ(id, static_cast<UINT>(ID_APP_ABOUT));
    EXPECT_EQ(image, 7) << "pictures skip the separators";
    // The separator at index 3 becomes a real button, so both its command and its style must
    // change.
    tools.SetButtonInfo(3, ID_FILE_PRINT_SETUP, TBBS_BUTTON, 2);
    EXPECT_EQ(tools.GetItemID(3), static_cast<UINT>(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(tools.GetButtonStyle(3) & TBBS_SEPARATOR, 0u);
}

TEST_F(ToolBarTest, HiddenButtonsLeaveTheBarShorter)
{
    const CSize before = tools.CalcFixedLayout(FALSE, TRUE);
    // Hiding goes by message and showing by HideButton, so both ways are covered.
    EXPECT_TRUE(tools.SendMessage(TB_HIDEBUTTON, ID_FILE_PRINT, MAKELPARAM(TRUE, 0)));
    EXPECT_TRUE(tools.IsButtonHidden(ID_FILE_PRINT));
    EXPECT_LT(tools.CalcFixedLayout(FALSE, TRUE).cx, before.cx);
    EXPECT_FALSE(tools.SendMessage(TB_HIDEBUTTON, 4711, MAKELPARAM(TRUE, 0)));
    tools.HideButton(ID_FILE_PRINT, FALSE);
    // The whole size must return, not just the width.
    EXPECT_EQ(tools.CalcFixedLayout(FALSE, TRUE), before);
}

TEST_F(ToolBarTest, TipsAndFlybyPromptsComeFromTheCommand)
{
    const int print = tools.CommandToIndex(ID_FILE_PRINT);
    EXPECT_EQ(tools.GetButtonToolTip(print), "Print");
    tools.OnButtonHover(print);
    EXPECT_EQ(status.GetPaneText(0), "Print the active document");
    // Index -1 stands for no button under the pointer and brings the idle text back.
    tools.OnButtonHover(-1);
    EXPECT_EQ(status.GetPaneText(0), "Ready");

    // Without the two style bits the tip is empty and hovering leaves the pane as it was.
    tools.SetBarStyle(tools.GetBarStyle() & ~(CBRS_TOOLTIPS | CBRS_FLYBY));
    EXPECT_EQ(tools.GetButtonToolTip(print), "");
    tools.OnButtonHover(print);
    EXPECT_EQ(status.GetPaneText(0), "Ready");
}

TEST_F(ToolBarTest, ClicksSendTheCommandAndIdleUpdatesEnableButtons)
{
    const int print = tools.CommandToIndex(ID_FILE_PRINT);
    tools.OnButtonClicked(print);
    deliver();
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_FILE_PRINT});

    frame->printEnabled = FALSE;
    // TRUE also disables buttons whose command has no handler, which is why the about button is
    // checked too.
    tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_NE(tools.GetButtonStyle(print) & TBBS_DISABLED, 0u);
    EXPECT_NE(tools.GetButtonStyle(tools.CommandToIndex(ID_APP_ABOUT)) & TBBS_DISABLED, 0u)
        << "no handler anywhere";
    tools.OnButtonClicked(print);
    deliver();
    // The one entry is from the first click.
    EXPECT_EQ(frame->commands.size(), 1u) << "a disabled button sends nothing";
    frame->printEnabled = TRUE;
    tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(tools.GetButtonStyle(print) & TBBS_DISABLED, 0u);
}

// Every shown button lies whole inside the rectangle the frame gives the bar, on a horizontal and a
// vertical side, and nothing goes into the overflow menu.
TEST_F(ToolBarTest, TheFrameGivesTheBarRoomForAllItsButtons)
{
    // One hidden button makes sure that the loop below has an action to skip.
    tools.HideButton(ID_FILE_SAVE);
    auto* bar = qobject_cast<QToolBar*>(tools.GetWidget());
    ASSERT_NE(bar, nullptr);
    for (const UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT}) {
        frame->DockControlBar(&tools, side);
        const CRect given = barRect(frame, &tools);
        // Button geometry is relative to the bar, so only the width and height of the given
        // rectangle count.
        const QRect inside(0, 0, given.Width(), given.Height());
        EXPECT_EQ(bar->size(), inside.size()) << side;
        for (QAction* action : bar->actions()) {
            if (!action->isVisible()) {
                continue;
            }
            const QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisibleTo(bar)) << side << " " << action->text().toStdString();
            EXPECT_TRUE(inside.contains(button->geometry())) << side << " " << action->text().toStdString();
        }
        // Qt makes this button for actions that do not fit; it may be missing or merely hidden.
        const auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(overflow == nullptr || !overflow->isVisibleTo(bar)) << side;
    }
}

} // namespace
