// Messages, timers, destruction order and the exception edge of the window core.
#include "UiTestSupport.h"

#include <QWidget>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWnd.h>

using namespace uitest;

namespace {

// Drives windows that log what reaches them through sent and posted messages, timer ticks, moves
// and destruction, then compares the logs with an exact expected order. Posted messages wait until
// a test calls deliver(), so a test can look at the log both before and after delivery. Timer
// tests let time pass with Sleep or by advancing FrameworkClock. The message map sends three
// messages to handlers that return a value, log or throw.
const UINT kRegistered = RegisterWindowMessage("KestrawnTestMessage");

// A window that records the messages it handles.
class RecordingWnd : public CWnd
{
public:
    explicit RecordingWnd(std::string name = "w") : m_name(std::move(name)) {}

    std::vector<std::string> log;
    int ticks = 0;
    // Runs inside OnTimer after the count has gone up, so the first tick passes 1. It may open a
    // modal loop, and then OnTimer is entered again before this call returns.
    std::function<void(int tick)> onTick;
    // Borrowed from the test, not owned. While it is null, the destruction handlers record
    // nothing.
    std::vector<std::string>* shared = nullptr; // destruction order across windows
    // Set this only for windows made with new; a window on the stack must leave it false.
    bool deleteAfterNcDestroy = false;

