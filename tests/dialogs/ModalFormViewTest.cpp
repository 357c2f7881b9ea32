// A form view run modally in its frame: the owner is disabled while it runs and enabled after, OK stores
// the controls' values and answers IDOK, and closing the frame asks the view with the close message and
// answers IDCANCEL; the frame is gone when GoModal returns.
#include <dialogs/ModalFormView.h>
#include <dialogs/ModalFormViewFrame.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>

namespace {

// Runs a form view modally in a ModalFormViewFrame that belongs to a second frame, and checks what
// GoModal does to both windows. The fixture builds the owner, the frame and the form in that
// order; a test then installs a modal hook and calls GoModal, which runs the hook while the form
// is up. GoModal destroys the frame and the form with it, so what the form holds must be copied to
// locals inside the hook.
class AboutModalForm : public ModalFormView
{
    // CreateView gets only a runtime class, so the form needs this macro pair and a constructor
    // without arguments.
    DECLARE_DYNCREATE(AboutModalForm)
public:
    AboutModalForm() : ModalFormView(IDD_ABOUTBOX) {}
    int exchangedOut = 0;
    int closeRequests = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        ModalFormView::DoDataExchange(pDX);
        // The flag is set when values go from the controls to the members; the exchange that fills
        // the controls is not counted.
        if (pDX->m_bSaveAndValidate)
            ++exchangedOut;
    }
    LRESULT OnFrameCloseRequest(WPARAM wParam, LPARAM lParam) override
    {
        ++closeRequests;
        // The base class still has to handle the request, since it is what ends the modal run.
        return ModalFormView::OnFrameCloseRequest(wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(AboutModalForm, ModalFormView)

class ModalFormViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        app = new CWinApp("KestrawnModalFormTests");
        owner = new CFrameWnd;
        ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        frame = new ModalFormViewFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Modal Form", WS_POPUP | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 400, 300), owner));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(AboutModalForm);
        form = static_cast<AboutModalForm*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
        ASSERT_NE(form, nullptr);
        frame->SetActiveView(form);
        frame->InitialUpdateFrame(nullptr, FALSE);
        // The guards turn false when their window is destroyed, which lets the tests and TearDown
        // ask about a window without touching a dead pointer.
        frameAlive = CWnd::Guard(frame);
        ownerAlive = CWnd::Guard(owner);
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        // The frame goes before its owner, and only if GoModal has not already destroyed it.
        if (frameAlive)
            frame->DestroyWindow();
        if (ownerAlive)
            owner->DestroyWindow();
        // Posted work is delivered while the application object still exists.
        FrameworkClock::instance().deliverPosted();
        delete app;
    }
    CWinApp* app = nullptr;
    CFrameWnd* owner = nullptr;
    ModalFormViewFrame* frame = nullptr;
    AboutModalForm* form = nullptr;
    CWnd::Guard frameAlive;
    CWnd::Guard ownerAlive;
};

TEST_F(ModalFormViewTest, OkStoresTheValuesAndAnswersOkWithTheOwnerDisabledMeanwhile)
{
    bool ownerEnabledInside = true;
    bool frameShownInside = false;
    int exchangedOut = 0;
    AfxSetModalHook([&](CWnd& modal) {
        EXPECT_EQ(&modal, frame);
        ownerEnabledInside = owner->IsWindowEnabled();
        frameShownInside = frame->IsWindowVisible();
        // SendMessage returns only after OK has been handled, so the count read next already
        // includes the store.
        form->SendMessage(WM_COMMAND, IDOK, 0);
        exchangedOut = form->exchangedOut;
    });
    EXPECT_EQ(form->GoModal(), IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(frameShownInside);
    EXPECT_EQ(exchangedOut, 1);
    EXPECT_TRUE(owner->IsWindowEnabled());
    EXPECT_FALSE(frameAlive) << "the frame and its form are destroyed";
}

TEST_F(ModalFormViewTest, ClosingTheFrameAsksTheFormAndAnswersCancel)
{
    int closeRequests = 0;
    bool stillRunning = false;
    AfxSetModalHook([&](CWnd& modal) {
        modal.SendMessage(WM_CLOSE, 0, 0);
        closeRequests = form->closeRequests;
        // The frame still exists inside the hook; ContinueModal turning false shows that the close
        // has ended the run.
        stillRunning = modal.ContinueModal();
    });
    EXPECT_EQ(form->GoModal(), IDCANCEL);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(frameAlive);
    EXPECT_TRUE(owner->IsWindowEnabled());
}

} // namespace
