// The suite's command line: the framework's switches (/Automation, /Embedding, a file name) plus the
// start-up choices of the suite's programs: -system <name>, -node <name>, -project <name>,
// -user <name> and -manual-clock. No password is ever taken from the command line (it would be
// visible to every user of the machine); a program started with a user asks for the password.
#pragma once

#include <framework/ui/windows/CCommandLineInfo.h>

class MCommandLineInfo : public CCommandLineInfo
{
public:
    MCommandLineInfo() = default;
    ~MCommandLineInfo() override = default;

    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strSystem;
    CString m_strNode;
    CString m_strProject;
    CString m_strUser;
    BOOL m_bManualClock = FALSE;

private:
    // The switch waiting for its value ("system", "node", ...), empty when none.
    CString m_pendingSwitch;
};