    void OnTimer(UINT_PTR nIDEvent) override
    {
        ++ticks;
        log.push_back("timer " + std::to_string(nIDEvent));
        if (onTick) {
            onTick(ticks);
        }
    }
    void OnSize(UINT, int cx, int cy) override
    {
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnDestroy() override
    {
        if (shared != nullptr) {
            shared->push_back("destroy " + m_name);
        }
    }
    void OnNcDestroy() override
    {
        if (shared != nullptr) {
            shared->push_back("ncdestroy " + m_name);
        }
    }

protected:
    LRESULT OnUser(WPARAM wParam, LPARAM)
    {
        log.push_back("user " + std::to_string(wParam));
        // Doubling the argument lets a sender see that the handler's own result came back: 4 gives
        // 8.
        return static_cast<LRESULT>(wParam) * 2;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        log.push_back("registered " + std::to_string(wParam));
        return 0;
    }
    LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowFileException(CFileException::fileNotFound, "missing.dat"); }
    void PostNcDestroy() override
    {
        // The entry is written before the delete below, because both the name and the pointer live
        // in this object.
        if (shared != nullptr) {
            shared->push_back("post " + m_name);
        }
        if (deleteAfterNcDestroy) {
            // Nothing may touch a member after this point.
            delete this;
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
};

BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
ON_MESSAGE(WM_USER + 1, &RecordingWnd::OnUser)
ON_REGISTERED_MESSAGE(kRegistered, &RecordingWnd::OnRegistered)
ON_MESSAGE(WM_USER + 2, &RecordingWnd::OnThrow)
END_MESSAGE_MAP()

bool createTop(CWnd& w)
{
    // The style lacks WS_VISIBLE, so the window starts hidden and a test that needs it on screen
    // calls ShowWindow.
    return w.CreateEx(0, nullptr, "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0) != FALSE;
}

class MessagesTest : public UiTest
{
};

TEST_F(MessagesTest, PostedMessagesArriveInOrderAfterSentOnes)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    // Drops whatever creation logged, so that the comparisons start from an empty log.
    w.log.clear();
    w.PostMessage(WM_USER + 1, 1);
    w.PostMessage(kRegistered, 2);
    w.PostMessage(WM_USER + 1, 3);
    EXPECT_EQ(w.SendMessage(WM_USER + 1, 4), 8); // sent: handled now, with its result
    // The three messages posted earlier are still waiting; sending does not flush the queue.
    EXPECT_EQ(w.log, std::vector<std::string>{"user 4"});
    deliver();
    EXPECT_EQ(w.log, (std::vector<std::string>{"user 4", "user 1", "registered 2", "user 3"}));
}

TEST_F(MessagesTest, RegisteredMessagesAreOneNumberPerName)
{
    EXPECT_EQ(RegisterWindowMessage("KestrawnTestMessage"), kRegistered);
    EXPECT_EQ(RegisterWindowMessage("kestrawntestmessage"), kRegistered); // names ignore case
    EXPECT_NE(RegisterWindowMessage("OnLogOn"), kRegistered);
    // Win32 gives registered messages the range 0xC000 to 0xFFFF, which keeps them clear of
    // numbers such as WM_USER + 1.
    EXPECT_GE(kRegistered, 0xC000u);
}

TEST_F(MessagesTest, MessagesToADestroyedWindowAreDropped)
{
    auto* w = new RecordingWnd;
    w->deleteAfterNcDestroy = true;
    ASSERT_TRUE(createTop(*w));
    // The handle is copied while the object still exists, since w dangles after DestroyWindow.
    const HWND h = w->m_hWnd;
    ::PostMessage(h, WM_USER + 1, 1);
    w->DestroyWindow(); // deletes w
    EXPECT_FALSE(IsWindow(h));
    deliver(); // nothing reaches the deleted object (the sanitizer would tell)
}

TEST_F(MessagesTest, TicksWaitingForOneTimerCoalesce)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    w.SetTimer(7, 100);
    Sleep(1000); // ten periods pass without delivery
    deliver();
    EXPECT_EQ(w.ticks, 1);
    // Unlike the undelivered periods above, each period is delivered here as it falls due: 300 /
    // 100 gives three ticks on top of the first, so four.
    FrameworkClock::instance().advance(300);
    EXPECT_EQ(w.ticks, 4);
    w.KillTimer(7);
    FrameworkClock::instance().advance(300);
    EXPECT_EQ(w.ticks, 4);
}

TEST_F(MessagesTest, TimerTickReachesMessageBoxOpenedByThePreviousTick)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    // AfxMessageBox is given no parent, so the main window becomes the owner that the box
    // disables.
    app->m_pMainWnd = &w;
    int ticksSeenInsideBox = 0;
    bool ownerDisabledInsideBox = false;
    CString boxText;
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        boxText = box->GetText();
        ownerDisabledInsideBox = !w.IsWindowEnabled();
        // The first OnTimer is still on the stack here. This second tick raises the count to 2
        // from within the box's loop.
        FrameworkClock::instance().advance(1000); // the next tick of the same timer
        ticksSeenInsideBox = w.ticks;
        box->Answer(IDOK);
    });
    w.onTick = [](int tick) {
        // Only the first tick opens a box; without this test the tick delivered inside the box
        // would open another one, and so on.
        if (tick == 1) {
            AfxMessageBox("Waiting for the instrument", MB_OK);
        }
    };
    w.SetTimer(103, 1000);
    // Returns only after the box has been answered, because the whole modal loop runs inside this
    // tick.
    FrameworkClock::instance().advance(1000);
    EXPECT_EQ(boxText, "Waiting for the instrument");
    EXPECT_TRUE(ownerDisabledInsideBox);
    EXPECT_EQ(ticksSeenInsideBox, 2);
    EXPECT_TRUE(w.IsWindowEnabled()); // the owner is back once the box is gone
    // The window is a local of this test, so the application must not keep pointing to it.
    app->m_pMainWnd = nullptr;
}

