// The main frame's relays: a menu command becomes the active window's command, posted to the frame, and
// the acquisition bar's commands do nothing (disabled) while no child frame carries a bar.
#include "AppTestSupport.h"

#include <framework/ui/windows/InputTranslation.h>
#include <framework/ui/windows/MessageQueue.h>

namespace {

// The commands posted to the window since the queue was last emptied, in order.
std::vector<WPARAM> takePostedCommands(HWND window)
{
    std::vector<WPARAM> commands;
    MSG msg;
    while (kw::ui::MessageQueue::instance().take(msg)) {
        if (msg.hwnd == window && msg.message == WM_COMMAND)
            commands.push_back(msg.wParam);
    }
    return commands;
}

} // namespace

using apptest::EnableProbe;

class FrameRelaysTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
        Deliver();
    }
};

TEST_F(FrameRelaysTest, AFocusRelayPostsItsCommandOnlyWhenAWindowHadTheFocus)
{
    // Another window has the focus: the frame takes it and posts the target.
    kw::ui::setFocusHandle(frame->GetSafeHwnd());
    takePostedCommands(frame->GetSafeHwnd());
    frame->SendMessage(WM_COMMAND, 20977);
    EXPECT_EQ(takePostedCommands(frame->GetSafeHwnd()), std::vector<WPARAM>{21141});
    EXPECT_EQ(CWnd::GetFocus(), frame);

    // No window of the program had the focus: only a beep.
    kw::ui::setFocusHandle(nullptr);
    frame->SendMessage(WM_COMMAND, 20977);
    EXPECT_TRUE(takePostedCommands(frame->GetSafeHwnd()).empty());
}

TEST_F(FrameRelaysTest, PlainRelaysPostWhateverHasTheFocus)
{
    kw::ui::setFocusHandle(nullptr);
    takePostedCommands(frame->GetSafeHwnd());
    for (const auto& [command, posted] : std::vector<std::pair<UINT, WPARAM>>{
             {22961, 22047}, {22959, 22989}, {23028, 23013}, {23183, 21744}}) {
        SCOPED_TRACE(command);
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(takePostedCommands(frame->GetSafeHwnd()), std::vector<WPARAM>{posted});
    }
}

TEST_F(FrameRelaysTest, BarCommandsAreDisabledWithoutAnActiveAcquisitionBar)
{
    for (UINT command : {22988u, 22987u, 22989u, 21141u, 21142u, 22047u, 23031u}) {
        SCOPED_TRACE(command);
        EnableProbe probe;
        probe.m_nID = command;
        EXPECT_TRUE(frame->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr));
        EXPECT_EQ(probe.enabled, FALSE);
    }
    EnableProbe relay;
    relay.m_nID = 20977;
    EXPECT_TRUE(frame->OnCmdMsg(20977, CN_UPDATE_COMMAND_UI, &relay, nullptr));
    EXPECT_EQ(relay.enabled, TRUE);
}
