/*
 * Adds the suite's own switches to the framework's command-line parsing. A switch that takes a
 * value is remembered in m_pendingSwitch until the next call brings the value.
 */
#include <model/ui/MCommandLineInfo.h>

void MCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param(pszParam);
    if (!bFlag && !m_pendingSwitch.IsEmpty()) {
        // Only four names are ever stored as pending, so the last branch can only be "user".
        CString* target = m_pendingSwitch == "system"    ? &m_strSystem
                          : m_pendingSwitch == "node"    ? &m_strNode
                          : m_pendingSwitch == "project" ? &m_strProject
                                                         : &m_strUser;
        *target = param;
        m_pendingSwitch.Empty();
        ParseLast(bLast);
        return;
    }
    // A flag in place of the value drops the waiting switch: "-system -node N1" leaves the system
    // empty.
    m_pendingSwitch.Empty();
    if (bFlag) {
        CString name(param);
        name.MakeLower();
        if (name == "system" || name == "node" || name == "project" || name == "user") {
            m_pendingSwitch = name;
            ParseLast(bLast);
            return;
        }
        if (name == "manual-clock") {
            m_bManualClock = TRUE;
            ParseLast(bLast);
            return;
        }
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
