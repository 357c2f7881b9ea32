// The message pump as Win32 has it: the quit message is consumed once, peeking sees Qt's waiting
// events, and a real-mode Sleep on the GUI thread keeps serving them but handles no posted message.
#include "UiTestSupport.h"

#include <QEventLoop>
#include <QTimer>
#include <framework/ui/windows/AfxMessageBox.h>

using namespace uitest;

namespace {

class PumpTest : public UiTest
{
};

class PingWnd : public CWnd
{
public:
    int pings = 0;

protected:
    LRESULT OnPing(WPARAM, LPARAM)
    {
        ++pings;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PingWnd, CWnd)
ON_MESSAGE(WM_APP + 9, &PingWnd::OnPing)
END_MESSAGE_MAP()

// A question answered by a command that the script posts, so that only a loop that really waits
// receives the answer.
int askWithPostedAnswer()
{
    AfxSetModalHook([](CWnd& modal) { modal.PostMessage(WM_COMMAND, IDNO); });
    const int answer = AfxMessageBox("Save the changes?", MB_YESNO);
    AfxSetModalHook({});
    return answer;
}

TEST_F(PumpTest, AQuestionAfterTheQuitMessageStillWaitsForItsAnswer)
{
    PostQuitMessage(4);
    EXPECT_EQ(app->Run(), 4);
    EXPECT_EQ(askWithPostedAnswer(), IDNO);
    // A Qt loop started afterwards (an outgoing automation call's wait) waits too.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

TEST_F(PumpTest, TheQuitMessageEndsTheModalLoopsOnItsWayOut)
{
    PostQuitMessage(5);
    deliver(); // taken by a nested loop, not yet by the program's loop
    EXPECT_TRUE(kw::ui::MessageQueue::instance().quitPosted());
    EXPECT_EQ(AfxMessageBox("Continue?", MB_YESNO), IDCANCEL) << "the box ends without an answer";
    EXPECT_EQ(app->Run(), 5);
    EXPECT_EQ(askWithPostedAnswer(), IDNO);
}

TEST_F(PumpTest, PeekingSeesQtEventsThatThePumpThenHandles)
{
    QCoreApplication::processEvents();
    bool ran = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&ran] { ran = true; });
    EXPECT_TRUE(AfxPeekMessage());
    for (int i = 0; i < 10 && !ran; ++i) {
        EXPECT_TRUE(AfxPumpMessage());
    }
    EXPECT_TRUE(ran);
}

TEST_F(PumpTest, ARealSleepServesQtEventsButNoPostedMessage)
{
    PingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Real);
    bool served = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&served] { served = true; });
    w.PostMessage(WM_APP + 9);
    Sleep(20);
    const int pingsWhileAsleep = w.pings;
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    EXPECT_TRUE(served);
    EXPECT_EQ(pingsWhileAsleep, 0);
    deliver();
    EXPECT_EQ(w.pings, 1) << "the posted message waits for the next loop";
}

} // namespace
