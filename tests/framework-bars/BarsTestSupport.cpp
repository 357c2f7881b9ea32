/*
 * Builds and takes down the window environment the bar tests share. SetUp switches the framework
 * clock to manual before the application object is made, so posted work runs when deliver is
 * called. makeFrame records each frame as a guard and its status bar in the bars list, and
 * TearDown walks those lists.
 */
#include "BarsTestSupport.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/MessageQueue.h>

namespace barstest {

BOOL SizedBar::Create(CFrameWnd* frame, UINT nID, DWORD dwStyle, const char* caption, CSize size)
{
    m_size = size;
    if (!CreateBar(frame, dwStyle | WS_CHILD, nID)) {
        return FALSE;
    }
    SetWindowText(caption);
    return TRUE;
}

void BarsTest::SetUp()
{
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = std::make_unique<TestApp>();
}

void BarsTest::TearDown()
{
    // The order matters: windows go first, then posted work is delivered while the bar objects and
    // the application still exist, and only then are those freed.
    for (const CWnd::Guard& guard : frames) {
        if (CWnd* frame = guard.get(); frame != nullptr && frame->m_hWnd != nullptr) {
            frame->DestroyWindow();
        }
    }
    deliver();
    bars.clear();
    app.reset();
    kw::ui::MessageQueue::instance().resetQuit();
}

CFrameWnd* BarsTest::makeFrame()
{
    auto* frame = new CFrameWnd;
    EXPECT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    frames.emplace_back(frame);
    auto status = std::make_unique<CStatusBar>();
    const UINT indicators[] = {ID_SEPARATOR};
    EXPECT_TRUE(status->Create(frame));
    status->SetIndicators(indicators, 1);
    bars.push_back(std::move(status));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->MoveWindow(0, 0, 800, 600);
    return frame;
}

CRect BarsTest::barRect(CFrameWnd* frame, CWnd* bar) const
{
    CRect r;
    bar->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
}

} // namespace barstest
