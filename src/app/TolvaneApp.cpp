#include "TolvaneApp.h"

#include "MDIFrameWnd.h"

#include <resources/app_ids.h>

void KestrawnCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag && CString(pszParam).CompareNoCase("CloseAfterStart") == 0) {
        m_bCloseAfterStart = TRUE;
        ParseLast(bLast);
        return;
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

TolvaneApp::TolvaneApp() : CWinApp("Kestrawn") {}

BOOL TolvaneApp::InitInstance()
{
    ParseCommandLine(m_cmdInfo);
    // No file is ever opened or printed from the command line.
    m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    CWaitCursor wait;
    LoadStdProfileSettings(4);

    auto* frame = new MDIFrameWnd;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        return FALSE;
    }
    m_pMainWnd = frame;
    if (!ProcessShellCommand(m_cmdInfo)) {
        return FALSE;
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    if (m_cmdInfo.m_bCloseAfterStart) {
        frame->PostMessage(WM_CLOSE);
    }
    return TRUE;
}

int TolvaneApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
