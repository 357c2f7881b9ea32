// A frame with bars, the application object and the manual framework clock for the bar tests.
#pragma once

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDialogBar.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>
#include <framework/ui/windows/CToolBar.h>
#include <framework/ui/windows/CWinApp.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace barstest {

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("KestrawnBarTests") {}
};

// A bar with a fixed size and a caption, standing for the program's small dialog bars.
class SizedBar : public CControlBar
{
public:
    BOOL Create(CFrameWnd* frame, UINT nID, DWORD dwStyle, const char* caption, CSize size);
    CSize CalcFixedLayout(BOOL, BOOL) override { return m_size; }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize m_size;
};

// A top-level frame of 800 x 600 with a status bar and docking on every side.
class BarsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void deliver() { FrameworkClock::instance().deliverPosted(); }
    // A new frame; destroyed by TearDown unless the test destroyed it.
    CFrameWnd* makeFrame();
    CRect barRect(CFrameWnd* frame, CWnd* bar) const;

    std::unique_ptr<TestApp> app;
    std::vector<CWnd::Guard> frames;
    std::vector<std::unique_ptr<CWnd>> bars; // bars are members of their frame: never deleted by it
};

} // namespace barstest
