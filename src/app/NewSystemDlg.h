// Defines a new chromatographic system on this computer: its name and description. OK stores it
// through the administration services, which check the user's right and audit it; the dialog stays when
// the name is in use or the system could not be stored.
#pragma once

#include <base/data/SystemInfo.h>
#include <framework/ui/windows/CDialog.h>

class NewSystemDlg : public CDialog
{
public:
    // `systems`: every system, so that a name in use on this computer is pointed out.
    NewSystemDlg(const CString& node, SystemInfos systems, CWnd* parent = nullptr);

    // The system defined, after OK.
    const CString& GetCreatedName() const { return m_created; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_node;
    SystemInfos m_systems;
    CString m_created;
};
