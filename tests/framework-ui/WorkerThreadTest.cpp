// Worker threads: their message queues and maps, their end, and what they may do to the GUI's windows.
#include <QDeadlineTimer>
#include <atomic>
#include <framework/core/CEvent.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CWinThread.h>
#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/SentMessages.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr UINT WM_PING = WM_APP + 1;
constexpr UINT WM_CANCEL_QUERY = 0x523;

// Answers a sent message on the thread that runs it: twice its wParam, and where it ran.
class AnsweringWnd : public CWnd
{
public:
    std::atomic<std::thread::id> ranOn;
    std::function<void(WPARAM)> whileHandling;

protected:
    LRESULT OnPing(WPARAM wParam, LPARAM)
    {
        ranOn = std::this_thread::get_id();
        if (whileHandling)
            whileHandling(wParam);
        return static_cast<LRESULT>(wParam * 2);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AnsweringWnd, CWnd)
ON_MESSAGE(WM_PING, &AnsweringWnd::OnPing)
END_MESSAGE_MAP()

// Counts what reaches it; the count lives outside, so it can be read after the window is gone.
class CountingWnd : public CWnd
{
public:
    explicit CountingWnd(int& count) : m_count(count) {}

protected:
    LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_count;
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    int& m_count;
};

BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
ON_MESSAGE(WM_PING, &CountingWnd::OnPing)
END_MESSAGE_MAP()

bool create(CWnd& w)
{
    return w.CreateEx(0, nullptr, "worker target", WS_POPUP, 0, 0, 100, 50, nullptr, 0) != FALSE;
}

// A fetch in the manner of the project tables: it works in InitInstance, lets its thread messages
// through between steps, and a cancel message ends it with 99.
class FetchThread : public CWinThread
{
    DECLARE_DYNCREATE(FetchThread)
public:
    static inline std::atomic<HWND> s_notify{nullptr};

