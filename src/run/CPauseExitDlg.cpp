/*
 * Each button makes one request through the document and then ends the dialog, and the result
 * tells the caller whether to go on. Stopping and resuming go straight to the system, whose return
 * code is passed to the document for reporting. Running the edited set goes through the document
 * and is the one button that can end in Cancel.
 */
#include "CPauseExitDlg.h"

#include "CDrummelinDoc.h"

#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/runctl_ids.h>

BEGIN_MESSAGE_MAP(CPauseExitDlg, MDialog)
ON_BN_CLICKED(IDC_STOP_INJECTING, &CPauseExitDlg::OnStopInjecting)
ON_BN_CLICKED(IDC_PAUSE_EXIT_RESUME, &CPauseExitDlg::OnResume)
ON_BN_CLICKED(IDC_PAUSE_EXIT_RUN_EDITED, &CPauseExitDlg::OnRunEdited)
END_MESSAGE_MAP()

CPauseExitDlg::CPauseExitDlg(CDrummelinDoc* document, unsigned int messageId, CWnd* parent)
    : MDialog(IDD_PAUSE_EXIT, parent), m_document(document), m_messageId(messageId)
{
}

BOOL CPauseExitDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    SetDlgItemText(IDC_PAUSE_EXIT_TEXT, Resources::string(kw::res::StringId(m_messageId)));
    return TRUE;
}

void CPauseExitDlg::OnStopInjecting()
{
    // With no system there is nothing to stop, and the dialog still ends with OK.
    if (m_document->chromSys)
        m_document->ReportSystemError(m_document->chromSys->StopInjecting(kStopNow, 0, 0, CString()));
    EndDialog(IDOK);
}

void CPauseExitDlg::OnResume()
{
    if (m_document->chromSys)
        m_document->ReportSystemError(m_document->chromSys->ResumeCurrentSampleSetMethod());
    EndDialog(IDOK);
}

void CPauseExitDlg::OnRunEdited()
{
    // RunSampleSet checks the run privilege itself and replaces the paused entry with the edited set.
    if (m_document->chromSys && !m_document->RunSampleSet()) {
        // A run that did not start counts as Cancel, so the caller does not go on to discard the
        // edit.
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}
