/*
 * Lets the user stop or continue a running sample set from two prompts, one for a set waiting for
 * its user and one for a paused set. Their buttons send a command to the document's chromSys,
 * report a code other than ACQ_OK and destroy the window even if the command failed. m_acting is
 * true while a handler runs, and the scoped rollback restores it on every way out.
 */
#include "RunPromptDlgs.h"

#include "CDrummelinDoc.h"

#include <QScopedValueRollback>
#include <base/data/SysObjSignOff.h>
#include <base/ui/SignOffDlg.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/runctl_ids.h>

namespace {

constexpr int kPausedStopSignOffObject = 3; // a system object
constexpr int kPausedStopSignOffCategory = 35;

void reportRunPromptCode(CDrummelinDoc& document, int code)
{
    if (code != ACQ_OK)
        document.ReportSystemError(code);
}

} // namespace

BEGIN_MESSAGE_MAP(WaitForUserDlg, MDialog)
ON_BN_CLICKED(IDC_STOP_INJECTING, &WaitForUserDlg::OnStopInjecting)
ON_BN_CLICKED(IDC_CONTINUE_RUN, &WaitForUserDlg::OnContinue)
END_MESSAGE_MAP()

WaitForUserDlg::WaitForUserDlg(CDrummelinDoc* document, CWnd* parent)
    : MDialog(IDD_WAIT_FOR_USER, parent), m_document(document)
{
}

WaitForUserDlg::~WaitForUserDlg()
{
    // Clears the pointer only while it still names this object, so a prompt that has since taken
    // its place stays registered.
    if (m_document->waitForUserDialog == this)
        m_document->waitForUserDialog = nullptr;
}

BOOL WaitForUserDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // Before a first status has arrived the text is built with an empty first part.
    const CString first = m_document->lastStatus ? m_document->lastStatus->text1 : CString();
    SetDlgItemText(IDC_WAIT_FOR_USER_TEXT,
                   Resources::format(IDS_WAIT_FOR_USER, first, m_document->systemName));
    return TRUE;
}

void WaitForUserDlg::OnStopInjecting()
{
    // Declared first, so the flag is still true while DestroyWindow runs.
    const QScopedValueRollback<bool> acting(m_acting, true);
    if (m_document->chromSys)
        reportRunPromptCode(*m_document, m_document->chromSys->StopInjecting(kStopNow, 0, 0, CString()));
    DestroyWindow();
}

void WaitForUserDlg::OnContinue()
{
    const QScopedValueRollback<bool> acting(m_acting, true);
    if (m_document->chromSys)
        reportRunPromptCode(*m_document, m_document->chromSys->WaitForUserIsOver());
    DestroyWindow();
}

BEGIN_MESSAGE_MAP(SampleSetPausedDlg, MDialog)
ON_BN_CLICKED(IDC_STOP_INJECTING, &SampleSetPausedDlg::OnStopInjecting)
ON_BN_CLICKED(IDC_CONTINUE_RUN, &SampleSetPausedDlg::OnContinue)
END_MESSAGE_MAP()

SampleSetPausedDlg::SampleSetPausedDlg(CDrummelinDoc* document, CWnd* parent)
    : MDialog(IDD_SAMPLE_SET_PAUSED, parent), m_document(document)
{
}

SampleSetPausedDlg::~SampleSetPausedDlg()
{
    if (m_document->pausedDialog == this)
        m_document->pausedDialog = nullptr;
}

void SampleSetPausedDlg::OnStopInjecting()
{
    const QScopedValueRollback<bool> acting(m_acting, true);
    if (m_document->chromSys) {
        // The sign-off comes before the stop, because its comment and pending signature are
        // arguments of StopInjecting.
        SysObjSignOff signOff;
        signOff.ClearATComment();
        // A result other than 0 returns before DestroyWindow, so the prompt stays and can be used
        // again. chromSys is tested once more afterwards, so a system that went away while the
        // sign-off was open is not called.
        if (signOff.PromptForSignoffIfNeeded(kPausedStopSignOffObject, kPausedStopSignOffCategory, CString(),
                                             CString()) != 0)
            return;
        // The signature goes with the stop: the system stores it only when it stops.
        if (m_document->chromSys)
            reportRunPromptCode(*m_document, m_document->chromSys->StopInjecting(
                                                 kStopNow, 0, 0, signOff.GetATComment(), signOff.Pending()));
    }
    // Without a chromSys the window closes with no sign-off asked.
    DestroyWindow();
}

// A paused set is not waiting for its user: the system ends a pause with a resume.
void SampleSetPausedDlg::OnContinue()
{
    const QScopedValueRollback<bool> acting(m_acting, true);
    if (m_document->chromSys)
        reportRunPromptCode(*m_document, m_document->chromSys->ResumeCurrentSampleSetMethod());
    DestroyWindow();
}
