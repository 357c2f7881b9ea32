// The application object: command line, most recently used files, pumping one event, the wait cursor.
#include "UiTestSupport.h"

#include <framework/ui/windows/CCommandLineInfo.h>

using namespace uitest;

namespace {

// Feeds arguments to the fixture's application object the way main would, then hands back what it
// parsed.
class AppTest : public UiTest
{
protected:
    // The vector is taken by value, so putting the program name in front, where argv[0] belongs,
    // leaves the caller's table unchanged.
    CCommandLineInfo parse(std::vector<const char*> args)
    {
        args.insert(args.begin(), "Kestrawn");
        // The pointer array belongs to args, so parsing has to happen before this function
        // returns.
        app->SetCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()));
        CCommandLineInfo info;
        app->ParseCommandLine(info);
        return info;
    }
};

TEST_F(AppTest, CommandLineSwitches)
{
    struct Case
    {
        std::vector<const char*> args;
        BOOL automated;
        BOOL embedded;
        CCommandLineInfo::ShellCommand command;
    };
    // Covers both switch prefixes, a switch in lower case, and a bare file name, which means open
    // unless /p comes before it.
    const Case cases[] = {
        {{}, FALSE, FALSE, CCommandLineInfo::FileNew},
        {{"/Automation"}, TRUE, FALSE, CCommandLineInfo::FileNew},
        {{"-Automation"}, TRUE, FALSE, CCommandLineInfo::FileNew},
        {{"/automation"}, TRUE, FALSE, CCommandLineInfo::FileNew},
        {{"/Embedding"}, FALSE, TRUE, CCommandLineInfo::FileNew},
        {{"run.ksq"}, FALSE, FALSE, CCommandLineInfo::FileOpen},
        {{"/p", "run.ksq"}, FALSE, FALSE, CCommandLineInfo::FilePrint},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = parse(c.args);
        EXPECT_EQ(info.m_bRunAutomated, c.automated) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(info.m_nShellCommand, c.command) << (c.args.empty() ? "" : c.args[0]);
    }
    EXPECT_EQ(parse({"run.ksq"}).m_strFileName, "run.ksq");
}

TEST_F(AppTest, FourRecentFilesSurviveTheProgram)
{
    app->LoadStdProfileSettings(4);
    // After e the list is e, d, c, b, as the limit of four pushes a out. Adding c again lifts it
    // to the front: c, e, d, b.
    for (const char* path :
         {"/data/a.ksq", "/data/b.ksq", "/data/c.ksq", "/data/d.ksq", "/data/e.ksq", "/data/c.ksq"}) {
        app->AddToRecentFileList(path);
    }
    ASSERT_EQ(app->GetRecentFileCount(), 4);
    EXPECT_EQ(app->GetRecentFile(0), "/data/c.ksq"); // reopened: moves to the top, no duplicate
    EXPECT_EQ(app->GetRecentFile(3), "/data/b.ksq"); // a.ksq fell off
    // A second application object stands for the next run. It starts without the list in memory,
    // so the entries must come from stored settings. The fixture's pointer is replaced too, as the
    // old object is gone.
    delete app;
    app = new TestApp;
    app->LoadStdProfileSettings(4);
    ASSERT_EQ(app->GetRecentFileCount(), 4);
    EXPECT_EQ(app->GetRecentFile(0), "/data/c.ksq");
    EXPECT_EQ(app->GetRecentFile(1), "/data/e.ksq");
}

// Counts deliveries of one private message, which shows how many events each pump has taken.
class CountingWnd : public CWnd
{
public:
    int received = 0;

protected:
    LRESULT OnPing(WPARAM, LPARAM)
    {
        ++received;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
ON_MESSAGE(WM_APP + 5, &CountingWnd::OnPing)
END_MESSAGE_MAP()

TEST_F(AppTest, PumpMessageTakesOneEventAndReportsQuit)
{
    CountingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    w.PostMessage(WM_APP + 5);
    w.PostMessage(WM_APP + 5);
    // Peeking only reports that something waits; both messages are still there for the two pumps
    // that follow.
    EXPECT_TRUE(AfxPeekMessage());
    EXPECT_TRUE(app->PumpMessage());
    EXPECT_EQ(w.received, 1);
    EXPECT_TRUE(app->PumpMessage());
    EXPECT_EQ(w.received, 2);
    EXPECT_FALSE(kw::ui::MessageQueue::instance().hasPending());
    PostQuitMessage(3);
    EXPECT_FALSE(app->PumpMessage()); // a nested loop ends here and re-posts the quit message
    // The exit code outlasts the quit request: it still reads 3 although the request itself has
    // been taken.
    EXPECT_EQ(kw::ui::MessageQueue::instance().exitCode(), 3);
    EXPECT_FALSE(kw::ui::MessageQueue::instance().quitPosted()) << "taking it consumed it";
}

TEST_F(AppTest, WaitCursorNests)
{
    EXPECT_EQ(CWinApp::WaitCursorCount(), 0);
    {
        CWaitCursor outer;
        app->BeginWaitCursor();
        // The scoped object and the explicit call share one counter: 1 from outer, 2 after Begin,
        // 1 after End, and 0 once outer leaves its scope.
        EXPECT_EQ(CWinApp::WaitCursorCount(), 2);
        app->EndWaitCursor();
        EXPECT_EQ(CWinApp::WaitCursorCount(), 1);
    }
    EXPECT_EQ(CWinApp::WaitCursorCount(), 0);
}

} // namespace
