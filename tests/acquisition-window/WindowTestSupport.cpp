/*
 * Sets up and takes down a windowed application on a fresh database with admin logged on, and
 * offers the steps its tests share. SetUp leaves a main frame and a document template; openWindow
 * fills doc and frame from them, and connect, barMenu and closeWindow use these pointers
 * unchecked, so openWindow has to succeed first. records needs only the logged-on context.
 * closeWindow and TearDown deliver posted work themselves, because the clock runs in manual mode.
 */
#include "WindowTestSupport.h"

#include <QGuiApplication>
#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/run_ids.h>
#include <run/CTableView.h>
#include <run/RunSamplesHints.h>

namespace windowtest {

void RunWindowTest::SetUp()
{
    KW_REQUIRE_BACKEND(GetParam());
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = new WindowTestApp;
    Environment::SetTolvane(true); // the edition, whatever an earlier test left
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A modal window that opens is recorded as a failure without ending the test; a test that
    // expects one has to install its own hook after SetUp.
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    Password::SetHashLimits(Password::HashLimits::Minimum);
    location = testdb::Fresh(GetParam());
    context = std::make_unique<ProjectContext>(location);
    const Password credential(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
    ProjectContext::SetCurrent(context.get());

    mainFrame = new CMDIFrameWnd;
    ASSERT_TRUE(mainFrame->LoadFrame(IDR_RUNSAMPLES));
    app->m_pMainWnd = mainFrame;
    mainGuard = CWnd::Guard(mainFrame);
    mainFrame->MoveWindow(0, 0, 1200, 800);
    mainFrame->ShowWindow(SW_SHOW);
    runTemplate = new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(CDrummelinDoc),
                                        RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTableView));
    app->AddDocTemplate(runTemplate);
}

void RunWindowTest::TearDown()
{
    AfxSetModalHook({});
    if (app == nullptr)
        return;
    app->m_pMainWnd = nullptr;
    // Asks the guard, not mainFrame: a test may already have destroyed the frame, and the raw
    // pointer would not show it.
    if (CWnd* live = mainGuard.get())
        live->DestroyWindow();
    FrameworkClock::instance().deliverPosted();
    delete app;
    app = nullptr;
    kw::ui::MessageQueue::instance().resetQuit();
    // Cleared before the reset, since the current context is a bare pointer to the object that
    // context owns.
    ProjectContext::SetCurrent(nullptr);
    context.reset();
}

void RunWindowTest::openWindow()
{
    doc = DYNAMIC_DOWNCAST(CDrummelinDoc, runTemplate->OpenDocumentFile(nullptr));
    // A failed assertion returns from this helper only, so a caller that must not go on with a
    // null doc has to check for a fatal failure.
    ASSERT_NE(doc, nullptr);
    frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
}

void RunWindowTest::closeWindow()
{
    doc->OnCloseDocument();
    FrameworkClock::instance().deliverPosted();
    doc = nullptr;
    frame = nullptr;
    ASSERT_EQ(CMainFrame::Instance(), nullptr);
}

void RunWindowTest::connect(const char* system, const char* node)
{
    doc->systemName = system;
    doc->node = node;
    frame->OnDocumentHint(nullptr, runhint::kSystemConnected, nullptr);
}

std::vector<MenuItem> RunWindowTest::barMenu(UINT placeholder)
{
    CMenu popup;
    popup.CreatePopupMenu();
    // If the frame leaves the popup alone, the result is this one grayed item.
    popup.AppendMenu(MF_STRING | MF_GRAYED, placeholder, "placeholder");
    frame->OnInitMenuPopup(&popup, 0, FALSE);
    std::vector<MenuItem> items;
    for (UINT pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
        MenuItem item;
        popup.GetMenuString(pos, item.text, MF_BYPOSITION);
        item.id = popup.GetMenuItemID(static_cast<int>(pos));
        const UINT state = popup.GetMenuState(pos, MF_BYPOSITION);
        item.checked = (state & MF_CHECKED) != 0;
        item.grayed = (state & MF_GRAYED) != 0;
        items.push_back(item);
    }
    return items;
}

std::vector<std::pair<CString, CString>> RunWindowTest::records(int action)
{
    std::vector<std::pair<CString, CString>> found;
    SqlCursor cursor(false, context->Shared());
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(
        cursor.Execute(QStringLiteral("SELECT TEXT1, TEXT2 FROM AUDITTRAIL WHERE ACTION = :a ORDER BY ID"),
                       {{"a", action}}),
        0);
    while (cursor.Fetch() == 0)
        found.emplace_back(CString(cursor.Text(0)), CString(cursor.Text(1)));
    return found;
}

std::string BackendName(const ::testing::TestParamInfo<testdb::Backend>& info)
{
    return testdb::Name(info.param);
}

} // namespace windowtest
