/*
 * Gives window tests a small application whose classes record which of them received a command.
 * The command handlers append a short word to one shared trace, so a test sends a command and
 * reads back who handled it and in what order. The document, view, frame and template are joined
 * by TestTemplate, which names the runtime classes to create. UiTest sets up the clock,
 * application and hooks, and MdiTest adds a visible main frame and a template on top, undoing its
 * own part before the base teardown.
 */
#include "UiTestSupport.h"

#include <framework/core/Exceptions.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>

namespace uitest {

// The list is built on first use and shared by the whole program, so entries last across tests
// until UiTest::SetUp clears it.
std::vector<std::string>& trace()
{
    static std::vector<std::string> t;
    return t;
}

// ---- application

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_TEST_APP_ONLY, &TestApp::OnAppOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestApp::OnEverywhere)
END_MESSAGE_MAP()

void TestApp::ProcessWndProcException(CException* e, const MSG*)
{
    // Keeps the class name rather than the exception pointer, so a test can check it after the
    // exception object is gone.
    exceptions.emplace_back(e->GetRuntimeClass()->m_lpszClassName);
}

void TestApp::OnAppOnly()
{
    trace().push_back("app");
}

// The same command is mapped in the view, document, template, both frames and the application, so
// the trace shows which one routing reached first, and a second entry would show that it went on.
void TestApp::OnEverywhere()
{
    trace().push_back("app");
}

// ---- document

IMPLEMENT_DYNCREATE(TestDoc, CDocument)

BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(ID_TEST_DOC_ONLY, &TestDoc::OnDocOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestDoc::OnEverywhere)
ON_COMMAND(ID_TEST_DOC_AND_MAIN, &TestDoc::OnDocAndMain)
END_MESSAGE_MAP()

TestDoc::~TestDoc()
{
    trace().push_back("doc deleted");
}

void TestDoc::OnDocOnly()
{
    trace().push_back("doc");
}

void TestDoc::OnEverywhere()
{
    trace().push_back("doc");
}

// Only the document and the main frame map this command, which isolates the order between those
// two.
void TestDoc::OnDocAndMain()
{
    trace().push_back("doc");
}

// ---- view

IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(ID_TEST_VIEW_ONLY, &TestView::OnViewOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestView::OnEverywhere)
ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, &TestView::OnRange)
ON_COMMAND(ID_EDIT_COPY, &TestView::OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &TestView::OnUpdateEditCopy)
END_MESSAGE_MAP()

void TestView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // Recorded before any destruction below, while the view surely exists.
    updates.push_back({pSender, lHint, pHint});
    if (destroyOnUpdate != nullptr) {
        CFrameWnd* victim = destroyOnUpdate;
        // Cleared first because destroying the frame may delete this view, after which no member
        // can be touched. It also keeps a nested update from destroying the frame twice.
        destroyOnUpdate = nullptr;
        victim->DestroyWindow();
    }
}

void TestView::OnDraw(CDC* pDC)
{
    ++draws;
    pDC->FillSolidRect(0, 0, 20, 20, RGB(255, 0, 0));
}

void TestView::OnViewOnly()
{
    trace().push_back("view");
}

void TestView::OnEverywhere()
{
    trace().push_back("view");
}

void TestView::OnRange(UINT nID)
{
    // The id is part of the entry, so 40105 gives "view range 40105" and a test can tell the
    // commands of the range apart.
    trace().push_back("view range " + std::to_string(nID));
}

void TestView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(copyEnabled);
}

void TestView::OnEditCopy()
{
    trace().push_back("view copy");
}

// ---- frames