TEST_F(MessagesTest, DestructionFollowsWin32Order)
{
    std::vector<std::string> order;
    auto* parent = new RecordingWnd("parent");
    auto* child1 = new RecordingWnd("child1");
    auto* grandchild = new RecordingWnd("grandchild");
    RecordingWnd member("member"); // never deleted by the framework
    // The stack window is left out, as deleting it would be an error.
    for (RecordingWnd* w : {parent, child1, grandchild}) {
        w->deleteAfterNcDestroy = true;
    }
    for (RecordingWnd* w : {parent, child1, grandchild, &member}) {
        w->shared = &order;
    }
    ASSERT_TRUE(createTop(*parent));
    ASSERT_TRUE(child1->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), parent, 1));
    ASSERT_TRUE(grandchild->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), child1, 3));
    ASSERT_TRUE(member.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), parent, 2));
    EXPECT_EQ(parent->GetDlgItem(2), &member);
    EXPECT_EQ(parent->GetDlgItem(3), nullptr); // only direct children
    EXPECT_EQ(parent->GetDescendantWindow(3), grandchild);

    parent->DestroyWindow();
    // OnDestroy runs from the parent down, depth first and in creation order. OnNcDestroy runs in
    // exactly the reverse order, each followed at once by PostNcDestroy, so a window deletes
    // itself only after its children are finished.
    EXPECT_EQ(order, (std::vector<std::string>{"destroy parent", "destroy child1", "destroy grandchild",
                                               "destroy member", "ncdestroy member", "post member",
                                               "ncdestroy grandchild", "post grandchild", "ncdestroy child1",
                                               "post child1", "ncdestroy parent", "post parent"}));
    // The object outlives its window, and its handle has been reset.
    EXPECT_EQ(member.m_hWnd, nullptr);
}

TEST_F(MessagesTest, MoveWindowSendsSizeEvenWhenHidden)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    w.log.clear();
    ASSERT_FALSE(w.IsWindowVisible());
    w.MoveWindow(10, 10, 320, 240);
    EXPECT_EQ(w.log, std::vector<std::string>{"size 320x240"});
    w.ShowWindow(SW_SHOW); // no second WM_SIZE for the same size
    EXPECT_EQ(w.log, std::vector<std::string>{"size 320x240"});
}

TEST_F(MessagesTest, FrameworkExceptionsStopAtTheMessageProcedure)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    // The exception does not reach the caller; the send yields 0 and the application records the
    // exception. The posted message below takes the same path through deliver().
    EXPECT_EQ(w.SendMessage(WM_USER + 2), 0);
    w.PostMessage(WM_USER + 2);
    deliver();
    EXPECT_EQ(app->exceptions, (std::vector<std::string>{"CFileException", "CFileException"}));
}

TEST_F(MessagesTest, StateCallsReachTheWidget)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    // The result is the earlier visibility, and the window was hidden.
    EXPECT_FALSE(w.ShowWindow(SW_SHOW));
    EXPECT_TRUE(w.IsWindowVisible());
    EXPECT_FALSE(w.EnableWindow(FALSE)); // was enabled
    EXPECT_FALSE(w.IsWindowEnabled());
    EXPECT_TRUE(w.EnableWindow(TRUE)); // was disabled
    RecordingWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &w, 5));
    child.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &child);
    w.SetWindowText("Kestrawn");
    EXPECT_EQ(w.GetWidget()->windowTitle(), QString("Kestrawn"));
    EXPECT_EQ(w.GetWindowTextValue(), "Kestrawn");
}

TEST_F(MessagesTest, ChildrenWithoutVisibleStyleStayHiddenWhenTheirParentShows)
{
    RecordingWnd w;
    ASSERT_TRUE(createTop(w));
    RecordingWnd shown("shown");
    RecordingWnd hidden("hidden");
    ASSERT_TRUE(shown.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &w, 5));
    ASSERT_TRUE(hidden.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &w, 6));
    // Qt by itself shows children together with their parent unless they were explicitly hidden,
    // so the missing WS_VISIBLE has to hold the second child back.
    w.ShowWindow(SW_SHOW);
    EXPECT_TRUE(shown.IsWindowVisible());
    EXPECT_FALSE(hidden.IsWindowVisible()) << "a child shows only when it is shown";
    hidden.ShowWindow(SW_SHOW);
    EXPECT_TRUE(hidden.IsWindowVisible());
}

} // namespace
