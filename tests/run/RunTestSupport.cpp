/*
 * Sets up a program, laboratory database, server and window for the run tests and takes them down
 * again. SetUp makes the database, logs on and starts the server, whose node makeSystem and
 * advance work through; openWindow adds the frame, document and view. The logged-on context is
 * also published through ProjectContext, so logOn and TearDown clear that pointer before the
 * context behind it is destroyed. HintView notes the document's status as each hint arrives, since
 * a later look at the document would show just the latest one.
 */
#include "RunTestSupport.h"

#include <QGuiApplication>
#include <base/data/Environment.h>
#include <base/data/Ids.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/ui/windows/MessageQueue.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/run_ids.h>

namespace runtest {

IMPLEMENT_DYNCREATE(HintView, CView)

void HintView::OnUpdate(CView*, uint32_t hint, CObject* object)
{
    auto* doc = static_cast<CDrummelinDoc*>(GetDocument());
    const SystemStatus* status = doc->lastStatus.get();
    const runhint::StatusHint* previous = runhint::kStatus.Read(hint, object);
    // A missing status is recorded as run state -1. A hint whose previous value is empty counts as
    // carrying none, the same as a hint that kStatus cannot read.
    updates.push_back({hint, status != nullptr, status ? status->runState : -1,
                       previous != nullptr && previous->value != nullptr});
}

QByteArray archivedIds(const ClipBoardIds& ids)
{
    CArchive ar(CArchive::store);
    const_cast<ClipBoardIds&>(ids).Serialize(ar);
    // Closed before the bytes are taken, so that they hold everything the archive wrote.
    ar.Close();
    const std::vector<uint8_t> bytes = ar.GetFile()->Detach();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

int HintView::Count(uint32_t hint) const
{
    return int(
        std::count_if(updates.begin(), updates.end(), [hint](const Update& u) { return u.hint == hint; }));
}

namespace {

const char* const kSimulation = R"({
  "seed": 3,
  "baseline": {"offset": 0.001, "drift": 0.0, "noise": 0.00001},
  "components": [{"name": "A", "retention": 1.0, "sigma": 0.03, "tau": 0.02, "response": 1.0,
                  "lambdaMax": 254, "bandwidth": 25}],
  "samples": {"Mix A": {"A": 1.0}}
})";

} // namespace

void RunSamplesTest::SetUp()
{
    // Comes before the program object is made: a skipped test leaves app null, which tells
    // TearDown to stop early.
    KW_REQUIRE_BACKEND(backend());
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = createApp();
    // Closing the main window ends a test's program, not the test executable's event loops.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    AfxSetModalHook({});
    Password::SetHashLimits(Password::HashLimits::Minimum);

    location = testdb::Fresh(backend());
    logOn("admin", testdb::kAdminPassword);
    // Must exist before the server starts. On SQLite it stays null, and Start gets the database
    // folder instead.
    if (location.backend == testdb::Backend::PostgreSQL)
        serverDatabase = std::make_unique<MachineDatabase>(location);

    const QString simulation = AcqServerProcess::SimulationFolder({{"LC1", kSimulation}});
    // The server goes by the node the test database registers its system under, as a laboratory's does.
    server.SetOptions({QStringLiteral("--node"), QStringLiteral("testnode")});
    // On PostgreSQL the server takes the database of the machine settings.
    ASSERT_TRUE(server.Start(serverDatabase ? QString() : location.folder, simulation));
    node = server.Node();
}

void RunSamplesTest::TearDown()
{
    // A test's hook may capture locals that are gone by now, so it is removed before closing
    // windows can call it.
    AfxSetModalHook({});
    serverDatabase.reset();
    if (app == nullptr)
        return; // skipped
    app->m_pMainWnd = nullptr;
    // The guard is asked rather than mainFrame, because a test may have closed the window itself
    // or never opened one.
    if (CWnd* live = mainGuard.get())
        live->DestroyWindow();
    // Messages posted while the window closed are delivered while the program object still exists.
    FrameworkClock::instance().deliverPosted();
    delete app;
    app = nullptr;
    // The queue outlives the test, so a quit left in it would reach the next one.
    kw::ui::MessageQueue::instance().resetQuit();
    ProjectContext::SetCurrent(nullptr);
    context.reset();
}

void RunSamplesTest::logOn(const char* user, const char* password)
{
    // A test may call this again to change user. If the logon fails, the assertion returns with no
    // context current.
    ProjectContext::SetCurrent(nullptr);
    context = std::make_unique<ProjectContext>(location);
    const Password credential(password);
    ASSERT_EQ(context->LogOn("", "DEMO", user, &credential), 0);
    ProjectContext::SetCurrent(context.get());
}

void RunSamplesTest::makeSystem(const char* name, const std::vector<TestInstrument>& instruments)
{
    AcqServerProcess::MakeSystem(*node, name, instruments);
}

void RunSamplesTest::openWindow(const CRuntimeClass* viewClass)
{
    mainFrame = new CMDIFrameWnd;
    ASSERT_TRUE(mainFrame->LoadFrame(IDR_RUNSAMPLES));
    app->m_pMainWnd = mainFrame;
    mainGuard = CWnd::Guard(mainFrame);
    mainFrame->MoveWindow(0, 0, 900, 700);
    mainFrame->ShowWindow(SW_SHOW);
    runTemplate =
        new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(CDrummelinDoc), RUNTIME_CLASS(CMainFrame),
                              viewClass != nullptr ? viewClass : RUNTIME_CLASS(HintView));
    app->AddDocTemplate(runTemplate);
    doc = DYNAMIC_DOWNCAST(CDrummelinDoc, runTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    view = DYNAMIC_DOWNCAST(HintView, doc->FindViewOfClass(RUNTIME_CLASS(HintView)));
    if (viewClass == nullptr) {
        ASSERT_NE(view, nullptr);
    }
}

void RunSamplesTest::advance(quint32 ms)
{
    ASSERT_EQ(node->AdvanceClockTogether(ms), ACQ_OK);
}

std::unique_ptr<ChromSys> RunSamplesTest::otherUser(const char* user)
{
    auto client = std::make_unique<ChromSys>();
    // An ASSERT cannot be used in a function that returns a value, so a failed connection is
    // reported and the client is still returned.
    EXPECT_EQ(client->Connect(CString("testnode"), CString("LC1"), CString(user), CString("DEMO")), ACQ_OK);
    return client;
}

std::vector<CString> RunSamplesTest::auditTexts(int action)
{
    std::vector<CString> texts;
    SqlCursor cursor(false, context->Connection());
    EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT TEXT1 FROM AUDITTRAIL WHERE ACTION = :a ORDER BY ID"),
                             {{"a", action}}),
              0);
    while (cursor.Fetch() == 0)
        texts.push_back(CString(cursor.Text(0)));
    return texts;
}

} // namespace runtest