IMPLEMENT_DYNCREATE(TestChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(TestChildFrame, CMDIChildWnd)
ON_COMMAND(ID_TEST_CHILD_ONLY, &TestChildFrame::OnChildOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestChildFrame::OnEverywhere)
END_MESSAGE_MAP()

void TestChildFrame::OnChildOnly()
{
    trace().push_back("child");
}

void TestChildFrame::OnEverywhere()
{
    trace().push_back("child");
}

IMPLEMENT_DYNCREATE(TestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(TestMainFrame, CMDIFrameWnd)
ON_COMMAND(ID_TEST_MAIN_ONLY, &TestMainFrame::OnMainOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestMainFrame::OnEverywhere)
ON_COMMAND(ID_TEST_DOC_AND_MAIN, &TestMainFrame::OnDocAndMain)
ON_UPDATE_COMMAND_UI(ID_TEST_PANE, &TestMainFrame::OnUpdatePane)
END_MESSAGE_MAP()

int TestMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) {
        // Returning -1 makes the window's creation fail.
        return -1;
    }
    // The second pane gets its text from OnUpdatePane; the count passed below must match this
    // array.
    static const UINT indicators[] = {ID_SEPARATOR, ID_TEST_PANE};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2)) {
        return -1;
    }
    // The bar was created after the base class finished, so the layout is redone to make room for
    // it.
    RecalcLayout();
    return 0;
}

void TestMainFrame::OnMainOnly()
{
    trace().push_back("main");
}

void TestMainFrame::OnEverywhere()
{
    trace().push_back("main");
}

void TestMainFrame::OnDocAndMain()
{
    trace().push_back("main");
}

void TestMainFrame::OnUpdatePane(CCmdUI* pCmdUI)
{
    ++paneUpdates;
    // The text is read at each update, so a changed paneText shows only after the next one.
    pCmdUI->SetText(paneText);
}

// ---- template

BEGIN_MESSAGE_MAP(TestTemplate, CMultiDocTemplate)
ON_COMMAND(ID_TEST_TEMPLATE_ONLY, &TestTemplate::OnTemplateOnly)
ON_COMMAND(ID_TEST_EVERYWHERE, &TestTemplate::OnEverywhere)
END_MESSAGE_MAP()

TestTemplate::TestTemplate(UINT id)
    : CMultiDocTemplate(id, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChildFrame), RUNTIME_CLASS(TestView))
{
}

void TestTemplate::OnTemplateOnly()
{
    trace().push_back("template");
}

void TestTemplate::OnEverywhere()
{
    trace().push_back("template");
}

// ---- fixtures

void UiTest::SetUp()
{
    // Set before the application is built, so nothing it starts runs on real time.
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = new TestApp;
    trace().clear();
    AfxSetModalHook({});
    AfxSetPopupMenuHook({});
}

void UiTest::TearDown()
{
    // Hooks may capture the test object, so they go before it does and before the remaining posted
    // work runs.
    AfxSetModalHook({});
    AfxSetPopupMenuHook({});
    // Pending work may still use the application, so it runs before the delete.
    deliver();
    delete app;
    app = nullptr;
    // The queue outlives the test, and a leftover quit would end the next test's loop.
    kw::ui::MessageQueue::instance().resetQuit();
}

void MdiTest::SetUp()
{
    UiTest::SetUp();
    frame = new TestMainFrame;
    // A failure leaves SetUp here with frameGuard empty, which TearDown copes with.
    ASSERT_TRUE(frame->LoadFrame(IDR_FWTEST_FRAME));
    app->m_pMainWnd = frame;
    frameGuard = CWnd::Guard(frame);
    frame->MoveWindow(0, 0, 900, 700);
    frame->ShowWindow(SW_SHOW);
    tmpl = new TestTemplate(IDR_FWTEST_FRAME);
    app->AddDocTemplate(tmpl);
}

void MdiTest::TearDown()
{
    // Closing the program's main window here would post the quit message into the next test.
    app->m_pMainWnd = nullptr;
    // Empty when the test has already closed the frame, so it isn't destroyed twice.
    if (CWnd* live = frameGuard.get()) {
        live->DestroyWindow();
    }
    UiTest::TearDown();
}

} // namespace uitest
