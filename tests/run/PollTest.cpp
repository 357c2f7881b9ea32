// The status poll on the frame's timer: status and queue hints, a lost server, a tick during a message.
#include "RunTestSupport.h"

#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/run_ids.h>

using namespace runtest;

namespace {

// Drives the frame's status timer against a live server and checks what each poll leaves in the
// document and which hints reach the recording view. SetUp connects the document to the system and
// only then clears the recorded updates, so a test counts just the hints its own ticks cause. Time
// moves by hand, one kStatusPeriodMs for each poll. SetUp also installs a modal hook that fails on
// any window, so a test that expects a message must set its own hook before the tick that raises
// it.
class PollTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // rest would work on a half-built window.
        if (HasFatalFailure())
            return;
        makeSystem("LC1", {{9, 1}, {7, 2}, {4, 3}});
        openWindow();
        AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        view->updates.clear();
    }

    // Queues a two-line sample set on the system, each injection running for `runTime` minutes.
    void queueRun(float runTime = 4.0f)
    {
        SampleSetMethod method;
        method.SetName(CString("TwoLines"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix A");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = runTime;
        method.lines = {line, line};
        ASSERT_EQ(method.Store(CString("admin"), CString("for the run")), 0);
        SampleSetQueueEntry entry;
        entry.user = CString("admin");
        entry.project = CString("DEMO");
        entry.methodId = method.GetId();
        entry.methodName = method.GetName();
        entry.sampleSetName = CString("Run 1");
        ASSERT_EQ(doc->chromSys->AppendEntry(entry), ACQ_OK);
    }
};

TEST_F(PollTest, EveryPollReachesTheViewsAndTheQueueIsReadEveryNineSeconds)
{
    // A period is three seconds, so the queue reads fall on tick 1 and tick 4, nine seconds apart;
    // a shorter loop would see just one.
    for (int tick = 1; tick <= 4; ++tick)
        advance(CMainFrame::kStatusPeriodMs);

    ASSERT_EQ(view->Count(runhint::kStatus), 4);
    // The first tick reads the queue at once, the next read is due 9 s later.
    EXPECT_EQ(view->Count(runhint::kQueueRead), 2);
    std::vector<HintView::Update> statuses;
    for (const HintView::Update& u : view->updates)
        if (u.hint == runhint::kStatus)
            statuses.push_back(u);
    EXPECT_TRUE(statuses[0].hadStatus);
    // Nothing was polled before the first tick, so it has no earlier status to hand on; by the
    // fourth tick there is one.
    EXPECT_FALSE(statuses[0].hadPrevious);
    EXPECT_TRUE(statuses[3].hadStatus);
    EXPECT_TRUE(statuses[3].hadPrevious);
    EXPECT_EQ(statuses[3].runState, SystemStatus::kIdle);
}

TEST_F(PollTest, ATimerMessageOfAnyIdRunsOnePoll)
{
    // Sent straight to the frame without moving the clock, with an id the test makes up, so the
    // poll cannot depend on which timer fired.
    frame->SendMessage(WM_TIMER, 77);
    EXPECT_EQ(view->Count(runhint::kStatus), 1);
}

TEST_F(PollTest, LosingTheServerShowsOneMessageDropsBothClientsAndLaterTicksDoNothing)
{
    queueRun();
    advance(CMainFrame::kStatusPeriodMs);
    advance(CMainFrame::kStatusPeriodMs);
    ASSERT_TRUE(doc->lastStatus);
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kInjecting);
    // The set counts once, whether it still waits in the queue or has already become the current
    // entry.
    ASSERT_EQ(doc->queue.size() + (doc->currentEntry ? 1u : 0u), 1u);

    server.Kill();
    view->updates.clear();
    int boxes = 0;
    CString text;
    std::size_t updatesWhileShown = 0;
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        ++boxes;
        text = box->GetText();
        // The next tick comes while the message is open: it finds the poll busy.
        const std::size_t before = view->updates.size();
        FrameworkClock::instance().advance(CMainFrame::kStatusPeriodMs);
        updatesWhileShown = view->updates.size() - before;
        box->Answer(IDOK);
    });
    FrameworkClock::instance().advance(CMainFrame::kStatusPeriodMs);

    EXPECT_EQ(boxes, 1);
    EXPECT_NE(text.Find(Resources::string(IDS_ACQ_CONNECTION_LOST)), -1);
    EXPECT_NE(text.Find("2933"), -1);
    EXPECT_EQ(updatesWhileShown, 0u);
    EXPECT_FALSE(doc->chromSys);
    EXPECT_FALSE(doc->chromSys2);
    EXPECT_FALSE(doc->lastStatus);
    // The failed poll still tells the views, with the status it had before.
    ASSERT_EQ(view->Count(runhint::kStatus), 1);
    EXPECT_TRUE(view->updates.back().hadPrevious);
    EXPECT_FALSE(view->updates.back().hadStatus);

    std::vector<MsgBoard::Message> messages;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, messages), 0);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const MsgBoard::Message& m) {
                                return m.stringId == IDS_ACQ_CONNECTION_LOST.value ||
                                       m.stringId == IDS_ACQ_CONNECTION_LOST_TEXT.value;
                            }),
              2);

    view->updates.clear();
    FrameworkClock::instance().advance(3 * CMainFrame::kStatusPeriodMs);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(view->updates.empty());
    // Missing hints could also come from a poll still marked busy; zero shows that the failed poll
    // gave the mark back.
    EXPECT_EQ(doc->pollBusy, 0);
}

TEST_F(PollTest, TheRunningSetListenerHearsOnceWhenTheSetBeginsAndOnceWhenItHasEnded)
{
    std::vector<bool> heardWhileRunning;
    CDrummelinDoc::SetRunningSetListener([&] { heardWhileRunning.push_back(doc->currentEntry != nullptr); });
    advance(CMainFrame::kStatusPeriodMs);
    EXPECT_TRUE(heardWhileRunning.empty()) << "an idle system's queue read changes nothing";
    queueRun(0.5f);
    // Two half-minute injections end well within three minutes; the queue is read every nine seconds.
    for (int tick = 0; tick < 60 && heardWhileRunning.size() < 2; ++tick)
        advance(CMainFrame::kStatusPeriodMs);
    // The listener is registered on the class and refers to this test's locals, so it has to go
    // before they do.
    CDrummelinDoc::SetRunningSetListener({});
    // The first call must find the current entry set and the second must find it gone, so the
    // moment at which the listener is called counts too.
    EXPECT_EQ(heardWhileRunning, (std::vector<bool>{true, false}));
    EXPECT_EQ(doc->currentEntry, nullptr);
}

TEST_F(PollTest, ATickDuringTheCloseCountdownClosesTheProgramEvenWhileThePollIsBusy)
{
    doc->closeCountdownArmed = 1;
    doc->closeCountdownTicks = 1;
    doc->pollBusy = 1;
    FrameworkClock::instance().advance(CMainFrame::kStatusPeriodMs);
    // The first tick takes the count from 1 to 0 and the frame stays; the next tick finds it at
    // zero and closes.
    EXPECT_EQ(doc->closeCountdownTicks, 0);
    EXPECT_EQ(frame->m_bClosing, 0);
    EXPECT_TRUE(view->updates.empty());
    FrameworkClock::instance().advance(CMainFrame::kStatusPeriodMs);
    // Asked through Instance(), because `frame` may point to a destroyed window by now.
    EXPECT_EQ(CMainFrame::Instance(), nullptr);
}

} // namespace
