// Kestrawn's own start-up of the run-samples window: its live-plot view connects the application's last
// system when it is first updated, the frame lays out the system's bars and its timer polls the system.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <acquisition/CDrummelinView.h>
#include <acquisition/CMainFrame.h>
#include <acquisition/CMyPlotControl.h>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <dialogs/CustomPrograms.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <model/data/InstMeth.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/admin_ids.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>
#include <views/GrCurve.h>

namespace {

// Builds the application, its main frame and a project database, and starts an acquisition server
// process that simulates the system LC1 from this text. A test names the last node and system
// first and then opens the run-samples document, whose view connects them. Time is manual: it
// moves when a test advances it, one status period per poll, so the number of statuses is known
// exactly.
const char* const kSimulation = R"({
  "seed": 3,
  "baseline": {"offset": 0.001, "drift": 0.0, "noise": 0.00001},
  "components": [{"name": "A", "retention": 1.0, "sigma": 0.03, "tau": 0.02, "response": 1.0,
                  "lambdaMax": 254, "bandwidth": 25}],
  "samples": {"Mix A": {"A": 1.0}}
})";

// Sets up in the order of dependence: the clock and global hooks, the application, the database
// with its log-on, the server on the same database folder, and last the main window. TearDown goes
// the other way for the windows, the application and the database. The globals it changes matter
// to later tests in the same process.
class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the application exists, so that no timer of its windows starts on real time.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        // Qt would otherwise ask the application to quit when a test closes its last window, while
        // more tests are still to run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // Nobody is there to answer a modal window, so one that opens is reported as a failure of
        // the test.
        AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
        Password::SetHashLimits(Password::HashLimits::Minimum);
        app = new TolvaneApp;
        location = testdb::Fresh(testdb::Backend::SQLite);
        context = std::make_unique<ProjectContext>(location);
        const Password credential(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
        ProjectContext::SetCurrent(context.get());

        const QString simulation = kwtest::newScratchFolder(QStringLiteral("simulation"));
        QFile file(QDir(simulation).filePath(QStringLiteral("LC1.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSimulation);
        // The file is closed before the server starts, so that the other process finds the
        // complete text and not what a buffer has let through.
        file.close();
        ASSERT_TRUE(server.Start(location.folder, simulation));
        node = server.Node();
        ASSERT_TRUE(server.MakeSystem(*node));

        app->CreateTemplates();
        main = new MDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        app->m_pMainWnd = main;
        // The guard is what TearDown asks for the window, because a test may have destroyed it and
        // the plain pointer would not show that.
        mainGuard = CWnd::Guard(main);
        main->ShowWindow(SW_SHOW);
    }

    void TearDown() override
    {
        AfxSetModalHook({});
        // Posted messages are delivered while their windows still exist, and once more after the
        // main window is destroyed, for those that the destruction itself posted. Both rounds come
        // before the application is deleted.
        FrameworkClock::instance().deliverPosted();
        // A failed assertion in SetUp skips the test but still runs this method, so the members
        // may be only partly filled.
        if (app == nullptr)
            return;
        // Cleared first, so that the application does not keep a pointer to a window that is about
        // to go.
        app->m_pMainWnd = nullptr;
        if (CWnd* live = mainGuard.get())
            live->DestroyWindow();
        FrameworkClock::instance().deliverPosted();
        delete app;
        app = nullptr;
        // A quit request left in the queue by the closing window would reach the next test.
        kw::ui::MessageQueue::instance().resetQuit();
        // The current project is a plain pointer to this context and has to be cleared before the
        // context is destroyed.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    TolvaneApp* app = nullptr;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
    AcqServerProcess server;
    // Declared after the server, so it is destroyed first, while the process it talks to is still
    // there.
    std::unique_ptr<ASUtil> node;
    MDIFrameWnd* main = nullptr;
    CWnd::Guard mainGuard;
};

TEST_F(StartUpTest, TheLastSystemIsConnectedItsBarsShowAndTheTimerPolls)
{
    // Both names have to be set before the document opens; the connection is made during that
    // call, and the names are read then.
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    CDrummelinDoc* doc = app->GetSampleRunDocument();
    ASSERT_NE(doc, nullptr);
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(doc->FindViewOfClass(RUNTIME_CLASS(CDrummelinView)), nullptr);

    // The view's first update connected the system; the frame laid its bars out.
    ASSERT_TRUE(doc->chromSys);
    EXPECT_EQ(doc->systemName, CString("LC1"));
    EXPECT_TRUE(frame->m_wndFlowBar.IsVisible());
    EXPECT_TRUE(frame->m_wndModeBar.IsVisible());
    const QProcessEnvironment programs = CustomPrograms::ProgramEnvironment();
    EXPECT_EQ(programs.value("KESTRAWN_SYSTEM"), "LC1") << "the user's programs are told the system";
    EXPECT_EQ(programs.value("KESTRAWN_ACQ_SERVER"), "testnode");
    // LC1's column thermostat fills the temperature bar.
    EXPECT_TRUE(frame->m_wndTempBar.IsVisible());

    // Connecting alone brings no status. The first arrives when the clock has moved by a full
    // period, which ties it to the timer.
    EXPECT_FALSE(doc->lastStatus);
    ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    EXPECT_TRUE(doc->lastStatus) << "timer 103 polls the system";
}

// The main frame's own commands stay offered in the menus it shows for the run window.
TEST_F(StartUpTest, APopupOfTheRunWindowsMenuKeepsTheMainFramesCommandsEnabled)
{
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    // The run window has to be the active child, so that its own command handling takes part when
    // the main frame updates the popup.
    ASSERT_EQ(main->MDIGetActive(), CMainFrame::Instance());
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_PROJECT_PROPERTIES, "Project Properties");
    // Stands for opening the popup: the enabling of items is decided when this message arrives,
    // not when the item is appended.
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup), 0);
    EXPECT_EQ(popup.GetMenuState(ID_PROJECT_PROPERTIES, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(StartUpTest, TheMenuBarsBarsPopupListsTheFramesBarsAndItsItemsToggleThem)
{
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(main->MDIGetActive(), frame);

    // View > Bars of the menu the main frame shows, opened as the menu bar opens it.
    CMenu* menu = main->GetMenu();
    ASSERT_NE(menu, nullptr);
    CMenu* bars = nullptr;
    for (UINT pos = 0; pos < menu->GetMenuItemCount() && bars == nullptr; ++pos) {
        // View is looked up by its text, so the test does not depend on its position in the merged
        // menu. The bars popup is its first submenu.
        if (menu->GetMenuString(pos, MF_BYPOSITION) == "&View")
            bars = menu->GetSubMenu(static_cast<int>(pos))->GetSubMenu(0);
    }
    ASSERT_NE(bars, nullptr);
    // The list is built on this message, so its items can be counted only after it.
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bars), 0);
    // The tool bar and the dialog bars LC1 can feed: no valves, MS or dual-tower bar.
    ASSERT_EQ(bars->GetMenuItemCount(), 7u);
    int flowItem = -1;
    for (int pos = 0; pos < int(bars->GetMenuItemCount()); ++pos) {
        // The commands follow the positions without a gap: the seven items run from
        // kFirstBarCommand to kFirstBarCommand + 6.
        EXPECT_EQ(bars->GetMenuItemID(pos), CMainFrame::kFirstBarCommand + UINT(pos));
        if (bars->GetMenuString(UINT(pos), MF_BYPOSITION) == frame->m_wndFlowBar.GetWindowTextValue())
            flowItem = pos;
    }
    ASSERT_NE(flowItem, -1);

    // The flow bar is visible after connecting, so one toggle has to hide it.
    main->SendMessage(WM_COMMAND, bars->GetMenuItemID(flowItem), 0);
    EXPECT_FALSE(frame->m_wndFlowBar.IsVisible());
}

TEST_F(StartUpTest, TheSampleTableAndThePlotsChangePlaces)
{
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    CDrummelinDoc* doc = app->GetSampleRunDocument();
    ASSERT_NE(doc, nullptr);
    CView* plots = doc->FindViewOfClass(RUNTIME_CLASS(CDrummelinView));
    ASSERT_NE(plots, nullptr);
    // The control ID tells which view holds the pane. The frame lays out the one with
    // AFX_IDW_PANE_FIRST, so the plots carry another ID while the sample table is shown, and the
    // two IDs change over on each switch.
    EXPECT_EQ(plots->GetDlgCtrlID(), static_cast<int>(CDrummelinView::kHiddenViewId));
    EXPECT_FALSE(plots->IsWindowVisible());

    CMainFrame::Instance()->SendMessage(WM_COMMAND, ID_RUN_SAMPLES_PLOTS, 0);
    EXPECT_EQ(doc->mainViewIndex, 1);
    EXPECT_EQ(plots->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(CMainFrame::Instance()->GetActiveView(), plots);
    // The navigation bar has to follow a switch made by command, not just one made by a click on
    // its link.
    EXPECT_EQ(main->GetNavigationBar().GetCurrentLink().command, ID_RUN_SAMPLES_PLOTS);

    CMainFrame::Instance()->SendMessage(WM_COMMAND, ID_RUN_SAMPLES, 0);
    EXPECT_EQ(doc->mainViewIndex, 0);
    EXPECT_EQ(plots->GetDlgCtrlID(), static_cast<int>(CDrummelinView::kHiddenViewId));
}

TEST_F(StartUpTest, SavingTheWindowStateLogsOffOnceWhicheverWindowIsInFront)
{
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(CMainFrame::Instance(), nullptr);
    // Counts the log-offs in the database itself. If no row can be fetched the result is -1, which
    // cannot be mistaken for a count.
    const auto logOffs = [this] {
        SqlCursor cursor(false, context->Shared());
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a"),
                                 {{"a", AuditorBase::LogOff}}),
                  0);
        return cursor.Fetch() == 0 ? cursor.Int(0) : -1;
    };
    app->m_pProjectTemplate->OpenDocumentFile(nullptr); // the project window in front
    // Makes sure that the run window is not in front; otherwise the test would pass without
    // showing that the main frame finds it behind another child.
    ASSERT_NE(main->MDIGetActive(), CMainFrame::Instance());
    main->SaveWindowState();
    // The state is saved a second time, as when several closing steps each save it; the count must
    // remain one.
    main->SaveWindowState();
    EXPECT_EQ(logOffs(), 1);
}

