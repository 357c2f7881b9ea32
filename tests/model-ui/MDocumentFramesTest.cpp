// Documents in their frames: the active document, views by class, and closing — a frame closes freely
// while the document has others; the last one asks CanCloseFinalFrame; a client's lock keeps them all.
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CScrollView.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/Messages.h>
#include <model/ui/MDocument.h>
#include <model/ui/MWinApp.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

// Drives a real MDI main window to find out when a document lets its frames go. FramesDoc counts
// the calls of CanCloseFinalFrame and answers them with a value the test sets, and FramesView
// draws nothing. The fixture logs on and makes the context current before it builds the main frame
// and the template that ties document, child frame and view together. The test then sends WM_CLOSE
// to two frames of one document, under a lock, with a refusal and with consent, and reads from
// guards which windows still exist.
class FramesDoc : public MDocument
{
    DECLARE_DYNCREATE(FramesDoc)
public:
    // Kept outside the document, which is gone once its last frame closed.
    static inline int finalAsks = 0;
    BOOL finalAnswer = TRUE;
    BOOL CanCloseFinalFrame() override
    {
        ++finalAsks;
        return finalAnswer;
    }
};
IMPLEMENT_DYNCREATE(FramesDoc, MDocument)

class FramesView : public CView
{
    DECLARE_DYNCREATE(FramesView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(FramesView, CView)

class MDocumentFramesTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(testdb::Backend::SQLite);
        setUpUi(std::make_unique<MWinApp>("KestrawnFramesTest"));
        context = std::make_unique<ProjectContext>(testdb::Fresh(testdb::Backend::SQLite));
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());

        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(128));
        // The guard turns null when the window is destroyed, which the raw pointer beside it
        // cannot show; TearDown relies on that.
        frameGuard = CWnd::Guard(frame);
        app->m_pMainWnd = frame;
        frame->MoveWindow(0, 0, 900, 700);
        frame->ShowWindow(SW_SHOW);
        tmpl = new CMultiDocTemplate(128, RUNTIME_CLASS(FramesDoc), RUNTIME_CLASS(CMDIChildWnd),
                                     RUNTIME_CLASS(FramesView));
        app->AddDocTemplate(tmpl);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp ended early, so the application may not have been created
        // yet.
        if (app) {
            app->m_pMainWnd = nullptr;
            if (CWnd* live = frameGuard.get())
                live->DestroyWindow();
        }
        MDocument::masterDocument = nullptr;
        // The pointer is cleared before the context it refers to is deleted.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    std::unique_ptr<ProjectContext> context;
    CMDIFrameWnd* frame = nullptr;
    CWnd::Guard frameGuard;
    CMultiDocTemplate* tmpl = nullptr;
};

TEST_F(MDocumentFramesTest, TheLastFrameAsksTheDocumentAndALockedDocumentKeepsItsFrames)
{
    auto* doc = dynamic_cast<FramesDoc*>(tmpl->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsLoggedOn());
    EXPECT_EQ(MDocument::GetActiveDocument(), doc);
    ASSERT_NE(doc->FindView(RUNTIME_CLASS(FramesView)), nullptr);
    EXPECT_EQ(doc->FindView(RUNTIME_CLASS(CScrollView)), nullptr);
    // A search by base class finds the derived view, while CScrollView above, which FramesView
    // does not derive from, finds nothing.
    EXPECT_EQ(doc->FindView(RUNTIME_CLASS(CView)), doc->FindView(RUNTIME_CLASS(FramesView)));

    CMDIChildWnd* first = frame->MDIGetActive();
    CFrameWnd* second = tmpl->CreateNewFrame(doc, first);
    ASSERT_NE(second, nullptr);
    tmpl->InitialUpdateFrame(second, doc, TRUE);
    const CWnd::Guard firstGuard(first), secondGuard(second);

    doc->Lock(true);
    first->SendMessage(WM_CLOSE);
    EXPECT_TRUE(firstGuard);
    doc->Lock(false);

    // The counter is static and may hold earlier calls, so it starts again from zero before the
    // closes that are counted.
    FramesDoc::finalAsks = 0;
    first->SendMessage(WM_CLOSE);
    EXPECT_FALSE(firstGuard);
    EXPECT_EQ(FramesDoc::finalAsks, 0) << "another frame still shows the document";

    doc->finalAnswer = FALSE;
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(FramesDoc::finalAsks, 1);
    EXPECT_TRUE(secondGuard);

    doc->finalAnswer = TRUE;
    // Set just before the last close, so that the check below shows the closing document clearing
    // it.
    MDocument::masterDocument = doc;
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(FramesDoc::finalAsks, 2);
    EXPECT_FALSE(secondGuard);
    EXPECT_EQ(MDocument::masterDocument, nullptr) << "the closed document is no longer the master";
    EXPECT_EQ(MDocument::GetActiveDocument(), nullptr);
}

} // namespace
