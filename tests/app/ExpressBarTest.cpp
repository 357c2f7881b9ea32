// The acquisition bar in the program's windows: the status it shows, its commands and tool tips without a
// connected system, the one manual-injection prompt of the program, the review of a chromatogram while it
// is acquired, and the review a single injection opens when it ends.
#include "AppTestSupport.h"

#include <acquisition/CExpressDlgBar.h>
#include <acquisition/ManualInjectDialog.h>
#include <acquisition/SingleInjectDlg.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <base/ui/AcquisitionBarFrame.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <functional>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/StatusTexts.h>
#include <project/ProjectMainFrame.h>
#include <resources/acquisition_ids.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <review/views/ExtractFrame.h>
#include <run/CDrummelinDoc.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Plays system statuses to the acquisition bars and checks what the bars, the manual-injection
// prompt and the review document make of them. Each poll passes a status together with its
// predecessor, because several reactions depend on the change between the two. Tests simulate a
// connection by filling chromSys and lastStatus of the run document, which the command checks then
// see. Commands that depend on a privilege need grant first, which replaces the project context.
// The bars are found through their windows, so those must be open before a test asks for them.
constexpr int kSystemRunPrivilege = 32;
constexpr int kReviewPrivilege = 111;

class ExpressBarTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal assertion inside a helper leaves only the helper. The wrapper makes SetUp stop
        // too, instead of going on to open windows after a failed start.
        ASSERT_NO_FATAL_FAILURE(StartWithReview(&run));
        ASSERT_TRUE(frame->OnBrowseProject());
        ASSERT_TRUE(frame->ShowReportWindow());
        Deliver();
    }
    void TearDown() override
    {
        // The prompt is shared by the whole program, so one left open by a test would still be
        // Current in the next. It is closed while the shell still exists.
        ManualInjectDialog::CloseCurrent();
        AppTest::TearDown();
    }

    // The frame is neither checked for null nor for its type, so the project window must be open;
    // SetUp sees to that. The same holds for reviewBar and the review window.
    CExpressDlgBar& projectBar()
    {
        return static_cast<ProjectMainFrame*>(MDIFrameWnd::FindProjectFrame())->GetExpressBar();
    }
    CExpressDlgBar& reviewBar()
    {
        return static_cast<ExtractFrame*>(MDIFrameWnd::FindReviewFrame())->GetExpressBar();
    }
    static CString text(CExpressDlgBar& bar, UINT id)
    {
        CString value;
        bar.GetDlgItemText(id, value);
        return value;
    }
    static bool shown(CExpressDlgBar& bar, UINT id)
    {
        // isVisibleTo tells whether the control would show if the bar did. Plain isVisible would
        // be false for each control of a bar whose window is hidden, whatever the status asked
        // for.
        return bar.GetDlgItem(id)->GetWidget()->isVisibleTo(bar.GetWidget());
    }
    // A status poll of the run-samples window: `status` after `previous`.
    static void poll(const SystemStatus& status, const SystemStatus& previous)
    {
        CExpressDlgBar::PushStatus(&status, &previous, FALSE);
    }
    // Fields other than the state and the text keep their defaults; a test that depends on endFlag
    // sets it on the result.
    static SystemStatus waiting(int state, const char* text)
    {
        SystemStatus status;
        status.runState = state;
        status.statusText = text;
        return status;
    }
    // An injection with one stored chromatogram; answers the chromatogram's id.
    static quint32 acquiredChromatogram(quint32& injectionId)
    {
        InjectionDB injection;
        injection.number = 1;
        // The injection is stored first because the chromatogram needs its id. The checks are
        // EXPECT because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(injection.Store(), 0);
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.channel = "UV";
        chrom.sampleInterval = 0.01;
        // The 50 points are what the last test expects to find again after it cut the shown data
        // to 20.
        chrom.values.assign(50, 1.0);
        EXPECT_EQ(chrom.Store(), 0);
        injectionId = injection.id;
        return chrom.id;
    }

    // The chemist, logged on again with one more privilege.
    void grant(int privilege)
    {
        {
            // The cursor works on the context's shared data, so its block ends before that context
            // is replaced below.
            SqlCursor cursor(false, context->Shared());
            // The privilege goes to the user type, not to the user, so it holds for everyone of
            // type Chemist. The type's id is looked up by name in the same statement.
            ASSERT_EQ(
                cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, "
                                              ":priv FROM USERTYPES WHERE NAME = 'Chemist'"),
                               {{"priv", privilege}}),
                0);
            ASSERT_EQ(context->Shared()->Commit(), 0);
        }
        // The assignment below destroys the old context, so it must stop being the current one
        // first. The new one becomes current only after its log-on succeeded; if that fails, none
        // is current.
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("testnode", "demo", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());
    }

    // A connected system that is idle, as the bars see it; nothing that asks the system may run meanwhile
    // (the client is not connected to a server).
    void connectIdle()
    {
        // Both members are needed: one stands for the connection, the other for the last status
        // received. Call disconnect before anything that would query the system.
        run->chromSys = std::make_unique<ChromSys>();
        run->lastStatus = std::make_unique<SystemStatus>();
    }
    void disconnect()
    {
        run->chromSys.reset();
        run->lastStatus.reset();
    }
    // Whether the main frame's single-injection command is enabled while an idle system is connected.
    BOOL singleInjectionEnabled()
    {
        connectIdle();
        apptest::EnableProbe probe;
        probe.m_nID = IDC_ACQ_INJECT;
        // This sends the update query, not the command, so no injection starts; the handlers write
        // their answer into the probe. The system is disconnected again before the answer is
        // returned.
        frame->OnCmdMsg(IDC_ACQ_INJECT, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        disconnect();
        return probe.enabled;
    }

    CDrummelinDoc* run = nullptr;
};

