/*
 * Ties a modeless progress window to the lifetime of one object: the constructor creates it and
 * registers it with the document, and the destructor undoes both. Cancel only sets a flag in the
 * document, which Before gives it the chance to do by pumping messages.
 */
#include "ReviewProgressDlg.h"

#include "ReviewDoc.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/reviewdoc_ids.h>

ReviewProgressDlg::ReviewProgressDlg(ReviewDoc* doc, int count, bool show)
    : CDialog(IDD_REVIEW_PROGRESS, AfxGetMainWnd()), m_pDoc(doc)
{
    if (!show || !Create(IDD_REVIEW_PROGRESS, AfxGetMainWnd()))
        return;
    m_bShown = true;
    m_pDoc->m_pProgressDlg = this;
    CenterWindow(AfxGetMainWnd());
    ShowWindow(SW_SHOW);
    if (CWnd* main = AfxGetMainWnd())
        main->EnableWindow(FALSE);
    UpdateWindow();
    SetFocus();
    // The bar is attached by DoDataExchange while Create runs, so its range can be set only after
    // that.
    m_bar.SetRange32(0, count);
}

ReviewProgressDlg::~ReviewProgressDlg()
{
    // Skipped when no window was created, since nothing was registered then.
    if (m_bShown) {
        m_pDoc->m_pProgressDlg = nullptr;
        DestroyWindow();
    }
    if (CWnd* main = AfxGetMainWnd()) {
        main->EnableWindow(TRUE);
        main->SetFocus();
    }
}

void ReviewProgressDlg::Before(int index)
{
    ReviewDoc::PumpMessages(5);
    if (m_bShown)
        m_bar.SetPos(index);
}

void ReviewProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REVIEW_PROGRESS_BAR, m_bar);
}

void ReviewProgressDlg::OnCancel()
{
    // The load ends at its next object and destroys this window.
    m_pDoc->m_bCancelled = 1;
}
