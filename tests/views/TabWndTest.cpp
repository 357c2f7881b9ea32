// Tab windows: views by tab, switching with its veto and the frame's and the shown form's notices,
// commands to the shown view, tabs shown and hidden by view class.
#include <QTabBar>
#include <algorithm>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CStatic.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageQueue.h>
#include <gtest/gtest.h>
#include <memory>
#include <resources/curves_ids.h>
#include <views/MFormView.h>
#include <views/MTabBeam.h>
#include <views/MTabWnd.h>

namespace {

constexpr UINT ID_TAB_COMMAND = 41000;

// A view that draws nothing and counts the commands that reach it. The tab window creates it from
// its runtime class, which is why it is declared for dynamic creation.
class TabPage : public CView
{
    DECLARE_DYNCREATE(TabPage)
public:
    void OnDraw(CDC*) override {}
    int commands = 0;

protected:
    void OnTabCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TabPage, CView)
BEGIN_MESSAGE_MAP(TabPage, CView)
ON_COMMAND(ID_TAB_COMMAND, &TabPage::OnTabCommand)
END_MESSAGE_MAP()

// A form that lays its table out again each time its tab shows, below its first radio button.
class SwitchedForm : public MFormView
{
    DECLARE_DYNCREATE(SwitchedForm)
public:
    SwitchedForm() : MFormView(IDD_PROJECT_CURVE_FORM) {}
    int switches = 0;
    CRect tableRect;

protected:
    void OnSwitched(NMHDR* pNotify, LRESULT* pResult)
    {
        // This class's map entry is found before the base class's, so the base handler runs only
        // because it is called here.
        OnTabSwitch(pNotify, pResult);
        ++switches;
        // Places the table, IDC_CURVES_FRAME, below the control IDC_CURVES_LC with a margin of 10
        // and returns the rectangle it was given, kept for comparison with the real window.
        tableRect = AttachTableCtrl(IDC_CURVES_FRAME, IDC_CURVES_LC, nullptr, 0, 10);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(SwitchedForm, MFormView)
BEGIN_MESSAGE_MAP(SwitchedForm, MFormView)
ON_NOTIFY(kTabSwitchNotice, kTabStripId, &SwitchedForm::OnSwitched)
END_MESSAGE_MAP()

class NoticeFrame : public CFrameWnd
{
public:
    std::vector<std::pair<int, MTabWnd*>> notices;

protected:
    // The message carries the new tab's index in wParam and the tab window in lParam.
    LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam)
    {
        notices.emplace_back(static_cast<int>(wParam), reinterpret_cast<MTabWnd*>(lParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NoticeFrame, CFrameWnd)
ON_MESSAGE(WM_TABCHANGED, &NoticeFrame::OnTabChanged)
END_MESSAGE_MAP()

class VetoTabs : public MTabWnd
{
public:
    bool allow = true;
    // Asked before a switch; returning false keeps the current tab.
    BOOL OKToSwitch(int, int) override { return allow; }
};

// Sets up a frame with a tab window holding two plain pages, "Samples" at index 0 and "Running" at
// index 1. Each test calls InitTabs itself, since the starting tab differs.
class TabWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the clock in manual mode posted messages wait until deliverPosted, so the tests
        // decide when the frame hears of a switch.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        app = std::make_unique<CWinApp>("KestrawnViewTests");
        frame = new NoticeFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        // The guard lets TearDown find out whether the frame still exists, where the plain pointer
        // could be left dangling.
        guard = CWnd::Guard(frame);
        ASSERT_TRUE(tabs.Create(frame, AFX_IDW_PANE_FIRST));
        CCreateContext context;
        first = static_cast<TabPage*>(tabs.CreateView("Samples", RUNTIME_CLASS(TabPage), &context));
        second = static_cast<TabPage*>(tabs.CreateView("Running", RUNTIME_CLASS(TabPage), &context));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        frame->MoveWindow(0, 0, 600, 400);
    }
    void TearDown() override
    {
        if (CWnd* live = guard.get()) {
            live->DestroyWindow();
        }
        // The clock and the message queue are shared by all tests in the process. Messages still
        // waiting are delivered while the application object exists, and a pending quit is
        // cleared, so that neither reaches the next test.
        FrameworkClock::instance().deliverPosted();
        app.reset();
        kw::ui::MessageQueue::instance().resetQuit();
    }
    std::unique_ptr<CWinApp> app;
    NoticeFrame* frame = nullptr;
    CWnd::Guard guard;
    VetoTabs tabs;
    TabPage* first = nullptr;
    TabPage* second = nullptr;
};

TEST_F(TabWndTest, SwitchingShowsOneViewAndTellsTheFrame)
{
    tabs.InitTabs(0);
    EXPECT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.GetCurrentView(), first);
    EXPECT_EQ(tabs.GetTabTitle(1), "Running");
    EXPECT_EQ(tabs.FindTabForView(second), 1);
    EXPECT_EQ(tabs.FindTabForView(frame), -1);
    ASSERT_TRUE(tabs.SwitchToTab(1, FALSE));
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents,
    // which isVisible would mix in.
    EXPECT_TRUE(first->GetWidget()->isHidden());
    EXPECT_FALSE(second->GetWidget()->isHidden());
    // The notice is posted, not sent, so the frame has nothing to show until this delivery.
    FrameworkClock::instance().deliverPosted();
    ASSERT_FALSE(frame->notices.empty());
    EXPECT_EQ(frame->notices.back(), std::make_pair(1, static_cast<MTabWnd*>(&tabs)));
    // There are only two tabs, so index 5 is refused.
    EXPECT_FALSE(tabs.SwitchToTab(5, FALSE));
}

TEST_F(TabWndTest, VetoKeepsTheCurrentTab)
{
    tabs.InitTabs(0);
    // Notices left from InitTabs are delivered first, so the count taken next is a steady starting
    // point.
    FrameworkClock::instance().deliverPosted();
    const size_t notices = frame->notices.size();
    tabs.allow = false;
    EXPECT_FALSE(tabs.SwitchToTab(1, FALSE));
    EXPECT_EQ(tabs.GetCurrentView(), first);
    // Delivering again before the comparison shows that no notice was posted, and not just that
    // one was still waiting.
    FrameworkClock::instance().deliverPosted();
    EXPECT_EQ(frame->notices.size(), notices);
}

TEST_F(TabWndTest, CommandsReachTheShownTabsView)
{
    tabs.InitTabs(1);
    // The command is given to the tab window, which passes it on to the shown page only.
    EXPECT_TRUE(tabs.OnCmdMsg(ID_TAB_COMMAND, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(second->commands, 1);
    EXPECT_EQ(first->commands, 0);
}

// A strip that counts the user's choices.
class CountingBeam : public MTabBeam
{
public:
    std::vector<int> chosen;
    void SwitchView(int nIndex) override
    {
        chosen.push_back(nIndex);
        MTabBeam::SwitchView(nIndex);
    }
};

// Replacing CreateBeam puts the counting strip into an otherwise ordinary tab window, which makes
// the cast of GetBeam in the test valid.
class CountingTabs : public MTabWnd
{
protected:
    MTabBeam* CreateBeam() override { return new CountingBeam; }
};

// Three tabs with the first hidden show that indices don't shift: "Samples" stays 1 and "Results"
// stays 2, in the tab window and in the strip alike.
TEST_F(TabWndTest, OnlyTheUsersChoiceGoesThroughTheStripAndHiddenTabsKeepTheirIndex)
{
    CountingTabs counted;
    ASSERT_TRUE(counted.Create(frame, AFX_IDW_PANE_FIRST + 5));
    CCreateContext context;
    for (const char* title : {"Studies", "Samples", "Results"}) {
        ASSERT_NE(counted.CreateView(title, RUNTIME_CLASS(TabPage), &context), nullptr);
    }
    auto* beam = static_cast<CountingBeam*>(counted.GetBeam());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetDlgCtrlID(), 0xEA01);
    counted.ShowTab(0, FALSE);
    EXPECT_FALSE(counted.IsTabShown(0));
    counted.InitTabs(1);
    ASSERT_TRUE(counted.SwitchToTab(2, FALSE));
    EXPECT_TRUE(beam->chosen.empty()); // switches made by code are nobody's choice
    auto* strip = qobject_cast<QTabBar*>(beam->GetWidget());
    ASSERT_NE(strip, nullptr);
    strip->setCurrentIndex(1); // as a click on the tab does
    // Had the hidden tab been taken out of the strip, strip index 1 would have meant "Results" and
    // not "Samples".
    EXPECT_EQ(beam->chosen, std::vector<int>{1});
    EXPECT_EQ(counted.GetCurrentTab(), 1);
    EXPECT_EQ(counted.GetTabTitle(2), "Results");
    counted.ShowTab(0, TRUE);
    EXPECT_TRUE(counted.IsTabShown(0));
    // The tab window is a local object, so its window is destroyed before the object goes out of
    // scope.
    counted.DestroyWindow();
}

TEST_F(TabWndTest, TheShownFormHearsTheSwitchAndItsTableTakesTheRoomBelowTheAnchor)
{
    CCreateContext context;
    auto* form = static_cast<SwitchedForm*>(tabs.CreateView("Curves", RUNTIME_CLASS(SwitchedForm), &context));
    ASSERT_NE(form, nullptr);
    tabs.InitTabs(0);
    // The form is the third tab, and starting on tab 0 must not notify it.
    EXPECT_EQ(form->switches, 0);
    ASSERT_TRUE(tabs.SwitchToTab(2, FALSE));
    // No delivery of posted messages is needed here: the form is told during the switch, unlike
    // the frame.
    EXPECT_EQ(form->switches, 1);
    CRect client;
    form->GetClientRect(&client);
    CRect anchor;
    form->GetDlgItem(IDC_CURVES_LC)->GetWindowRect(&anchor);
    // GetWindowRect gives screen coordinates, while the table's rectangle is in the form's client
    // area, so the anchor is converted before the two are compared.
    form->ScreenToClient(&anchor);
    EXPECT_EQ(form->tableRect, CRect(10, anchor.bottom + 10, client.right - 10, client.bottom - 10));
    CRect table;
    form->GetDlgItem(IDC_CURVES_FRAME)->GetWindowRect(&table);
    form->ScreenToClient(&table);
    // The real window is checked as well, since the returned rectangle alone would not prove that
    // the table was moved.
    EXPECT_EQ(table, form->tableRect);
}

TEST_F(TabWndTest, TabsShowAndHideByExactClassAndHidingTheCurrentOneShowsTheFirstLeft)
{
    CCreateContext context;
    auto* form = tabs.CreateView("Curves", RUNTIME_CLASS(SwitchedForm), &context);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(tabs.FindTabOfClass(RUNTIME_CLASS(SwitchedForm)), 2);
    EXPECT_EQ(tabs.FindTabOfClass(RUNTIME_CLASS(MFormView)), -1); // a base class names no tab
    tabs.InitTabs(2);
    tabs.ShowTab(0, FALSE);
    // With tab 0 hidden and the current tab 2 now hidden too, tab 1 is the only one left to show.
    tabs.ShowTabOfClass(RUNTIME_CLASS(SwitchedForm), FALSE);
    EXPECT_FALSE(tabs.IsTabShown(2));
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    EXPECT_FALSE(form->IsWindowVisible());
    tabs.ShowTabOfClass(RUNTIME_CLASS(CFrameWnd), FALSE); // no such tab: nothing changes
    EXPECT_EQ(tabs.GetCurrentTab(), 1);
    tabs.ShowTabOfClass(RUNTIME_CLASS(SwitchedForm), TRUE);
    EXPECT_TRUE(tabs.IsTabShown(2));
}

TEST_F(TabWndTest, TheStripsCornerKeepsToItsRightEndAndTheStripEndsBeforeIt)
{
    CStatic corner;
    ASSERT_TRUE(corner.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &tabs, 0xFFFF));
    // Reserves up to 90 units at the strip's right end for the corner window.
    tabs.SetStripCorner(&corner, 90);
    tabs.InitTabs(0);
    const int stripHeight = tabs.GetBeam()->GetHeight();
    // At 300 the strip takes 0 to 210 and the corner 210 to 300. The last width is smaller than
    // the corner's 90, so the corner gets all 60 and the strip is left with a width of 0.
    for (const int width : {300, 700, 450, 60}) {
        SCOPED_TRACE(width);
        tabs.MoveWindow(0, 0, width, 200, TRUE);
        CRect strip;
        tabs.GetBeam()->GetWindowRect(&strip);
        tabs.ScreenToClient(&strip);
        CRect placed;
        corner.GetWindowRect(&placed);
        tabs.ScreenToClient(&placed);
        const int room = std::min(90, width);
        EXPECT_EQ(placed, CRect(width - room, 0, width, stripHeight));
        EXPECT_EQ(strip, CRect(0, 0, width - room, stripHeight));
    }
    // Without its corner the strip takes the whole width again.
    tabs.SetStripCorner(nullptr, 0);
    CRect strip;
    tabs.GetBeam()->GetClientRect(&strip);
    // The window still has the last width of the loop, 60.
    EXPECT_EQ(strip.Width(), 60);
    corner.DestroyWindow();
}

} // namespace
