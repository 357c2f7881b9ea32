// F1 shows the topic of the focused window: the processing-method forms, sample tables and view filters
// in the common help, the program's windows in its own help; without a focused window nothing opens.
// Without a desktop launcher the pages show in the program's own help window.
#include "AppTestSupport.h"

#include <QDir>
#include <app/HelpWindow.h>
#include <base/data/Environment.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/CSampleTableView.h>
#include <dialogs/LcIntFormView.h>
#include <dialogs/ModalFormView.h>
#include <dialogs/ModalFormViewFrame.h>
#include <framework/ui/web/FakePageHost.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ModalHook.h>
#include <methods/MethodListView.h>
#include <review/ReviewDoc.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>

namespace {

// Tests add a template id to this base to build the context handed to HtmlHelpA. The bare base
// carries no template id, so the topic then has to come from the focused view.
constexpr DWORD_PTR kBase = 0x20000;

// Help is caught at the opener, so a test sees which page was asked for without a viewer starting.
// A test puts the focus somewhere, calls HtmlHelpA or sends a help command, and compares the
// collected pages.
class HelpRoutingTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Read before it is overwritten, so that TearDown can put back the value the other tests
        // expect.
        m_root = Environment::Value(QStringLiteral("Help/Root"));
        // The pages come from the source tree, so KW_SOURCE_DIR must be set in the environment of
        // the test run.
        Environment::SetUserValue(
            QStringLiteral("Help/Root"),
            QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(QStringLiteral("help")));
        // Keeps the last two parts of the address, so ".../help/comhelp/integration.html" is
        // recorded as "comhelp/integration.html" and the expectations don't depend on where the
        // sources lie. Returning true reports the page as opened.
        MWinApp2::SetHelpOpener([this](const CString& url) {
            opened.push_back(url.toQString().section(u'/', -2));
            return true;
        });
        // As the program's start names it.
        app->SetHelpFileName("kestrawn.chm");
        // A modal window would otherwise wait for a user. The cast to a reference throws for any
        // modal window that is not a message box, so these tests can't open another kind of
        // dialog.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        // A fatal assertion inside the helper ends only the helper; the wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
    }

    void TearDown() override
    {
        // The streamed front() is evaluated only when the expectation fails, which means that the
        // list has an element.
        EXPECT_TRUE(messages.empty()) << messages.front();
        // The recorder captures this fixture, so it must not stay installed after the test object
        // is gone.
        MWinApp2::SetHelpOpener({});
        Environment::SetUserValue(QStringLiteral("Help/Root"), m_root);
        AppTest::TearDown();
    }

    // Makes the view the frame's active view and gives it the focus.
    static void focusView(CFrameWnd* frame, CView* view)
    {
        // Both steps count: the frame has to know its active view, and the routing under test goes
        // by the focused window.
        frame->SetActiveView(view);
        view->SetFocus();
    }

    std::vector<QString> opened;
    std::vector<CString> messages; // help that could not be shown

private:
    QVariant m_root;
};

TEST_F(HelpRoutingTest, ProcessingMethodFormsOpenTheirCommonTopic)
{
    // The window is opened through the review's own command and then looked up, as a user would
    // reach it.
    frame->OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    CFrameWnd* method = MDIFrameWnd::FindProcessingMethodFrame();
    ASSERT_NE(method, nullptr);
    CView* form = app->GetReviewDocument()->FindViewOfClass(RUNTIME_CLASS(LcIntFormView));
    focusView(method, form);
    EXPECT_TRUE(app->HtmlHelpA(kBase + TolvaneApp::ProcessingMethodTemplateId, HH_HELP_CONTEXT));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("comhelp/integration.html")});

    // F1 reaches the same topic through the frame's context.
    opened.clear();
    // This time no context is passed. The frame has to work it out itself and still arrive at the
    // same page.
    frame->SendMessage(WM_COMMAND, ID_HELP, 0);
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("comhelp/integration.html")});
}

TEST_F(HelpRoutingTest, TheMethodListOfTheEditorOpensTheMainWindowTopic)
{
    ASSERT_TRUE(frame->ShowInstrumentEditor());
    CFrameWnd* editor = MDIFrameWnd::FindInstrumentEditorFrame();
    ASSERT_NE(editor, nullptr);
    // The list is placed in the editor's frame by hand and focused, so the expected page is the
    // one for this view inside this frame and not for the view the editor starts with.
    auto* list = new MethodListView;
    ASSERT_TRUE(list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), editor, 0x7F01));
    focusView(editor, list);
    EXPECT_TRUE(app->HtmlHelpA(kBase + TolvaneApp::InstrumentEditorTemplateId, HH_HELP_CONTEXT));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("kestrawn/main.html")});
}

