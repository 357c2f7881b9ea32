// Documents, views and frames driven through the real classes: routing, update handlers, view updates.
#include "UiTestSupport.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPaintDC.h>

using namespace uitest;

namespace {

class DocViewTest : public MdiTest
{
protected:
    TestDoc* openDocument()
    {
        auto* doc = static_cast<TestDoc*>(tmpl->OpenDocumentFile(nullptr));
        return doc;
    }
    static TestView* firstView(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<TestView*>(doc->GetNextView(pos));
    }
    // Another frame with a view on the document, as the private templates open them.
    TestView* openSecondWindow(TestDoc* doc)
    {
        CFrameWnd* child = tmpl->CreateNewFrame(doc, frame->MDIGetActive());
        EXPECT_NE(child, nullptr);
        tmpl->InitialUpdateFrame(child, doc, TRUE);
        return static_cast<TestView*>(child->GetActiveView());
    }
};

TEST_F(DocViewTest, OpeningWithoutPathMakesTheTemplatesFirstDocumentInAnActiveChild)
{
    TestDoc* doc = openDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(tmpl->GetFirstDocument(), doc);
    EXPECT_EQ(doc->GetDocTemplate(), tmpl);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsKindOf(RUNTIME_CLASS(TestChildFrame)));
    TestView* view = firstView(doc);
    EXPECT_EQ(child->GetActiveView(), view);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(view->GetDocument(), doc);
    ASSERT_EQ(view->updates.size(), 1u); // OnInitialUpdate
    EXPECT_FALSE(doc->GetTitle().IsEmpty());
    // The child's caption is the document's title; the child shows the template's shared menu.
    EXPECT_EQ(child->GetWindowTextValue(), doc->GetTitle());
    EXPECT_EQ(frame->GetMenu(), tmpl->GetSharedMenu());
}

TEST_F(DocViewTest, CommandsFollowTheRoutingOrder)
{
    TestDoc* doc = openDocument();
    ASSERT_NE(doc, nullptr);
    struct Case
    {
        UINT id;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {ID_TEST_VIEW_ONLY, {"view"}},
        {ID_TEST_DOC_ONLY, {"doc"}},
        {ID_TEST_TEMPLATE_ONLY, {"template"}},
        {ID_TEST_CHILD_ONLY, {"child"}},
        {ID_TEST_MAIN_ONLY, {"main"}},
        {ID_TEST_APP_ONLY, {"app"}},
        {ID_TEST_EVERYWHERE, {"view"}},
        {ID_TEST_DOC_AND_MAIN, {"doc"}}, // the active document comes before the main frame
        {ID_TEST_RANGE_FIRST + 4, {"view range 40104"}},
    };
    for (const Case& c : cases) {
        trace().clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(trace(), c.expected) << "command " << c.id;
    }
    // Posted as a menu does, the same way.
    trace().clear();
    frame->PostMessage(WM_COMMAND, ID_TEST_TEMPLATE_ONLY, 0);
    deliver();
    EXPECT_EQ(trace(), std::vector<std::string>{"template"});
}

TEST_F(DocViewTest, WithoutAChildCommandsReachTheMainFrameThenTheApplication)
{
    frame->SendMessage(WM_COMMAND, ID_TEST_EVERYWHERE, 0);
    frame->SendMessage(WM_COMMAND, ID_TEST_APP_ONLY, 0);
    frame->SendMessage(WM_COMMAND, ID_TEST_VIEW_ONLY, 0); // nobody
    EXPECT_EQ(trace(), (std::vector<std::string>{"main", "app"}));
}