TEST_F(StartUpTest, WhileTheSystemAcquiresThePlotsDrawItsTracesAndTheBarsShareThem)
{
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    app->m_pRunSamplesTemplate->OpenDocumentFile(nullptr);
    CDrummelinDoc* doc = app->GetSampleRunDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->chromSys);
    CMainFrame::Instance()->SendMessage(WM_COMMAND, ID_RUN_SAMPLES_PLOTS, 0);
    auto* view = dynamic_cast<CDrummelinView*>(doc->FindViewOfClass(RUNTIME_CLASS(CDrummelinView)));
    ASSERT_NE(view, nullptr);

    InstMeth method;
    method.setups.emplace_back(4);
    // The detector watches 254 nm, where the simulated component has its maximum.
    method.setups.back().parameters = CString(R"(<Uv wavelength="254" samplingRate="10"/>)");
    ASSERT_EQ(doc->chromSys->MonitorBaseline(method, {}), ACQ_OK);
    ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    ASSERT_TRUE(doc->lastStatus);
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    // The first acquiring status made the traces: LC1's detector in one plot, asked for and shared.
    ASSERT_EQ(view->Panes().size(), 1);
    ASSERT_EQ(view->Traces().size(), 1);
    ASSERT_EQ(doc->plotSettings.size(), 1u);
    EXPECT_EQ(doc->plotSettings[0].plotId, view->Traces()[0]->id);
    // The serial is kept to show at the end that the settings were sent anew when the window
    // moved.
    const int serial = doc->plotSettingsSerial;
    EXPECT_GT(serial, 0);

    for (int poll = 0; poll < 3; ++poll)
        ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    const GrCurve* curve = view->Traces()[0]->curve;
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(curve->Points(), nullptr) << "the points reached the curve";
    EXPECT_GT(curve->Points()->Size(), 10u);
    EXPECT_DOUBLE_EQ(view->TimeWindow().start, 0.0);
    EXPECT_DOUBLE_EQ(view->TimeWindow().end, 10.0) << "baseline watching scrolls a window of width B";

    // While a mouse button is held on the view (a zoom being dragged, a menu opening) the statuses leave
    // the plots alone; the first status after the release catches up.
    QWidget* client = view->GetClientWidget();
    const QPointF at(20, 20);
    // The event names the left button both as the one that changed and as one that is down. In the
    // release below the second part is empty, because Qt leaves out the button that has just come
    // up.
    QMouseEvent press(QEvent::MouseButtonPress, at, client->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    // Taken after the press and before the clock moves, so no point can arrive between the count
    // and the held button.
    const std::size_t before = curve->Points()->Size();
    for (int poll = 0; poll < 3; ++poll)
        ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    EXPECT_EQ(view->Traces()[0]->curve->Points()->Size(), before) << "no point was read under the button";
    QMouseEvent release(QEvent::MouseButtonRelease, at, client->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(client, &release);
    ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    // The 220 polls further down make eleven minutes, so a poll is 3 s and brings about 30 points
    // at ten a second. One poll alone would stay below 80; the three held ones and this one give
    // about 120.
    EXPECT_GE(view->Traces()[0]->curve->Points()->Size(), before + 80) << "the three statuses' points came";

    // Eleven minutes on, the window moved past the newest point and the settings were sent again.
    for (int poll = 0; poll < 220; ++poll)
        ASSERT_EQ(node->AdvanceClockTogether(CMainFrame::kStatusPeriodMs), ACQ_OK);
    // The window is ten minutes wide and began at 0, so after more than eleven minutes its start
    // must have moved.
    EXPECT_GT(view->TimeWindow().start, 0.0);
    EXPECT_GT(doc->plotSettingsSerial, serial);
    // Ends the acquisition, so that the system is not still running when the window and the server
    // are taken down.
    ASSERT_EQ(doc->chromSys->StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);
}

} // namespace