TEST_F(HelpRoutingTest, ASampleTableBesideTheProgramOpensTheTopicOfItsMode)
{
    auto* tableFrame = new CNoCloseFramePlus;
    ASSERT_TRUE(tableFrame->Create(nullptr, "Samples", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CWnd::Guard guard(tableFrame);
    auto* table = new CSampleTableView;
    ASSERT_TRUE(
        table->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), tableFrame, 0x7F02));
    tableFrame->ShowWindow(SW_SHOW);
    // The first element is written as std::pair to fix the list's type; the second can then be a
    // plain brace list.
    for (const auto& [mode, page] :
         {std::pair{1, "comhelp/sample-set-table.html"}, {2, "comhelp/sample-table.html"}}) {
        table->SetMode(mode);
        focusView(tableFrame, table);
        // The recorder appends, so without this the second mode would be compared with two pages.
        opened.clear();
        // The context is the same for both modes, which leaves the table's mode as the only thing
        // that can change the page.
        EXPECT_TRUE(app->HtmlHelpA(kBase, HH_HELP_CONTEXT));
        EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(page)}) << "mode " << mode;
    }
    tableFrame->DestroyWindow();
}

TEST_F(HelpRoutingTest, AModalFormsFrameOpensTheCommonModalFormTopic)
{
    // The frame is created and shown directly instead of being run modally, so the test keeps
    // control while the window is up.
    auto* formFrame = new ModalFormViewFrame;
    ASSERT_TRUE(formFrame->Create(nullptr, "Form", WS_POPUP | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* view = new ModalFormView(IDD_ABOUTBOX);
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), formFrame, 0xE900));
    formFrame->ShowWindow(SW_SHOW);
    focusView(formFrame, view);
    EXPECT_TRUE(app->HtmlHelpA(kBase, HH_HELP_CONTEXT));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("comhelp/modal-form.html")});
    formFrame->DestroyWindow();
}

TEST_F(HelpRoutingTest, ReviewWindowsOpenTheProgramsHelpAndNoFocusOpensNothing)
{
    // Nothing is focused by the test here. The two contexts differ only in the template id, and
    // the pages must differ with it.
    EXPECT_TRUE(app->HtmlHelpA(kBase + TolvaneApp::CalibrationTemplateId, HH_HELP_CONTEXT));
    EXPECT_TRUE(app->HtmlHelpA(kBase + TolvaneApp::ProjectTemplateId, HH_HELP_CONTEXT));
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("kestrawn/calibration.html"),
                                            QStringLiteral("kestrawn/main.html")}));

    // A throwaway window takes the focus and is then destroyed, which leaves no window of the
    // program focused. The assertion below checks that this state was really reached before the
    // refusals are tested.
    auto* lone = new CWnd;
    ASSERT_TRUE(lone->CreateEx(0, nullptr, "lone", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, 0));
    lone->ShowWindow(SW_SHOW);
    lone->SetFocus();
    lone->DestroyWindow();
    delete lone;
    ASSERT_EQ(CWnd::GetFocus(), nullptr);
    opened.clear();
    // With a processing-method form focused, this same context opens the integration page; without
    // a focus it must report false and open nothing.
    EXPECT_FALSE(app->HtmlHelpA(kBase + TolvaneApp::ProcessingMethodTemplateId, HH_HELP_CONTEXT));
    EXPECT_FALSE(app->HtmlHelpA(kBase, HH_HELP_CONTEXT));
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpRoutingTest, WithoutADesktopLauncherHelpTopicsShowsTheStartPageInTheProgramsOwnWindow)
{
    std::vector<kw::web::FakePageHost*> pages;
    // The factory hands the page over to the window and keeps a plain pointer to look at later. It
    // captures a local vector by reference, so it has to be removed before the test returns.
    kw::web::SetPageHostFactory([&] {
        auto made = std::make_unique<kw::web::FakePageHost>();
        pages.push_back(made.get());
        return made;
    });
    // Replaces the fixture's recorder with the real opener, so pages now go to the window and not
    // into the recorded list.
    MWinApp2::SetHelpOpener(&HelpWindow::Open);
    // PATH belongs to the whole process. It is saved here, pointed at a directory meant to hold no
    // launcher, and put back after the last page was opened.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH",
            QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath(QStringLiteral("no-launcher")).toUtf8());

    frame->SendMessage(WM_COMMAND, ID_HELP_FINDER);
    HelpWindow* window = HelpWindow::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(title, Resources::string(IDS_HELP_WINDOW_TITLE));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->Navigations().size(), 1u);
    EXPECT_EQ(pages[0]->Navigations()[0].fileName(), QStringLiteral("start.html"));

    // A topic later shows in the same window.
    EXPECT_TRUE(app->HtmlHelpA(kBase + TolvaneApp::CalibrationTemplateId, HH_HELP_CONTEXT));
    qputenv("PATH", path);
    EXPECT_EQ(HelpWindow::Current(), window);
    // Still one page host with a second navigation: the window is reused and not built anew for
    // the topic.
    EXPECT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->Navigations().size(), 2u);
    EXPECT_EQ(pages[0]->Navigations()[1].fileName(), QStringLiteral("calibration.html"));
    // Closed, it waits hidden for the next page; it goes with the program.
    window->SendMessage(WM_CLOSE);
    // Closing only hides: the same window object is still the current one. It takes DestroyWindow
    // to clear the current window.
    EXPECT_EQ(HelpWindow::Current(), window);
    EXPECT_FALSE(window->IsWindowVisible());
    window->DestroyWindow();
    EXPECT_EQ(HelpWindow::Current(), nullptr);
    // Drops the factory while the vector it refers to still exists.
    kw::web::SetPageHostFactory({});
}
} // namespace
