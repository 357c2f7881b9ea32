/*
 * Puts up a small busy window, updates its text and bar, and undoes its side effects when it goes.
 * Create records the message and the progress choice before it calls the base class, because
 * OnInitDialog reads both to build the controls. OnInitDialog also takes the wait cursor and the
 * hold on incoming calls; OnDestroy gives both back.
 */
#include "WorkingDialog.h"

#include <QWidget>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/common_ids.h>

WorkingDialog::WorkingDialog(CWnd* pParentWnd) : CDialog(0, pParentWnd) {}

WorkingDialog::~WorkingDialog()
{
    // A call from the base destructor would no longer reach this class's OnDestroy, so the window
    // has to go here.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

BOOL WorkingDialog::Create(const char* lpszMessage, bool showProgress)
{
    m_text = lpszMessage;
    m_bProgress = showProgress;
    return CDialog::Create(0, m_pParentWnd);
}

BOOL WorkingDialog::OnInitDialog()
{
    SetWindowText(AfxGetApp() != nullptr ? AfxGetApp()->m_pszAppName : "");
    // Laid out in dialog units so the window follows the desktop's font.
    RECT text{7, 7, 7 + 200, 7 + 20};
    RECT bar{7, 31, 7 + 200, 31 + 10};
    // Height is 31 + 10 + 7 = 48 with the bar, or 7 + 20 + 7 = 34 without.
    RECT size{0, 0, 214, m_bProgress ? 48 : 34};
    AfxMapDialogRect(*this, text);
    AfxMapDialogRect(*this, bar);
    AfxMapDialogRect(*this, size);
    m_message.Create(m_text, WS_CHILD | WS_VISIBLE, text, this, IDC_STATIC);
    if (m_bProgress) {
        m_progress.Create(WS_CHILD | WS_VISIBLE, bar, this, 0);
    }
    GetWidget()->resize(size.right, size.bottom);
    CenterWindow();
    if (!m_bWaitCursor) {
        CWinApp::DoWaitCursorStatic(1);
        m_bWaitCursor = true;
    }
    m_busy.emplace();
    return FALSE; // the focus stays where the user left it
}

void WorkingDialog::SetMessage(const char* lpszMessage)
{
    m_text = lpszMessage;
    if (m_message.m_hWnd != nullptr) {
        m_message.SetWindowText(lpszMessage);
    }
}

void WorkingDialog::SetProgress(int done, int total)
{
    if (m_bProgress && m_progress.m_hWnd != nullptr) {
        m_progress.SetRange32(0, std::max(total, 0));
        m_progress.SetPos(done);
    }
}

void WorkingDialog::OnDestroy()
{
    m_busy.reset();
    // The flag pairs each +1 with one -1, even if OnDestroy runs twice.
    if (m_bWaitCursor) {
        CWinApp::DoWaitCursorStatic(-1);
        m_bWaitCursor = false;
    }
    CDialog::OnDestroy();
}