TEST_F(ExpressBarTest, EveryWindowsBarShowsTheStatusAsTheSystemReportsIt)
{
    ASSERT_GE(CExpressDlgBar::Bars().size(), 2u) << "the project and the review window carry one";
    SystemStatus idle;
    idle.text1 = "Set 1";
    idle.text2 = "Sample 1";
    idle.text3 = "Vial 3";
    idle.count = 2;
    // Zero and a negative value are told apart here: 0.0 is a reading and shows as "A - 0.00",
    // while -1.0 hides its control.
    idle.valueA = 0.0;
    idle.valueB = -1.0;
    poll(idle, idle);
    for (CExpressDlgBar* bar : CExpressDlgBar::Bars()) {
        EXPECT_EQ(text(*bar, IDC_ACQ_VALUE_A), CString("A - 0.00"));
        EXPECT_TRUE(shown(*bar, IDC_ACQ_VALUE_A));
        EXPECT_FALSE(shown(*bar, IDC_ACQ_VALUE_B)) << "a negative value is not reported";
        EXPECT_EQ(text(*bar, IDC_ACQ_COUNT), CString("2"));
    }

    // The copy keeps "Set 1", "Sample 1", "Vial 3" and the count 2, so the empty fields below come
    // from the baseline state and not from empty input.
    SystemStatus baseline = idle;
    baseline.runState = SystemStatus::kBaseline;
    baseline.valueA = -1.0;
    poll(baseline, idle);
    for (CExpressDlgBar* bar : CExpressDlgBar::Bars()) {
        const UINT details[] = {IDC_ACQ_TEXT1, IDC_ACQ_TEXT2, IDC_ACQ_TEXT3, IDC_ACQ_COUNT};
        for (const UINT id : details)
            EXPECT_EQ(text(*bar, id), CString()) << id;
        EXPECT_FALSE(shown(*bar, IDC_ACQ_VALUE_A));
    }
}

