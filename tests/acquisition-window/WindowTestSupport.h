// The run-samples window on a laboratory database of either back end, with the user logged on and the
// manual framework clock, but without an acquisition server: the tests name the connected system
// themselves and tell the frame that it was connected, as the document does once it has connected.
#pragma once

#include <acquisition/CMainFrame.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <gtest/gtest.h>
#include <memory>
#include <run/CDrummelinDoc.h>
#include <tests/base-data/TestDatabase.h>
#include <vector>

namespace windowtest {

class WindowTestApp : public CWinApp
{
public:
    WindowTestApp() : CWinApp("Kestrawn") {}
};

// A bar menu item: its text, command and whether it is checked, grayed.
struct MenuItem
{
    CString text;
    UINT id;
    bool checked;
    bool grayed;
};

class RunWindowTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the run-samples window as the application opens it.
    void openWindow();
    // Closes it with its document.
    void closeWindow();
    // What the document does once system `system` on `node` is connected.
    void connect(const char* system = "LC1", const char* node = "N1");
    // The items of a popup holding only `placeholder`, once the frame has built it.
    std::vector<MenuItem> barMenu(UINT placeholder);
    // The log-on and log-off records of the shared trail: their texts, oldest first.
    std::vector<std::pair<CString, CString>> records(int action);

    WindowTestApp* app = nullptr;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
    CMDIFrameWnd* mainFrame = nullptr;
    CWnd::Guard mainGuard;
    CMultiDocTemplate* runTemplate = nullptr;
    CDrummelinDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
};

// The back ends by name, for the parameterised suites.
std::string BackendName(const ::testing::TestParamInfo<testdb::Backend>& info);

} // namespace windowtest
