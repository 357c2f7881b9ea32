// A single-document program: one document in one top-level frame, the program's main window, which a
// second New reuses once the user lets the current contents go.
#include "UiTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCommandLineInfo.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CSingleDocTemplate.h>

using namespace uitest;

namespace {

// Each test starts with one registered template and no open document. The main window is whatever
// frame the test's first open produces, so a test can end with or without one.
class SingleDocTemplateTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        tmpl = new CSingleDocTemplate(IDR_FWTEST_FRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(CFrameWnd),
                                      RUNTIME_CLASS(TestView));
        app->AddDocTemplate(tmpl);
    }
    void TearDown() override
    {
        // The window goes while the application still exists, since UiTest::TearDown deletes the
        // application. Destroying the main window can post a quit, which UiTest::TearDown resets
        // as its last step.
        if (CWnd* main = app->m_pMainWnd) {
            main->DestroyWindow();
        }
        app->m_pMainWnd = nullptr;
        UiTest::TearDown();
    }
    // Answers the save question with `answer`, counting the questions.
    void answerSaveQuestion(int answer)
    {
        // A new hook replaces the previous one, but the count carries on, so two calls with one
        // question each leave questions at 2. The cast holds only while message boxes are the only
        // modals a test raises.
        AfxSetModalHook([this, answer](CWnd& modal) {
            ++questions;
            static_cast<CMessageBoxWnd&>(modal).Answer(answer);
        });
    }

    CSingleDocTemplate* tmpl = nullptr;
    int questions = 0;
};

TEST_F(SingleDocTemplateTest, TheOneDocumentAndItsFrameAreReusedOnceTheUserLetsThemGo)
{
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    ASSERT_NE(frame, nullptr) << "the first frame becomes the main window";
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    EXPECT_TRUE(frame->IsWindowVisible());

    // Nothing has been modified yet, so this open needs no answer and no hook is set.
    EXPECT_EQ(tmpl->OpenDocumentFile(nullptr), doc);
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_EQ(tmpl->GetDocumentCount(), 1);

    // Modified contents stay when the user cancels the save question, and go when they decline to save.
    doc->SetModifiedFlag(TRUE);
    answerSaveQuestion(IDCANCEL);
    // Null reports the cancelled open; the document itself lives on with its modified flag set.
    EXPECT_EQ(tmpl->OpenDocumentFile(nullptr), nullptr);
    EXPECT_TRUE(doc->IsModified());
    answerSaveQuestion(IDNO);
    EXPECT_EQ(tmpl->OpenDocumentFile(nullptr), doc);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(questions, 2);
}

TEST_F(SingleDocTemplateTest, AnInvisibleFrameServesAProgramStartedForAutomationUntilItsLastLease)
{
    CCommandLineInfo info;
    info.m_bRunAutomated = TRUE;
    EXPECT_TRUE(app->ProcessShellCommand(info));
    EXPECT_EQ(tmpl->GetDocumentCount(), 0) << "the class factory makes the document";
    // FALSE asks for a frame that stays hidden. The test opens the document itself, in place of
    // the class factory.
    ASSERT_NE(tmpl->OpenDocumentFile(nullptr, FALSE), nullptr);
    CWnd* frame = app->m_pMainWnd;
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsWindowVisible());
    // The guard can still be tested after the window is gone, when the raw pointer can't be used.
    const CWnd::Guard frameGuard(frame);

    app->OnAutomationLeases(1);
    // Posted work has to run before the check, or a close still waiting in the queue would go
    // unnoticed.
    deliver();
    EXPECT_TRUE(frameGuard);
    app->OnAutomationLeases(0);
    deliver();
    EXPECT_FALSE(frameGuard) << "the hidden program closes with its last lease";
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
}

} // namespace
