// The instrument panels of a connected system against a real kestrawn-acqd: one bar per proxy-driven
// instrument with a panel page, side by side, each page told of its instrument object once it has
// loaded; a change the page asks of its object reaches the simulated instrument; a server slow to give
// the object does not hold up the main window, and one that will not give it leaves the bar empty.
// Pages are played by a FakePageHost; the context's shape is checked on its own.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <acquisition/CMainFrame.h>
#include <acquisition/HtmlPanelBars.h>
#include <acquisition/MHtmlBar.h>
#include <acquisition/MHtmlWnd.h>
#include <acquisition/PanelChannel.h>
#include <acquisition/PanelContext.h>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/NodeInfo.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SystemInfo.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/web/FakePageHost.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <cmath>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// The panel threads answer in real time; generous for a loaded machine, never reached when all is well.
constexpr int kPanelWaitMs = 30000;

// Waits in real time, because the manual clock stands still here while the panel threads and the
// server work. `done` is called many times, so it must bear repeating.
bool waitForPanels(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kPanelWaitMs);
    while (!done() && !deadline.hasExpired()) {
        // Both queues have to be served: Qt's events and the framework's own posted messages. The
        // 20 ms bound on a pass brings the condition and the deadline up for checking again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        FrameworkClock::instance().deliverPosted();
    }
    // Asked once more, so that a condition met during the last pass before the deadline still
    // counts.
    return done();
}

// The password element stays in the context but is empty. Markup characters in a value are
// escaped, so a database named with angle brackets cannot break the structure.
TEST(PanelContextXml, EscapesEveryValueAndNeverCarriesAPassword)
{
    PanelContext context;
    context.database = "lab <main>";
    context.user = "anna";
    context.userType = "Chemist";
    context.project = "R&D";
    context.system = "LC1";
    EXPECT_EQ(
        context.ToXml(),
        CString("<Context><Database>lab &lt;main&gt;</Database><User>anna</User><UserType>Chemist</UserType>"
                "<Password></Password><Project>R&amp;D</Project><System>LC1</System><Privileges>"
                "<AllowInteractiveSysChanges>false</AllowInteractiveSysChanges></Privileges></Context>"));
    context.interactiveChanges = true;
    EXPECT_TRUE(context.ToXml().toQString().contains(
        QStringLiteral("<AllowInteractiveSysChanges>true</AllowInteractiveSysChanges>")));
}

// The first argument asks for stretching and the second says whether the bar lies horizontally.
// Stretched, a panel of 360 x 180 keeps its height along a horizontal side and its width along a
// vertical one, and 32767 stands for the full length of the other direction.
TEST(HtmlBarLayout, TakesThePanelSizeOrTheWholeSide)
{
    MHtmlBar bar;
    bar.SetPanelSize(CSize(360, 180));
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(360, 180));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 180));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE), CSize(360, 32767));
}

class HtmlPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        // Without this, Qt would ask the application to quit when a test closes its last window.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
        Password::SetHashLimits(Password::HashLimits::Minimum);
        // The factory must be in place before a window makes its panels. It captures the fixture,
        // which is why TearDown takes it away again.
        kw::web::SetPageHostFactory([this] {
            auto page = std::make_unique<kw::web::FakePageHost>();
            page->Define(QStringLiteral("SetCtrlPanel"), [](const QVariantList&) { return QVariant(true); });
            // The caller owns the page; the test keeps a bare pointer, valid for as long as the
            // panel holds its page. The order is that in which the panels are made.
            pages.push_back(page.get());
            return page;
        });
        app = new TolvaneApp;
        location = testdb::Fresh(testdb::Backend::SQLite);
        context = std::make_unique<ProjectContext>(location);
        const Password credential(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
        ProjectContext::SetCurrent(context.get());
        ASSERT_TRUE(server.Start(location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
        node = server.Node();
        // The system has to be on line before a test opens the run-samples window.
        ASSERT_TRUE(makePanelSystem());

        app->CreateTemplates();
        main = new MDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        app->m_pMainWnd = main;
        // The main window may be gone before TearDown runs; the guard tells whether it still
        // lives, which the bare pointer cannot.
        mainGuard = CWnd::Guard(main);
        main->ShowWindow(SW_SHOW);
        // The tests open the window without naming a system; these two values are where LC1 comes
        // from.
        app->m_lastNode = "testnode";
        app->m_lastSystem = "LC1";
    }

    // Runs even when SetUp stopped at a failed assertion, so the application and the main window
    // may be missing here.
    void TearDown() override
    {
        AfxSetModalHook({});
        FrameworkClock::instance().deliverPosted();
        if (app != nullptr) {
            app->m_pMainWnd = nullptr;
            if (CWnd* live = mainGuard.get())
                live->DestroyWindow();
            // Destroying the windows can post further messages; they are delivered while the
            // application still exists.
            FrameworkClock::instance().deliverPosted();
            delete app;
            app = nullptr;
        }
        // The queue is shared by all tests of the process, and a quit left in it would reach the
        // next one.
        kw::ui::MessageQueue::instance().resetQuit();
        // The current context is cleared before its object is destroyed, so that nobody finds a
        // dangling one.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        kw::web::SetPageHostFactory({});
    }

    // System LC1 here: two instruments driven through their own proxies, both with panel pages.
    bool makePanelSystem()
    {
        ChromSysConfig config{CString("LC1"), CString()};
        const struct
        {
            const char* model;
            int address;
        } instruments[] = {{"K6244", 11}, {"A7890", 12}};
        // The address gives the names the tests look for: 11 makes "Proxy 11" with the identifier
        // "PX-11". Each instrument is added to the node before the system that lists it is saved.
        for (const auto& i : instruments) {
            InstConfig c;
            c.type = 100;
            c.model = i.model;
            c.address = i.address;
            c.identifier = CString(QStringLiteral("PX-%1").arg(i.address));
            c.name = CString(QStringLiteral("Proxy %1").arg(i.address));
            if (node->AddInstrument(c) != ACQ_OK)
                return false;
            config.instruments.push_back(c);
        }
        SystemInfo record;
        record.name = "LC1";
        // Zero means failure here, unlike the calls beside it, which answer ACQ_OK on success.
        if (node->SaveSystem(config, record) == 0)
            return false;
        return node->BringSystemOnLine(NodeInfo(), record) == ACQ_OK;
    }

    MHtmlBar* bar(UINT id) const
    {
        // Null when there is no such bar and also when the bar is of another kind. The frame must
        // exist before this is called.
        return dynamic_cast<MHtmlBar*>(CMainFrame::Instance()->GetControlBar(id));
    }

    TolvaneApp* app = nullptr;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
    AcqServerProcess server;
    // Declared after the server so that it is destroyed first, while the server process is still
    // there.
    std::unique_ptr<ASUtil> node;
    MDIFrameWnd* main = nullptr;
    CWnd::Guard mainGuard;
    std::vector<kw::web::FakePageHost*> pages;
};

TEST_F(HtmlPanelTest, EachPanelInstrumentGetsABarBesideTheLastWhosePageIsToldOfItsObject)
{
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(CMainFrame::Instance(), nullptr);
    MHtmlBar* first = bar(kFirstHtmlBarId);
    MHtmlBar* second = bar(kFirstHtmlBarId + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two instruments have panel pages, so the identifier after theirs is unused.
    EXPECT_EQ(bar(kFirstHtmlBarId + 2), nullptr);
    EXPECT_EQ(first->GetWindowTextValue(), CString("Proxy 11"));
    EXPECT_EQ(first->GetDockSide(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(second->GetDockSide(), AFX_IDW_DOCKBAR_BOTTOM);
    CRect a, b;
    first->GetWindowRect(&a);
    second->GetWindowRect(&b);
    EXPECT_EQ(a.top, b.top);
    EXPECT_GE(b.left, a.right) << "side by side";

    // The pages exist as soon as the window is open, but they navigate later, when the threads
    // have their objects.
    ASSERT_EQ(pages.size(), 2u);
    // Each page loads once its thread has found the instrument object.
    ASSERT_TRUE(waitForPanels(
        [&] { return pages[0]->Navigations().size() == 1 && pages[1]->Navigations().size() == 1; }));
    EXPECT_EQ(pages[0]->Navigations()[0], QUrl(QStringLiteral("qrc:/instruments/panels/ProxyK6244.html")));
    for (kw::web::FakePageHost* page : pages) {
        // The fake page loads nothing by itself; this call plays the end of the load, upon which
        // the panel calls the page's function.
        page->FinishLoad();
        ASSERT_EQ(page->Calls().size(), 1u);
        EXPECT_EQ(page->Calls()[0].function, QStringLiteral("SetCtrlPanel"));
        auto* object =
            qobject_cast<PanelChannel*>(page->Published(QString::fromLatin1(MHtmlWnd::kObjectName)));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(
            object->context().contains(QStringLiteral("<Password></Password><Project>DEMO</Project>")));
        EXPECT_TRUE(object->context().contains(QStringLiteral("<System>LC1</System>")));
        EXPECT_GE(object->address(), 11);
        // A navigation the page makes tells it again.
        page->FinishLoad();
        // A newly loaded page has lost what its script was told before, hence a second call.
        EXPECT_EQ(page->Calls().size(), 2u);
    }
}

TEST_F(HtmlPanelTest, APageChangesItsInstrumentAndTheSystemsNextStatusShowsIt)
{
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    ASSERT_EQ(pages.size(), 2u);
    // The navigation shows that the instrument object has been found; its channel can be used
    // without the load being finished.
    ASSERT_TRUE(waitForPanels([&] { return pages[0]->Navigations().size() == 1; }));
    auto* object = qobject_cast<PanelChannel*>(pages[0]->Published(QString::fromLatin1(MHtmlWnd::kObjectName)));
    ASSERT_NE(object, nullptr);

    ChromSys client;
    // A connection of its own, so the lamp is read from the server's status and not from anything
    // the window holds.
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("admin"), CString("DEMO")), ACQ_OK);
    const auto lamp = [&] {
        SystemStatus* read = nullptr;
        // The status is handed over to the caller, and the pointer frees it after each reading.
        std::unique_ptr<SystemStatus> status(client.GetStatus(&read) == ACQ_OK ? read : nullptr);
        for (const InstStatus& instrument : status ? status->instStatuses : InstStatuses())
            if (instrument.name == CString("Proxy 11"))
                return instrument.Value("lamp");
        // Stands for a failed status or a missing instrument. It differs from both values the test
        // expects, so neither can be mistaken for a reading.
        return -1.0;
    };
    EXPECT_EQ(lamp(), -50000.0) << "no reading before the panel sets one";
    EXPECT_TRUE(object->setValue(QStringLiteral("lamp"), 1.0));
    // The change shows in a later status, so the reading is repeated until it does.
    EXPECT_TRUE(waitForPanels([&] { return lamp() == 1.0; })) << "the page's change reached the instrument";

    // What the server refuses of a panel.
    const struct
    {
        int address;
        const char* name;
        double value;
        int code;
    } refused[] = {{11, "lamp!", 1.0, ACQ_BAD_ARGUMENT},
                   {11, "", 1.0, ACQ_BAD_ARGUMENT},
                   {11, "lamp", std::nan(""), ACQ_BAD_ARGUMENT},
                   {99, "lamp", 1.0, ACQ_NO_SYSTEM}};
    for (const auto& r : refused)
        EXPECT_EQ(node->SetInstrumentValue(r.address, CString(r.name), r.value), r.code) << r.name;
    // None of the refused calls has disturbed the value set before.
    EXPECT_EQ(lamp(), 1.0);
}

TEST_F(HtmlPanelTest, AServerSlowToGiveTheObjectsLeavesTheMainWindowAnsweringItsMessages)
{
    // Set before the window opens, since the panels ask for their objects from then on. The final
    // 2 covers the request of both panels.
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::DelayAnswer, QStringLiteral("GetInstance"), 0, 3000, 2),
              ACQ_OK);
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    ASSERT_EQ(pages.size(), 2u);
    // The panels' threads wait for the server; a message posted to the main window meanwhile is
    // answered before either page is shown.
    bool answered = false;
    // Queued, so it runs when the main thread gets round to its events. Were that thread itself
    // waiting for the server, the answer would come after the delay.
    QMetaObject::invokeMethod(
        main->GetWidget(), [&] { answered = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitForPanels([&] { return answered; }));
    // Proves that the message was answered during the delay and not after it.
    EXPECT_TRUE(pages[0]->Navigations().empty() && pages[1]->Navigations().empty());
    EXPECT_TRUE(waitForPanels(
        [&] { return pages[0]->Navigations().size() == 1 && pages[1]->Navigations().size() == 1; }));
}

TEST_F(HtmlPanelTest, WithoutItsInstrumentObjectABarStaysEmpty)
{
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::AnswerCode, QStringLiteral("GetInstance"),
                                ACQ_FAILED, 0, 2),
              ACQ_OK);
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    MHtmlBar* first = bar(kFirstHtmlBarId);
    ASSERT_NE(first, nullptr);
    // The refusal arrives from the panel's thread, so the page window disappears from the bar some
    // time after the opening.
    ASSERT_TRUE(waitForPanels([&] { return first->GetDlgItem(MHtmlWnd::kControlId) == nullptr; }));
    EXPECT_TRUE(first->IsPresent()) << "the bar stays, empty";
}

} // namespace
