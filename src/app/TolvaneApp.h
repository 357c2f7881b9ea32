// The application object of Kestrawn: starts the program with its main MDI frame and ends it when the
// main window closes.
#pragma once

#include <framework/ui/windows/CCommandLineInfo.h>
#include <framework/ui/windows/CWinApp.h>

// The program's command line: the framework's switches plus /CloseAfterStart, which closes the main
// window through the ordinary close path once start-up has finished (for start-up checks).
class KestrawnCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
    BOOL m_bCloseAfterStart = FALSE;
};

class TolvaneApp : public CWinApp
{
public:
    TolvaneApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    KestrawnCommandLineInfo m_cmdInfo;
};
