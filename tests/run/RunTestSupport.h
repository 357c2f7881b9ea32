// A run-samples window over a real kestrawn-acqd with simulated instruments, on the manual framework
// clock: a laboratory database with the user logged on, the server with system LC1 on line, an MDI main
// frame and the run-samples template whose view records every hint it is told.
#pragma once

#include <QByteArray>
#include <acquisition/CMainFrame.h>
#include <base/data/ProjectContext.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <memory>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/run_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/DrummelinAutomation.h>
#include <run/RunSamplesHints.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/acquisition/MachineDatabase.h>
#include <tests/base-data/TestDatabase.h>
#include <vector>

class ClipBoardIds;

namespace runtest {

// The bytes of an object list as the project window puts it on the clipboard or in a drag.
QByteArray archivedIds(const ClipBoardIds& ids);

class HintView : public CView
{
    DECLARE_DYNCREATE(HintView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* sender, uint32_t hint, CObject* object) override;

    struct Update
    {
        uint32_t hint;
        bool hadStatus;   // the document's lastStatus when the hint came
        int runState;     // its run state
        bool hadPrevious; // the previous status the hint carried
    };
    std::vector<Update> updates;
    int Count(uint32_t hint) const;
};

class RunTestApp : public CWinApp
{
public:
    RunTestApp() : CWinApp("Kestrawn") {}
};

class RunSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The program object; a suite that needs the application's own makes that.
    virtual CWinApp* createApp() { return new RunTestApp; }
    // The back end of the laboratory database; a suite run on both answers its parameter.
    virtual testdb::Backend backend() const { return testdb::Backend::SQLite; }

    // Logs on as `user` (admin: every privilege; chem: no run-samples privileges).
    void logOn(const char* user, const char* password);
    // Puts the instruments on the bus and makes system `name` of them.
    void makeSystem(const char* name, const std::vector<TestInstrument>& instruments);
    // The run-samples window (document, frame, view), as the application opens it; with `viewClass` its
    // main view is that class instead of the hint-recording view (which `view` then stays null for).
    void openWindow(const CRuntimeClass* viewClass = nullptr);
    // Moves this process's clock and the server's on together.
    void advance(quint32 ms);
    // A client of the system connected as another user, as another workstation holds one.
    std::unique_ptr<ChromSys> otherUser(const char* user);
    // Audit records of an action in the project's trail: their first texts.
    std::vector<CString> auditTexts(int action);

    CWinApp* app = nullptr;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MachineDatabase> serverDatabase; // PostgreSQL: where the server finds it
    AcqServerProcess server;
    std::unique_ptr<ASUtil> node;
    CMDIFrameWnd* mainFrame = nullptr;
    CWnd::Guard mainGuard;
    CMultiDocTemplate* runTemplate = nullptr;
    CDrummelinDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
    HintView* view = nullptr;
};

} // namespace runtest
