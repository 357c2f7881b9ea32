/*
 * Carries an application test from an empty program to a running main window and back. SetUp makes
 * the application; a test then logs on, which gives it a database and the current context, and
 * creates the shell, after which documents can be opened through the application's templates.
 * Posted work waits until Deliver is called, so a test decides when it happens. Much of what is
 * touched here is shared by the whole process, such as the clock, the modal hook, the current
 * context and the message queue, so TearDown has to undo it in order.
 */
#include "AppTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/app_ids.h>
#include <review/views/ExtractFrame.h>
#include <run/CDrummelinDoc.h>
#include <tests/base-data/TestDatabase.h>

namespace apptest {

void AppTest::SetUp()
{
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    AfxSetModalHook({});
    app = new TolvaneApp;
}

void AppTest::TearDown()
{
    // The hook goes first, as it may refer to locals of the test body that no longer exist.
    AfxSetModalHook({});
    Deliver();
    app->m_pMainWnd = nullptr;
    // Empty if no shell was created or the test has already destroyed the frame.
    if (CWnd* live = frameGuard.get()) {
        live->DestroyWindow();
    }
    // Delivers what closing the window posted while the application still exists.
    Deliver();
    delete app;
    app = nullptr;
    // Cleared before the context is destroyed, so that the current pointer never refers to a dead
    // one.
    ProjectContext::SetCurrent(nullptr);
    context.reset();
    kw::ui::MessageQueue::instance().resetQuit();
}

void AppTest::LogOn()
{
    LogOnAs("chem", testdb::kChemistPassword);
}

// May be called again within a test: the new context replaces the old one and becomes current only
// if the log on succeeds.
void AppTest::LogOnAs(const char* user, const char* password)
{
    location = testdb::Fresh(testdb::Backend::SQLite);
    context = std::make_unique<ProjectContext>(location);
    const Password credential(password);
    ASSERT_EQ(context->LogOn("testnode", "demo", user, &credential), 0);
    ProjectContext::SetCurrent(context.get());
}

bool AppTest::CommandEnabled(UINT command)
{
    struct Probe : CCmdUI
    {
        // Starts as disabled, so a command that nobody answers for counts as disabled.
        BOOL enabled = FALSE;
        void Enable(BOOL on) override { enabled = on; }
    } probe;
    probe.m_nID = command;
    frame->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.enabled != FALSE;
}

void AppTest::CreateShell()
{
    app->CreateTemplates();
    frame = new MDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app->m_pMainWnd = frame;
    frameGuard = CWnd::Guard(frame);
    frame->ShowWindow(SW_SHOW);
}

void AppTest::StartWithReview(CDrummelinDoc** run)
{
    LogOn();
    CreateShell();
    CDrummelinDoc* added = AddRunSamplesDocument(true);
    if (run != nullptr)
        *run = added;
    ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
    Deliver();
}

void AppTest::OpenReviewWithOptions(std::initializer_list<std::pair<int, bool>> options,
                                    ExtractFrame** review)
{
    // An ASSERT in a helper ends only that helper, so its failure has to be passed on here.
    ASSERT_NO_FATAL_FAILURE(LogOn());
    for (const auto& [option, on] : options)
        ASSERT_EQ(ProjectBase::SetOption(*context->Shared(), "DEMO", option, on), 0);
    ASSERT_EQ(context->Shared()->Commit(), 0);
    const Password password(testdb::kChemistPassword);
    // Logs on again after the commit, so that the project is opened with its options already
    // stored.
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    ASSERT_NO_FATAL_FAILURE(CreateShell());
    ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
    Deliver();
    *review = dynamic_cast<ExtractFrame*>(MDIFrameWnd::FindReviewFrame());
    ASSERT_NE(*review, nullptr);
    ASSERT_TRUE((*review)->ArePanesCreated());
}

CDrummelinDoc* AppTest::AddRunSamplesDocument(bool withSystem)
{
    auto* run = new CDrummelinDoc;
    app->m_pRunSamplesTemplate->AddDocument(run);
    if (withSystem) {
        run->config = std::make_unique<ChromSysConfig>();
        run->systemName = "LC1";
        run->node = "testnode";
    }
    return run;
}

void AppTest::Deliver()
{
    FrameworkClock::instance().deliverPosted();
}

int AppTest::AuditCount(int action)
{
    int count = 0;
    // Adds up the project's and the shared audit trail, so a test need not know which one an
    // action is written to. A query that fails adds nothing.
    for (SqlConnection* connection : {context->Connection(), context->Shared()}) {
        SqlCursor cursor(false, connection);
        if (cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a", {{"a", action}}) == 0 &&
            cursor.Fetch() == 0) {
            count += static_cast<int>(cursor.Int(0));
        }
    }
    return count;
}

} // namespace apptest
