// Start-up: nothing is opened from the command line, the automation start's wait for its client, and
// the normal start on a logged-on project.
#include "AppTestSupport.h"

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>

namespace {

// Runs the start-up steps one at a time, or InitInstance as a whole, and looks at what they leave
// in the application object. The two waiting tests measure WaitForClientLogOn both in passes and
// in FrameworkClock time. The fixture adds nothing to AppTest, because each test needs a different
// stage of the start and logs on itself.
class StartupTest : public apptest::AppTest
{
};

TEST_F(StartupTest, TheAutomationStartWaitsTwoSecondsMoreAfterItsClientLoggedOn)
{
    LogOn();
    CreateShell();
    FrameworkClock& clock = FrameworkClock::instance();
    const auto start = clock.now();
    // The flag is set from a timer while the wait is running, so the wait has to let the clock's
    // timers fire between its passes. At 10 ms a pass, 3000 ms are 300 passes.
    const auto handle = clock.startSingleShot(3000, [this] { app->m_reviewLoggedOn = true; });
    const int passes = app->WaitForClientLogOn();
    // The timer's function holds the fixture's this pointer, so it must not stay registered after
    // the test.
    clock.stopTimer(handle);
    // About 300 passes until the log-on, then about 200 more: the frame shows after about 5 s.
    EXPECT_NEAR(passes, 500, 3);
    // The 30 ms allowed here equal the 3 passes allowed above.
    EXPECT_NEAR(static_cast<double>(clock.now() - start), 5000.0, 30.0);
    // The wait takes the log-on signal back once it has used it.
    EXPECT_FALSE(app->m_reviewLoggedOn);
}

TEST_F(StartupTest, AClientThatNeverLogsOnEndsTheWaitAfterTwoMinutes)
{
    LogOn();
    CreateShell();
    const auto start = FrameworkClock::instance().now();
    EXPECT_EQ(app->WaitForClientLogOn(), TolvaneApp::StartupWaitPasses);
    EXPECT_EQ(FrameworkClock::instance().now() - start, 120000u);
}

TEST_F(StartupTest, AFileNameOnTheCommandLineOpensNothing)
{
    LogOn();
    // argv takes pointers to writable char, which a string literal does not give, hence the
    // arrays.
    char program[] = "Kestrawn";
    char file[] = "sample-set.kwd";
    char* argv[] = {program, file};
    app->SetCommandLine(2, argv);
    // Cancels each dialog the start opens, so that InitInstance does not wait for a user.
    AfxSetModalHook([](CWnd& modal) { static_cast<CDialog&>(modal).EndDialog(IDCANCEL); });
    app->InitInstance();
    frameGuard = CWnd::Guard(app->m_pMainWnd);
    // Standard MFC parsing turns a bare file name into FileOpen; the application must end up with
    // FileNothing instead.
    EXPECT_EQ(app->m_cmdInfo.m_nShellCommand, CCommandLineInfo::FileNothing);
    POSITION pos = app->GetFirstDocTemplatePosition();
    // GetNextDocTemplate and GetNextDoc move the position on and set it to null after the last
    // item. Documents may exist here, but none may carry a path.
    while (pos != nullptr) {
        CDocTemplate* pTemplate = app->GetNextDocTemplate(pos);
        POSITION docs = pTemplate->GetFirstDocPosition();
        while (docs != nullptr) {
            EXPECT_TRUE(pTemplate->GetNextDoc(docs)->GetPathName().IsEmpty());
        }
    }
    // The start logged on through the review document, which pruned the menus for the project.
    EXPECT_NE(app->GetReviewDocument(), nullptr);
}

TEST_F(StartupTest, TheStoredPreferencesComeBackAndADamagedRecordStartsOver)
{
    LogOn();
    CAppPreferences stored;
    stored.general = true;
    stored.acquisitionChoice = CAppPreferences::AfterRunReview;
    app->m_preferences = stored;
    app->StorePreferences();
    // Back to defaults first, so that the values checked below can only come from the store.
    app->m_preferences = CAppPreferences();
    app->LoadPreferences();
    EXPECT_TRUE(app->m_preferences.general);
    EXPECT_EQ(app->m_preferences.acquisitionChoice, CAppPreferences::AfterRunReview);

    // A choice of 7 is not accepted on loading, and the whole record goes with it: general was
    // stored as true and still comes back false.
    app->m_preferences.acquisitionChoice = 7;
    app->StorePreferences();
    app->LoadPreferences();
    EXPECT_EQ(app->m_preferences.acquisitionChoice, CAppPreferences::AfterRunNothing);
    EXPECT_FALSE(app->m_preferences.general);
}

} // namespace
