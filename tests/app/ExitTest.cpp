// Exit: the other programs of the user, the save questions, and what is stored and audited.
#include "AppTestSupport.h"

#include <app/RunApp.h>
#include <base/data/AuditorBase.h>
#include <base/data/Pref.h>
#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/ModalHook.h>
#include <report/CRptDoc.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// Runs the program's exit through SaveAllModified and checks what it leaves behind: the return
// value, stored preference records and audit entries. SetUp logs on before it creates the shell,
// and the tests use the application, context and frame that result. Modal windows are answered by
// a hook, which has to be set before the call that opens one. The last test leaves the exit aside
// and checks the frame's saved window state.
class ExitTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
    }
    // Judges by Fetch's return code alone, 0 meaning found; the content is dropped, so this proves
    // that a record exists, not what it holds.
    bool stored(const char* owner, const char* name)
    {
        QByteArray content;
        return Pref::Fetch(owner, name, content) == 0;
    }
};

TEST_F(ExitTest, OtherProgramsWithThePolicySetOfferLockingButNotLeavingThemRunning)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "DontAllowLogoffWithAppsRunning", 1), 0);
    // Answers 2 for the user "chem" and 0 for others, so the dialog appears only if the exit asks
    // about the logged-on user.
    app->m_otherPrograms.count = [](const CString&, const CString& user) { return user == "chem" ? 2 : 0; };
    int locked = 0;
    app->m_otherPrograms.lock = [&](const CString&, const CString&) { ++locked; };
    bool leaveEnabled = true;
    int lockChecked = 0;
    int answer = IDCANCEL;
    // The hook reads answer by reference, so this one hook cancels the first exit and, after the
    // change to IDOK, confirms the second.
    AfxSetModalHook([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<RunApp*>(&modal), nullptr);
        leaveEnabled = modal.GetDlgItem(IDC_RUNAPP_LEAVE)->IsWindowEnabled() != FALSE;
        lockChecked = static_cast<CButton*>(modal.GetDlgItem(IDC_RUNAPP_LOCK))->GetCheck();
        static_cast<CDialog&>(modal).EndDialog(answer);
    });
    EXPECT_FALSE(app->SaveAllModified());
    EXPECT_FALSE(leaveEnabled);
    EXPECT_EQ(lockChecked, 1);
    // The lock option was already checked, yet cancelling must lock nothing; the count rises to 1
    // only with IDOK.
    EXPECT_EQ(locked, 0);

    answer = IDOK;
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(locked, 1);
}

TEST_F(ExitTest, AReportThatRefusesKeepsTheProgramButStoresPreferencesAndLastAction)
{
    CDrummelinDoc* run = AddRunSamplesDocument(true);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(app->m_pReportTemplate->OpenDocumentFile(nullptr), nullptr);
    app->GetReportDocument()->SetModifiedFlag(TRUE);
    AfxSetModalHook([](CWnd& modal) { static_cast<CMessageBoxWnd&>(modal).Answer(IDCANCEL); });
    EXPECT_FALSE(app->SaveAllModified());
    // Both records are stored although the exit was refused, while the audit record is missing: it
    // belongs to an exit that succeeds.
    EXPECT_TRUE(stored(CAppPreferences::Owner, CAppPreferences::Name));
    EXPECT_TRUE(stored(context->Schema(), LastAction::RecordName));
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 0);
}

TEST_F(ExitTest, ExitClosesTheSystemOnceInTheAuditTrail)
{
    AddRunSamplesDocument(true);
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 1);
    // After a project switch that already wrote the record, the next exit writes none.
    app->m_logOffAudited = true;
    // The flag suppresses one record and is cleared by this exit, so the count stays at 1 and a
    // later exit is not silenced by it.
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 1);
    EXPECT_FALSE(app->m_logOffAudited);
}

TEST_F(ExitTest, ChangesOfADocumentOfAModeTheUserLeftAreAskedAboutToo)
{
    ASSERT_NE(app->m_pReportTemplate->OpenDocumentFile(nullptr), nullptr);
    app->GetReportDocument()->SetModifiedFlag(TRUE);
    // Opening the review moves the user away from the modified report, whose question must still
    // come.
    ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
    int questions = 0;
    AfxSetModalHook([&](CWnd& modal) {
        ++questions;
        static_cast<CMessageBoxWnd&>(modal).Answer(IDNO);
    });
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(questions, 1);
}

TEST_F(ExitTest, TheWindowStateReadsBackAsStoredAndShowingAgainDoesNotRestoreIt)
{
    frame->MoveWindow(120, 80, 900, 640);
    app->m_autoInjectorFlag = 1;
    EXPECT_TRUE(frame->SaveWindowState());
    // Size and flag are both changed after saving, so a restore that did nothing would leave 500
    // and 0 and fail.
    frame->MoveWindow(10, 10, 500, 400);
    app->m_autoInjectorFlag = 0;
    EXPECT_TRUE(frame->RestoreWindowState());
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 900);
    EXPECT_EQ(app->m_autoInjectorFlag, 1);

    // The frame was shown once already: hiding and showing it keeps where the user put it.
    frame->MoveWindow(30, 30, 700, 500);
    frame->ShowWindow(SW_HIDE);
    frame->ShowWindow(SW_SHOW);
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 700);
}

} // namespace
