// Another program drives the run-samples document over the session bus: SelectSystem, IsReady, GetIds.
#include "RunTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/ProjectAutomation.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/CDocument.h>
#include <resources/run_ids.h>
#include <tests/support/TestEnvironment.h>

using namespace runtest;

namespace {

// A project document as far as other programs see it: it answers GetIds with the selection it holds.
class SelectionDoc : public CDocument, public automation::ProjectAutomation
{
    DECLARE_DYNCREATE(SelectionDoc)
public:
    automation::IdList selection{7, 8};

    std::int32_t GetIds(automation::IdList& ids, std::int32_t kind) override
    {
        ids = selection;
        return kind == 18 ? 3 : 0;
    }
    bool Initialize(const CString&, const CString&, const CString&, const CString&) override { return false; }
    bool Confirm(const CString&, const CString&) override { return false; }
    bool Lock(bool) override { return false; }
    std::int32_t GetFrameHandle() override { return 0; }
    bool GetVisible() override { return false; }
    void SetVisible(bool) override {}
    CString GetSelModeButtonLabel() override { return CString(); }
    void SetSelModeButtonLabel(const CString&) override {}
    bool GetDataSelMode() override { return false; }
    void SetDataSelMode(bool) override {}
    std::int32_t SetView(std::int32_t) override { return 0; }
    void SetSinkInterface(const automation::ObjectRef&) override {}
    void SetAction(std::int32_t) override {}
    void AbandonSinkInterface() override {}
    std::int32_t SetProjects(const CString&) override { return 0; }
};
IMPLEMENT_DYNCREATE(SelectionDoc, CDocument)

class AutomationTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!automation::AutomationServer::Instance().IsAvailable()) {
            if (kwtest::servicesRequired())
                FAIL() << "a session bus is required (CI=true)";
            GTEST_SKIP() << "no session bus";
        }
        client.setProgram(QString::fromLocal8Bit(qgetenv("KW_BINARY_DIR")) +
                          QStringLiteral("/bin/kw-run-automation-client"));
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start();
        ASSERT_TRUE(client.waitForStarted(10000));
    }

    void TearDown() override
    {
        client.closeWriteChannel();
        client.waitForFinished(10000);
        RunSamplesTest::TearDown();
    }

    // Sends a command and handles this program's events (so that it serves the call) until the answer
    // line comes; a bounded wait for the other process.
    std::string ask(const std::string& command)
    {
        client.write((command + "\n").c_str());
        // Not a nested QEventLoop: a test before this one may have ended its program's event loop.
        QElapsedTimer waited;
        waited.start();
        while (!client.canReadLine() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return client.readLine().trimmed().toStdString();
    }

    QProcess client;
};

TEST_F(AutomationTest, AnotherProgramSelectsTheSystemThenAsksWhetherKestrawnIsReadyAndForIds)
{
    makeSystem("LC1", {{9, 1}, {7, 2}, {4, 3}});
    openWindow();
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    const automation::ObjectRef ref = doc->Automation().Export();
    ASSERT_FALSE(ref.IsNull());

    EXPECT_EQ(ask("attach " + ref.service + " " + ref.path), "attached");
    EXPECT_EQ(ask("select testnode LC1"), "selected 0");
    ASSERT_TRUE(doc->config);
    EXPECT_TRUE(doc->chromSys);
    EXPECT_EQ(doc->systemName, CString("LC1"));
    EXPECT_EQ(view->Count(runhint::kSystemConnected), 1);
    // Already connected: a second selection changes nothing.
    EXPECT_EQ(ask("select testnode LC2"), "selected 0");
    EXPECT_EQ(doc->systemName, CString("LC1"));

    EXPECT_EQ(ask("ready"), "ready 0 0");
    doc->ready = 1; // the application's start-up has finished
    // Through the name the document registered for its system.
    EXPECT_EQ(ask("connect Kestrawn:LC1"), "connected 0");
    EXPECT_EQ(ask("ready"), "ready 1 0");

    // Without a project document there are no ids; with one, its answer.
    EXPECT_EQ(ask("ids 18"), "ids 0 0 0");
    auto* projects = new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(SelectionDoc),
                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(HintView));
    app->AddDocTemplate(projects);
    auto* selection = new SelectionDoc;
    projects->AddDocument(selection);
    EXPECT_EQ(ask("ids 18"), "ids 3 2 0");
}

} // namespace