TEST_F(ExpressBarTest, WithoutAConnectedSystemTheCommandsAreOffAndTheToolTipsEmpty)
{
    CExpressDlgBar& bar = projectBar();
    // The enabled states are refreshed by this call, so it is repeated after each change below
    // before a button is looked at.
    bar.OnUpdateCmdUI(nullptr, FALSE);
    const UINT commands[] = {IDC_ACQ_INJECT,      IDC_ACQ_RUN,    IDC_ACQ_ABORT,
                             IDC_ACQ_EQUILIBRATE, IDC_ACQ_REPEAT, IDC_ACQ_NEW_METHOD_SET,
                             IDC_ACQ_REVIEW};
    for (const UINT id : commands) {
        EXPECT_FALSE(bar.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(bar.ToolTipText(id), CString()) << id;
    }
    const UINT plotOptions[] = {IDC_ACQ_MULTI_TRACE, IDC_ACQ_DISPLAY_OPTION, IDC_ACQ_TIME_WINDOW};
    for (const UINT id : plotOptions)
        EXPECT_TRUE(bar.GetDlgItem(id)->IsWindowEnabled()) << "the plot options always work";

    // Connected, the tips speak; review stays off until something was acquired.
    run->chromSys = std::make_unique<ChromSys>();
    run->lastStatus = std::make_unique<SystemStatus>();
    bar.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_FALSE(bar.GetDlgItem(IDC_ACQ_REVIEW)->IsWindowEnabled());
    // The tip depends on the connection, not on the button: review is still disabled here and has
    // a tip all the same.
    EXPECT_NE(bar.ToolTipText(IDC_ACQ_REVIEW), CString());
    // No chromatogram 7 was stored by this test; having an acquired id is enough to enable the
    // button.
    bar.SetAcquiredIds(Ids{7});
    bar.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_TRUE(bar.GetDlgItem(IDC_ACQ_REVIEW)->IsWindowEnabled());
    // The acquired id is still set, so the run state alone turns review off again.
    run->lastStatus->runState = SystemStatus::kBaseline;
    bar.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_FALSE(bar.GetDlgItem(IDC_ACQ_REVIEW)->IsWindowEnabled()) << "not while baseline monitoring";
}

TEST_F(ExpressBarTest, TheMassAnalysisWindowShowsABarThatTakesNoneOfTheMainFramesCommands)
{
    // With the privilege granted and the command proved enabled from the project window, the
    // disabled answer at the end can only come from the change of window.
    grant(kSystemRunPrivilege);
    EXPECT_TRUE(frame->OnBrowseProject());
    EXPECT_EQ(CExpressDlgBar::OfActiveWindow(), &projectBar());
    EXPECT_EQ(singleInjectionEnabled(), TRUE);
    frame->OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
    auto* mass = dynamic_cast<AcquisitionBarFrame*>(MDIFrameWnd::FindMassAnalysisFrame());
    ASSERT_NE(mass, nullptr);
    ASSERT_EQ(frame->MDIGetActive(), mass);
    ASSERT_NE(mass->AcquisitionBar(), nullptr);
    EXPECT_TRUE(mass->AcquisitionBar()->IsWindowVisible());
    // The bar is visible in the active window and still not offered as the active bar, which
    // leaves the main frame's command without a target.
    EXPECT_EQ(CExpressDlgBar::OfActiveWindow(), nullptr);
    EXPECT_EQ(singleInjectionEnabled(), FALSE);
}

TEST_F(ExpressBarTest, EveryOtherWorkWindowCarriesABarThatHearsThePollsAndTakesTheMainFramesCommands)
{
    grant(kSystemRunPrivilege);
    // The windows open one after the other in the same shell, some through their menu command and
    // some by a direct call. Each must become the active child, since the loop takes its bar from
    // MDIGetActive.
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"results", [this] { frame->SendMessage(WM_COMMAND, ID_RESULTS_WINDOW); }},
        {"calibration", [this] { frame->SendMessage(WM_COMMAND, ID_CALIBRATION_WINDOW); }},
        {"method set", [this] { frame->SendMessage(WM_COMMAND, ID_METHOD_SET_WINDOW); }},
        {"pattern match", [this] { frame->SendMessage(WM_COMMAND, ID_PATTERN_MATCH_WINDOW); }},
        {"3D", [this] { frame->SendMessage(WM_COMMAND, ID_PLOT3D_WINDOW); }},
        {"processing method", [this] { frame->SendMessage(WM_COMMAND, ID_PROCESSING_METHOD_WINDOW); }},
        {"report", [this] { frame->ShowReportWindow(); }},
        {"instrument editor", [this] { frame->ShowInstrumentEditor(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        open();
        Deliver();
        auto* window = dynamic_cast<AcquisitionBarFrame*>(frame->MDIGetActive());
        ASSERT_NE(window, nullptr);
        auto* bar = dynamic_cast<CExpressDlgBar*>(window->AcquisitionBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsWindowVisible()) << "the instrument-bar flag is on";
        EXPECT_EQ(CExpressDlgBar::OfActiveWindow(), bar);
        EXPECT_EQ(singleInjectionEnabled(), TRUE);

        SystemStatus status;
        // The text differs in each round, so a bar still showing the poll of the window before
        // would fail.
        status.text1 = name;
        poll(status, status);
        EXPECT_EQ(text(*bar, IDC_ACQ_TEXT1), CString(name));
    }
}

TEST_F(ExpressBarTest, ClosingTheResultsWindowClosesTheSingleInjectionDialogOfItsBar)
{
    grant(kSystemRunPrivilege);
    frame->SendMessage(WM_COMMAND, ID_RESULTS_WINDOW);
    auto* results = dynamic_cast<AcquisitionBarFrame*>(MDIFrameWnd::FindResultsFrame());
    ASSERT_NE(results, nullptr);
    auto* bar = dynamic_cast<CExpressDlgBar*>(results->AcquisitionBar());
    ASSERT_NE(bar, nullptr);
    // The command needs a connected system to open the dialog. The connection is dropped right
    // after it, before further calls could query a client that has no server.
    connectIdle();
    frame->SendMessage(WM_COMMAND, IDC_ACQ_INJECT); // the main frame's single injection, to the active bar
    disconnect();
    // The guard turns false when its window is destroyed, so the dialog can be tested after the
    // close without touching a dead pointer.
    const CWnd::Guard dialog(bar->SingleInjection());
    ASSERT_TRUE(dialog);
    // Counted while the dialog is open; exactly one less afterwards shows that the other windows
    // kept their bars.
    const std::size_t bars = CExpressDlgBar::Bars().size();

    frame->SendMessage(WM_COMMAND, ID_CLOSE_REVIEW_WINDOWS);
    Deliver();
    EXPECT_EQ(MDIFrameWnd::FindResultsFrame(), nullptr);
    EXPECT_FALSE(dialog) << "the dialog went with its bar";
    EXPECT_EQ(CExpressDlgBar::Bars().size(), bars - 1);
    // A later status reaches no bar or dialog that went.
    const SystemStatus idle;
    poll(idle, idle);
}

TEST_F(ExpressBarTest, ASystemWithoutInjectorGetsOnePromptWhileItWaitsForAManualInjection)
{
    const SystemStatus idle;
    const SystemStatus waits = waiting(SystemStatus::kSingleInjection, acqtext::kWaitingForSingleInjection);
    // The status before does not carry the waiting text, so this poll is the moment the wait
    // begins. The run document's instrument list has not been filled by this test yet.
    poll(waits, idle);
    ManualInjectDialog* prompt = ManualInjectDialog::Current();
    ASSERT_NE(prompt, nullptr) << "one prompt for the program, whichever window is open";
    EXPECT_TRUE(prompt->IsWindowVisible());
    poll(waits, waits);
    EXPECT_EQ(ManualInjectDialog::Current(), prompt) << "it stays while the system waits";

    // The state stays kSingleInjection and only the text differs, so it is the text that ends the
    // prompt.
    const SystemStatus injected = waiting(SystemStatus::kSingleInjection, "Running");
    poll(injected, waits);
    EXPECT_EQ(ManualInjectDialog::Current(), nullptr) << "it goes when the text changes";

    struct Case
    {
        int type;
        const char* model;
        const char* description;
        bool prompted;
    };
    // Type, model and description decide together whether an injector is present. Type 100 with
    // model A1100 gives no prompt when described as "G1329 sampler" but gives one as "pump"; type
    // 9 needs no model or description to go without, while type 13 with the same empty texts is
    // prompted.
    const Case cases[] = {
        {100, "k5318", "", false},    {100, "A1100", "G1329 sampler", false},
        {100, "A1100", "pump", true}, {17, "6890", "Injector Installed", false},
        {9, "", "", false},           {13, "", "", true},
    };
    for (const Case& c : cases) {
        InstConfig instrument;
        instrument.type = c.type;
        instrument.model = c.model;
        instrument.description = c.description;
        // The list is replaced by a single instrument, so no earlier case can supply the injector.
        run->config->instruments.assign(1, instrument);
        poll(waits, idle);
        EXPECT_EQ(ManualInjectDialog::Current() != nullptr, c.prompted) << c.type << " " << c.model;
        // Without this, a prompt from one case would still be there in the next and count as its
        // result.
        ManualInjectDialog::CloseCurrent();
    }
    run->config->instruments.clear();
    poll(waiting(SystemStatus::kInjecting, acqtext::kWaitingForLineInjection), idle);
    EXPECT_NE(ManualInjectDialog::Current(), nullptr) << "a sample-set line waits under its own text";
}

TEST_F(ExpressBarTest, ASingleInjectionThatEndsOpensItsInjectionInReview)
{
    app->m_preferences.acquisitionChoice = CAppPreferences::AfterRunReview;
    quint32 injection = 0;
    const quint32 chrom = acquiredChromatogram(injection);
    // The same chromatogram is given twice so that the load has to reduce the list: both belong to
    // one injection, whose id may appear once in the loaded ids.
    reviewBar().SetAcquiredIds(Ids{chrom, chrom});
    ReviewDoc* review = app->GetReviewDocument();

    SystemStatus injecting = waiting(SystemStatus::kSingleInjection, "Idle");
    SystemStatus stopped = waiting(SystemStatus::kIdle, acqtext::kInjectionStopped);
    // The change from single injection to idle is the same as in the poll that opens the review;
    // here the end flag is off and the text says stopped.
    stopped.endFlag = false;
    poll(stopped, injecting);
    EXPECT_TRUE(review->m_loadedIds.empty()) << "stopped before it ran: nothing to review";

    // The refresh shows the stored last status again, here one in the single-injection state, and
    // must not be taken for a finished run.
    run->lastStatus = std::make_unique<SystemStatus>(injecting);
    frame->RefreshExpressBars();
    EXPECT_TRUE(review->m_loadedIds.empty()) << "a refresh is never the end of a run";

    SystemStatus ended = waiting(SystemStatus::kIdle, "Idle");
    ended.endFlag = true;
    poll(ended, injecting);
    EXPECT_TRUE(review->m_loadedIds.empty()) << "the chemist may not review";

    grant(kReviewPrivilege);
    // Statuses and acquired ids are the same as in the poll before; only the privilege is new, so
    // it alone accounts for the load.
    poll(ended, injecting);
    EXPECT_EQ(review->m_loadedIds, Ids{injection}) << "the injection of the acquired chromatograms, once";
    EXPECT_EQ(frame->MDIGetActive(), MDIFrameWnd::FindReviewFrame());
}

TEST_F(ExpressBarTest, ReviewTakesTheDataOfTheChromatogramItShowsWhileItIsAcquiredWhenTheUserAsked)
{
    quint32 injection = 0;
    const quint32 chrom = acquiredChromatogram(injection);
    ReviewDoc* review = app->GetReviewDocument();
    Ids ids{chrom};
    review->LoadReviewData(ReviewDoc::kLoadedChroms, ids);
    frame->OnReviewWindow();
    Deliver();
    ASSERT_NE(review->m_pCurrentEntry, nullptr);
    // This points at the object the review itself holds. Cutting it below changes what the review
    // shows, and the update must refill this same object for the sizes read through the pointer to
    // mean anything.
    auto* shown = dynamic_cast<Chrom2D*>(review->m_pCurrentEntry->m_pChromDB);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->id, chrom);

    const SystemStatus idle = waiting(SystemStatus::kIdle, "Idle");
    // The data is read again only if the user asked for it, an injection is running and the shown
    // chromatogram is among the acquired ids. The first four rows each miss one of these and stay
    // at 20 points; the last two meet them all, for both injecting states, and reach the stored
    // 50.
    const struct
    {
        bool asked;
        int state;
        bool acquiredHere;
        std::size_t points;
    } cases[] = {
        {false, SystemStatus::kInjecting, true, 20}, {true, SystemStatus::kIdle, true, 20},
        {true, SystemStatus::kBaseline, true, 20},   {true, SystemStatus::kInjecting, false, 20},
        {true, SystemStatus::kInjecting, true, 50},  {true, SystemStatus::kSingleInjection, true, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " " << c.state << " " << c.acquiredHere);
        app->m_preferences.general = c.asked;
        // The id moved by 1000 stands for an acquisition whose chromatogram is not the one shown,
        // so that row keeps its 20 points.
        reviewBar().SetAcquiredIds(c.acquiredHere ? Ids{chrom} : Ids{chrom + 1000});
        // As review read it when only its first 20 points were acquired.
        shown->values.resize(20);
        // Cut back in each round, together with the values, so that a refill in one case cannot
        // pass for one in the next.
        shown->pointCount = 20;
        poll(waiting(c.state, "Running"), idle);
        EXPECT_EQ(shown->values.size(), c.points);
    }
}

} // namespace