TEST_F(DocViewTest, UpdateHandlerDisablesMenuItemWhenThePopupOpens)
{
    TestDoc* doc = openDocument();
    TestView* view = firstView(doc);
    CMenu* bar = frame->GetMenu();
    ASSERT_NE(bar, nullptr);
    // Edit is the second popup of the test frame's menu (with the child restored there are no system items).
    CMenu* edit = bar->GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    view->copyEnabled = false;
    frame->OpenMenuPopup(1);
    EXPECT_NE(edit->GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // No object handles Undo, so it is disabled; Paste neither.
    EXPECT_NE(edit->GetMenuState(ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    view->copyEnabled = true;
    frame->OpenMenuPopup(1);
    EXPECT_EQ(edit->GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // The Qt menu the user sees follows the menu.
    QMenuBar* qbar = frame->GetWidget()->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 5);
    QMenu* qedit = qbar->actions().at(1)->menu();
    ASSERT_NE(qedit, nullptr);
    view->copyEnabled = false;
    emit qedit->aboutToShow();
    bool found = false;

    for (QAction* a : qedit->actions()) {
        if (a->data().toUInt() == ID_EDIT_COPY) {
            found = true;
            EXPECT_FALSE(a->isEnabled());
        }
    }
    EXPECT_TRUE(found);

    // A disabled command sent as a menu would send it is ignored.
    trace().clear();
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_TRUE(trace().empty());
    view->copyEnabled = true;
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(trace(), std::vector<std::string>{"view copy"});
}

TEST_F(DocViewTest, StatusPaneUpdatesOnceAtIdleNotOnATimer)
{
    CStatusBar& bar = frame->m_wndStatusBar;
    const int pane = bar.CommandToIndex(ID_TEST_PANE);
    ASSERT_EQ(pane, 1);
    frame->paneUpdates = 0;
    FrameworkClock::instance().advance(60000); // time alone updates nothing
    EXPECT_EQ(frame->paneUpdates, 0);
    frame->PostMessage(WM_NULL);
    deliver();
    EXPECT_EQ(frame->paneUpdates, 1);
    EXPECT_EQ(bar.GetPaneText(pane), "idle text");
    frame->paneText = "Run 3 of 12";
    frame->PostMessage(WM_NULL);
    frame->PostMessage(WM_NULL);
    deliver();
    EXPECT_EQ(frame->paneUpdates, 2); // once after the queue drained
    EXPECT_EQ(bar.GetPaneText(pane), "Run 3 of 12");
}

TEST_F(DocViewTest, UpdateAllViewsReachesEveryViewButTheSender)
{
    TestDoc* doc = openDocument();
    TestView* v1 = firstView(doc);
    TestView* v2 = openSecondWindow(doc);
    TestView* v3 = openSecondWindow(doc);
    ASSERT_EQ(doc->GetViewCount(), 3);
    for (TestView* v : {v1, v2, v3}) {
        v->updates.clear();
    }
    constexpr UpdateHint<int> kQuery{0xEDED0021u};
    CHintPayload<int> answer(1);
    doc->UpdateAllViews(v1, kQuery, answer);
    EXPECT_TRUE(v1->updates.empty());
    for (TestView* v : {v2, v3}) {
        ASSERT_EQ(v->updates.size(), 1u);
        EXPECT_EQ(v->updates[0].sender, v1);
        EXPECT_EQ(v->updates[0].hint, 0xEDED0021u);
        EXPECT_EQ(v->updates[0].object, &answer);
    }
    // The second window has the number 2 in its caption.
    EXPECT_EQ(v2->GetParentFrame()->GetWindowTextValue(), doc->GetTitle() + ":2");
}

constexpr UpdateHint<int> kCountHint{7};
constexpr UpdateHint<double> kRateHint{8};

// Reads the rate hint and refuses the count hint, as a view answering a query does.
class HintReader : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t hint, CObject* object) override
    {
        if (const auto* rate = kRateHint.Read(hint, object)) {
            rateSeen = rate->value;
        }
        if (auto* count = kCountHint.Read(hint, object)) {
            count->value = 0;
        }
    }
    double rateSeen = 0.0;
};

TEST_F(DocViewTest, AHintsPayloadIsReadOnlyForItsCodeAndType)
{
    CHintPayload<int> count(3);
    CHintPayload<double> rate(0.5);
    ASSERT_NE(kCountHint.Read(7, &count), nullptr);
    EXPECT_EQ(kCountHint.Read(7, &count)->value, 3);
    EXPECT_EQ(kRateHint.Read(8, &rate)->value, 0.5);
    EXPECT_EQ(kCountHint.Read(8, &count), nullptr);  // another code
    EXPECT_EQ(kCountHint.Read(7, &rate), nullptr);   // another payload type
    EXPECT_EQ(kCountHint.Read(7, nullptr), nullptr); // no payload

    // A typed value reaches the views in its payload; a query comes back with the views' answer.
    TestDoc* doc = openDocument();
    HintReader reader;
    doc->AddView(&reader);
    doc->UpdateAllViews(nullptr, kRateHint, 1.25);
    EXPECT_EQ(reader.rateSeen, 1.25);
    doc->UpdateAllViews(nullptr, kCountHint, count);
    EXPECT_EQ(count.value, 0);
    doc->RemoveView(&reader);
}

TEST_F(DocViewTest, ViewDestroyedDuringDeliveryIsSkipped)
{
    TestDoc* doc = openDocument();
    TestView* v1 = firstView(doc);
    TestView* v2 = openSecondWindow(doc);
    TestView* v3 = openSecondWindow(doc);
    const CWnd::Guard v3Guard(v3);
    v2->updates.clear();
    v1->destroyOnUpdate = v3->GetParentFrame(); // v1 is told first and closes v3's window
    doc->UpdateAllViews(nullptr, 28);
    EXPECT_FALSE(v3Guard); // deleted with its frame
    ASSERT_EQ(v2->updates.size(), 1u);
    EXPECT_EQ(doc->GetViewCount(), 2);
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt)
{
    TestDoc* doc = openDocument();
    doc->SetModifiedFlag(TRUE);
    CMDIChildWnd* child = frame->MDIGetActive();
    const CWnd::Guard childGuard(child);
    int asked = 0;
    int answer = IDCANCEL;
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        ++asked;
        EXPECT_EQ(box->GetType() & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_FALSE(frame->IsWindowEnabled()); // the main window is disabled while the box is up
        box->Answer(answer);
    });
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(childGuard);
    EXPECT_EQ(tmpl->GetFirstDocument(), doc);

    answer = IDNO;
    trace().clear();
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(childGuard);
    EXPECT_EQ(tmpl->GetFirstDocument(), nullptr);
    EXPECT_EQ(trace(), std::vector<std::string>{"doc deleted"});
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(frame->GetMenu()->GetSafeHmenu(), frame->m_hMenuDefault); // back to the frame's own menu
}