    BOOL InitInstance() override
    {
        ::PostMessage(s_notify, WM_PING, 0, 0);
        Sleep(30000);
        while (AfxPeekMessage()) {
            AfxPumpMessage();
        }
        if (m_cancelled) {
            AfxEndThread(99);
        }
        return FALSE;
    }

protected:
    void OnCancelQuery(WPARAM, LPARAM) { m_cancelled = true; }
    DECLARE_MESSAGE_MAP()

private:
    bool m_cancelled = false;
};

IMPLEMENT_DYNCREATE(FetchThread, CWinThread)
BEGIN_MESSAGE_MAP(FetchThread, CWinThread)
ON_THREAD_MESSAGE(WM_CANCEL_QUERY, &FetchThread::OnCancelQuery)
END_MESSAGE_MAP()

// A thread that runs a message loop: it counts its messages until WM_QUIT.
class LoopThread : public CWinThread
{
    DECLARE_DYNCREATE(LoopThread)
public:
    int handled = 0;
    BOOL InitInstance() override { return TRUE; }

protected:
    void OnPing(WPARAM wParam, LPARAM)
    {
        ++handled;
        if (wParam == 1) {
            PostQuitMessage(7);
        }
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(LoopThread, CWinThread)
BEGIN_MESSAGE_MAP(LoopThread, CWinThread)
ON_THREAD_MESSAGE(WM_PING, &LoopThread::OnPing)
END_MESSAGE_MAP()

class WorkerThreadTest : public ::testing::Test
{
protected:
    void SetUp() override { clock.setMode(FrameworkClock::Mode::Manual); }
    void TearDown() override { AfxDeliverPostedMessages(); }

    template <typename T> T* start(DWORD flags = 0)
    {
        auto* thread =
            static_cast<T*>(AfxBeginThread(RUNTIME_CLASS(T), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        thread->m_bAutoDelete = FALSE;
        if ((flags & CREATE_SUSPENDED) == 0) {
            thread->ResumeThread();
        }
        return thread;
    }

    FrameworkClock& clock = FrameworkClock::instance();
};

struct PingJob
{
    HWND target;
    CEvent halfway{FALSE, TRUE};
    CEvent destroying{FALSE, TRUE};
    std::atomic<int> accepted{0};
};

UINT postTenThousand(void* param)
{
    auto* job = static_cast<PingJob*>(param);
    for (int i = 0; i < 10000; ++i) {
        if (i == 5000) {
            job->halfway.SetEvent();
            job->destroying.Lock(); // the rest races the window's destruction
        }
        if (::PostMessage(job->target, WM_PING, static_cast<WPARAM>(i), 0)) {
            ++job->accepted;
        }
    }
    return 0;
}

} // namespace

TEST_F(WorkerThreadTest, PostsFromAWorkerStopAtTheWindowsDestruction)
{
    int delivered = 0;
    auto* wnd = new CountingWnd(delivered);
    ASSERT_TRUE(create(*wnd));
    PingJob job;
    job.target = wnd->m_hWnd;
    CWinThread* worker = AfxBeginThread(postTenThousand, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();

    job.halfway.Lock();
    AfxDeliverPostedMessages();
    EXPECT_EQ(delivered, 5000);
    job.destroying.SetEvent();
    AfxDeliverPostedMessages();
    wnd->DestroyWindow();
    delete wnd;
    const int deliveredWhileAlive = delivered;
    EXPECT_FALSE(IsWindow(job.target));

    ASSERT_TRUE(worker->WaitForExit());
    EXPECT_EQ(worker->GetExitCode(), 0u);
    delete worker;
    AfxDeliverPostedMessages();
    EXPECT_EQ(delivered, deliveredWhileAlive);
    EXPECT_LE(delivered, job.accepted.load());
    EXPECT_FALSE(::PostMessage(job.target, WM_PING, 0, 0));
}

TEST_F(WorkerThreadTest, ACancelMessageEndsAFetchWithoutMovingTheClock)
{
    int started = 0;
    CountingWnd wnd(started);
    ASSERT_TRUE(create(wnd));
    FetchThread::s_notify = wnd.m_hWnd;
    const std::uint64_t begin = clock.now();
    auto* fetch = start<FetchThread>();
    while (clock.workersAsleep() == 0) {
        std::this_thread::yield();
    }
    AfxDeliverPostedMessages();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(clock.now(), begin);

    EXPECT_TRUE(fetch->PostThreadMessage(WM_CANCEL_QUERY, 0, 0));
    clock.advance(29999);
    EXPECT_EQ(fetch->GetExitCode(), STILL_ACTIVE);
    clock.advance(1);
    ASSERT_TRUE(fetch->WaitForExit());
    EXPECT_EQ(fetch->GetExitCode(), 99u);
    EXPECT_EQ(clock.now() - begin, 30000u);
    EXPECT_FALSE(fetch->PostThreadMessage(WM_CANCEL_QUERY, 0, 0)); // the thread is gone
    delete fetch;
}

TEST_F(WorkerThreadTest, AFetchThatFinishesUncancelledEndsThroughExitInstance)
{
    int started = 0;
    CountingWnd wnd(started);
    ASSERT_TRUE(create(wnd));
    FetchThread::s_notify = wnd.m_hWnd;
    auto* fetch = start<FetchThread>();
    while (clock.workersAsleep() == 0) {
        std::this_thread::yield();
    }
    clock.advance(30000);
    ASSERT_TRUE(fetch->WaitForExit());
    EXPECT_EQ(fetch->GetExitCode(), 0u);
    delete fetch;
}

TEST_F(WorkerThreadTest, AThreadsLoopHandlesItsMessagesInOrderUntilQuit)
{
    auto* loop = start<LoopThread>(CREATE_SUSPENDED);
    for (WPARAM i = 2; i < 12; ++i) {
        EXPECT_TRUE(loop->PostThreadMessage(WM_PING, i, 0)); // queued before the thread runs
    }
    EXPECT_TRUE(PostThreadMessage(loop->m_nThreadID, WM_PING, 1, 0));
    loop->ResumeThread();
    ASSERT_TRUE(loop->WaitForExit());
    EXPECT_EQ(loop->GetExitCode(), 7u);
    EXPECT_EQ(loop->handled, 11);
    delete loop;
}

TEST_F(WorkerThreadTest, AThreadThatDeletesItselfLeavesNothingBehind)
{
    CEvent done(FALSE, TRUE);
    CWinThread* thread = AfxBeginThread(
        [](void* param) -> UINT {
            static_cast<CEvent*>(param)->SetEvent();
            return 5;
        },
        &done, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Read before it runs: once running, the object may be gone at any moment.
    const DWORD id = thread->m_nThreadID;
    thread->ResumeThread();
    done.Lock();
    // Once its object is gone the id is unknown (the sanitizer checks the object was freed, once).
    while (PostThreadMessage(id, WM_PING, 0, 0)) {
        std::this_thread::yield();
    }
    EXPECT_EQ(AfxGetThread(), nullptr);
}

TEST_F(WorkerThreadTest, AMessageSentFromAWorkerRunsOnTheWindowsThreadWhileTheWorkerWaits)
{
    AnsweringWnd wnd;
    ASSERT_TRUE(create(wnd));
    std::atomic<LRESULT> answer{-1};
    std::thread worker([&] { answer = ::SendMessage(wnd.m_hWnd, WM_PING, 21, 0); });
    // The worker waits for the windows' thread: nothing runs until a loop of it delivers.
    while (!kw::ui::SentMessages::pending() && answer.load() == -1) {
        std::this_thread::yield();
    }
    EXPECT_EQ(answer.load(), -1) << "the worker ran the window procedure itself";
    AfxDeliverPostedMessages();
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(wnd.ranOn.load(), std::this_thread::get_id());

    // A send to a window destroyed before its turn answers 0 rather than waiting for ever.
    answer = -1;
    std::thread late([&] { answer = wnd.SendMessage(WM_PING, 5, 0); });
    while (!kw::ui::SentMessages::pending() && answer.load() == -1) {
        std::this_thread::yield();
    }
    wnd.DestroyWindow();
    AfxDeliverPostedMessages();
    late.join();
    EXPECT_EQ(answer.load(), 0);
}

TEST_F(WorkerThreadTest, AHandlerWaitingInALoopServesAnotherWorkersSentMessage)
{
    AnsweringWnd wnd;
    ASSERT_TRUE(create(wnd));
    CEvent firstRunning(FALSE, TRUE);
    std::atomic<bool> secondServed{false};
    wnd.whileHandling = [&](WPARAM wParam) {
        if (wParam == 2) {
            secondServed = true;
            return;
        }
        // The first handler waits for what only the other worker's message brings, pumping as a modal
        // loop does; a loop that left sent messages waiting would never see it.
        firstRunning.SetEvent();
        const QDeadlineTimer deadline(30000);
        while (!secondServed && !deadline.hasExpired()) {
            AfxPumpMessage();
        }
    };
    std::atomic<LRESULT> first{-1};
    LRESULT second = -1;
    std::thread a([&] { first = ::SendMessage(wnd.m_hWnd, WM_PING, 1, 0); });
    std::thread b([&] {
        firstRunning.Lock();
        second = ::SendMessage(wnd.m_hWnd, WM_PING, 2, 0);
    });
    while (!kw::ui::SentMessages::pending() && first.load() == -1) {
        std::this_thread::yield();
    }
    AfxDeliverPostedMessages();
    a.join();
    b.join();
    EXPECT_TRUE(secondServed);
    EXPECT_EQ(first.load(), 2);
    EXPECT_EQ(second, 4);
}

#ifndef NDEBUG
TEST(WorkerThreadDeathTest, AWindowOperationOffTheWindowsThreadStopsADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            int count = 0;
            CountingWnd wnd(count);
            create(wnd);
            std::thread([&] { wnd.ShowWindow(SW_SHOW); }).join();
        },
        "CWnd::ShowWindow was called on a thread other than the windows' thread");
}
#endif