TEST_F(DocViewTest, MaximisedChildAddsItsSystemItemsToTheMenuBar)
{
    openDocument();
    CMDIChildWnd* child = frame->MDIGetActive();
    CMenu* bar = frame->GetMenu();
    const UINT restored = bar->GetMenuItemCount();
    EXPECT_EQ(bar->GetMenuString(1, MF_BYPOSITION), "&Edit");
    child->MDIMaximize();
    EXPECT_TRUE(child->IsZoomed());
    EXPECT_EQ(bar->GetMenuItemCount(), restored + 4); // system menu, minimise, restore, close
    EXPECT_EQ(bar->GetMenuString(2, MF_BYPOSITION), "&Edit");
    EXPECT_EQ(frame->GetWindowTextValue(), frame->GetTitle() + " - [" + child->GetWindowTextValue() + "]");
    // A deletion by position counts the system menu, as the framework did.
    EXPECT_TRUE(bar->DeleteMenu(2, MF_BYPOSITION));
    EXPECT_EQ(bar->GetMenuString(2, MF_BYPOSITION), "&View");
    EXPECT_FALSE(bar->DeleteMenu(0, MF_BYPOSITION)); // the system menu is not the program's to delete
    child->MDIRestore();
    EXPECT_EQ(bar->GetMenuItemCount(), restored - 1);
}

TEST_F(DocViewTest, ExchangingPaneIdsSwitchesTheLaidOutView)
{
    TestDoc* doc = openDocument();
    TestView* first = firstView(doc);
    CFrameWnd* child = first->GetParentFrame();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    context.m_pCurrentDoc = doc;
    auto* second = static_cast<TestView*>(child->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(second, nullptr);
    second->ShowWindow(SW_HIDE);
    child->RecalcLayout();
    CRect client;
    child->GetClientRect(&client);
    CRect rect;
    first->GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), client.Size());
    // Swap: the second view becomes the pane the frame lays out, even while hidden.
    first->SetDlgCtrlID(AFX_IDW_PANE_FIRST + 1);
    second->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    first->ShowWindow(SW_HIDE);
    second->ShowWindow(SW_SHOW);
    child->SetActiveView(second);
    child->MoveWindow(0, 0, 400, 300);
    second->GetClientRect(&rect);
    child->GetClientRect(&client);
    EXPECT_EQ(rect.Size(), client.Size());
    EXPECT_EQ(child->GetActiveView(), second);
    EXPECT_EQ(doc->GetViewCount(), 2);
}

TEST_F(DocViewTest, ViewsPaintThroughOnDrawAndKeepWhatTheyDrew)
{
    TestDoc* doc = openDocument();
    TestView* view = firstView(doc);
    QWidget* client = view->GetClientWidget();
    ASSERT_GT(client->width(), 30);
    view->draws = 0;
    QImage shot = client->grab().toImage();
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(25, 25), client->palette().color(QPalette::Base));
    // Showing again without an invalid region composites the kept content; no WM_PAINT.
    shot = client->grab().toImage();
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 0, 0));

    // GetDC draws into the overlay; repainting that place discards it.
    {
        CClientDC dc(view);
        dc.FillSolidRect(24, 24, 4, 4, RGB(0, 0, 255));
    }
    EXPECT_FALSE(view->GetOverlay()->IsClean());
    EXPECT_EQ(client->grab().toImage().pixelColor(25, 25), QColor(0, 0, 255));
    view->Invalidate();
    client->grab();
    EXPECT_EQ(view->draws, 2);
    EXPECT_TRUE(view->GetOverlay()->IsClean());
}

} // namespace
